/**
 * The first `count` elements of a JSON array whose text has only partly arrived, or null
 * while fewer are complete (or the text is not an array). Only the text up to the last
 * of those elements is scanned and parsed, so a long answer costs nothing extra here.
 */
export function leadingItems(text: string, count: number): unknown[] | null {
  let at = 0;
  while (at < text.length && isSpace(text.charCodeAt(at))) at += 1;
  if (text[at] !== '[' || count <= 0) return null;
  let depth = 0;
  let inString = false;
  let found = 0;
  for (let index = at; index < text.length; index += 1) {
    const code = text.charCodeAt(index);
    if (inString) {
      if (code === BACKSLASH) index += 1;
      else if (code === QUOTE) inString = false;
      continue;
    }
    if (code === QUOTE) inString = true;
    else if (code === OPEN_BRACE || code === OPEN_BRACKET) depth += 1;
    else if (code === CLOSE_BRACE || code === CLOSE_BRACKET) {
      depth -= 1;
      // The array itself closed before `count` elements: the whole answer is here.
      if (depth === 0) return null;
    }
    if (depth === 1 && code === COMMA) {
      found += 1;
      if (found === count) return parseArray(text.slice(at, index) + ']');
    }
  }
  return null;
}

function parseArray(text: string): unknown[] | null {
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const COMMA = 0x2c;
const OPEN_BRACE = 0x7b;
const CLOSE_BRACE = 0x7d;
const OPEN_BRACKET = 0x5b;
const CLOSE_BRACKET = 0x5d;

function isSpace(code: number): boolean {
  return code === 0x20 || code === 0x0a || code === 0x0d || code === 0x09;
}
