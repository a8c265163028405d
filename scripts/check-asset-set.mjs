#!/usr/bin/env node
// Checks that the client build holds exactly the files the shell's asset table
// expects: the page, the theme script, one script, one stylesheet and the 42
// Inter font files. Any other set fails, so a new chunk or an inlined font
// cannot slip into a release unnoticed.
import { readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';

const dist = process.argv[2] ?? 'client/dist';
const subsets = [
  'latin',
  'latin-ext',
  'cyrillic',
  'cyrillic-ext',
  'greek',
  'greek-ext',
  'vietnamese',
];
const weights = ['400', '500', '600'];
const formats = ['woff2', 'woff'];

function listFiles(dir) {
  return readdirSync(dir).flatMap((name) => {
    const full = join(dir, name);
    return statSync(full).isDirectory()
      ? listFiles(full)
      : [relative(dist, full).split('\\').join('/')];
  });
}

const expected = [
  { label: 'index.html', re: /^index\.html$/ },
  { label: 'theme-init.js', re: /^theme-init\.js$/ },
  { label: 'assets/index-{hash}.js', re: /^assets\/index-[A-Za-z0-9_-]+\.js$/ },
  { label: 'assets/index-{hash}.css', re: /^assets\/index-[A-Za-z0-9_-]+\.css$/ },
];
for (const subset of subsets)
  for (const weight of weights)
    for (const format of formats)
      expected.push({
        label: `assets/inter-${subset}-${weight}-normal-{hash}.${format}`,
        re: new RegExp(`^assets/inter-${subset}-${weight}-normal-[A-Za-z0-9_-]+\\.${format}$`),
      });

let files;
try {
  files = listFiles(dist);
} catch (error) {
  console.error(`asset set: cannot read ${dist}: ${error.message}`);
  process.exit(1);
}

const problems = [];
const claimed = new Set();
for (const { label, re } of expected) {
  const matches = files.filter((f) => re.test(f));
  if (matches.length !== 1) problems.push(`${label}: expected 1 file, found ${matches.length}`);
  matches.forEach((m) => claimed.add(m));
}
for (const f of files) if (!claimed.has(f)) problems.push(`unexpected file: ${f}`);

if (problems.length > 0 || files.length !== 46) {
  console.error(`asset set: ${files.length} files in ${dist}, expected 46`);
  for (const p of problems) console.error(`  ${p}`);
  process.exit(1);
}
console.log(`asset set: the 46 expected files are in ${dist}`);
