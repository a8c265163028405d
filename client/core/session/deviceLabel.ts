const BROWSERS: readonly [readonly string[], string][] = [
  [['Edg/'], 'Edge'],
  [['Chrome/', 'CriOS/'], 'Chrome'],
  [['Firefox/', 'FxiOS/'], 'Firefox'],
  [['Safari/'], 'Safari'],
];

const SYSTEMS: readonly [readonly string[], string][] = [
  [['Windows'], 'Windows'],
  [['iPhone', 'iPad'], 'iOS'],
  [['Android'], 'Android'],
  [['Mac OS X'], 'macOS'],
  [['Linux'], 'Linux'],
];

function firstMatch(
  userAgent: string,
  table: readonly [readonly string[], string][],
  fallback: string,
): string {
  return table.find(([needles]) => needles.some((n) => userAgent.includes(n)))?.[1] ?? fallback;
}

/** "{browser} · {system}" from a user-agent text, sent as the device name at sign-in. */
export function deviceLabel(userAgent: string): string {
  return `${firstMatch(userAgent, BROWSERS, 'Browser')} · ${firstMatch(userAgent, SYSTEMS, 'dispositivo')}`;
}

export function currentDeviceLabel(): string {
  return deviceLabel(typeof navigator === 'undefined' ? '' : navigator.userAgent);
}
