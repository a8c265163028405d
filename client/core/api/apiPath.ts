/** A value placed into an API path or query string. */
export type PathValue = string | number;

function encodeSegment(value: PathValue): string {
  const text = String(value);
  // "." and ".." are dot segments: even percent-encoded they would move the request
  // to another resource, so no id may take that form.
  if (text === '.' || text === '..') throw new TypeError(`Invalid API path value "${text}"`);
  return encodeURIComponent(text);
}

/**
 * Builds an API path with every interpolated value URL-encoded, so an id taken from
 * data or from the address bar can never add segments or query parameters:
 * apiPath`/companies/${companyId}/locations/${locationId}`.
 */
export function apiPath(strings: TemplateStringsArray, ...values: PathValue[]): string {
  let path = strings[0] ?? '';
  values.forEach((value, index) => {
    path += encodeSegment(value) + (strings[index + 1] ?? '');
  });
  return path;
}

export type QueryValue = string | number | boolean | null | undefined;

/**
 * Appends query parameters to a path, URL-encoding keys and values. Parameters that
 * are undefined or null are left out; an array value repeats the key.
 */
export function withQuery(
  path: string,
  params: Record<string, QueryValue | readonly QueryValue[]>,
): string {
  const parts: string[] = [];
  for (const [key, raw] of Object.entries(params)) {
    const values: readonly QueryValue[] = Array.isArray(raw) ? raw : [raw as QueryValue];
    for (const value of values) {
      if (value === undefined || value === null) continue;
      parts.push(`${encodeURIComponent(key)}=${encodeURIComponent(String(value))}`);
    }
  }
  if (parts.length === 0) return path;
  return `${path}${path.includes('?') ? '&' : '?'}${parts.join('&')}`;
}
