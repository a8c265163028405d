/**
 * Texts that break code which splices input into SQL, HTML, templates or paths. Control characters
 * are refused in one-line fields, so they have tests of their own.
 */
export const hostile = [
  `Robert'); DROP TABLE users; --`,
  `" OR "1"="1`,
  `<script>alert('x')</script><img src=x onerror=alert(1)>`,
  `\\"'\`\${7*7}{{7*7}} ’… ü 漢字 🙂`,
  `%00%27%22 \\0 \n\t`,
];
