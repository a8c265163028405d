import serverKinds from '../../../server/src/realtime/kinds.hpp?raw';
import { describe, expect, it } from 'vitest';
import { REALTIME_KINDS } from './realtimeKinds';

/** The kind texts the server's header names, in its order: `kName = "text";`. */
function kindsOfHeader(header: string): string[] {
  return [...header.matchAll(/constexpr\s+const\s+char\s*\*\s*k\w+\s*=\s*"([^"]*)"\s*;/g)].map(
    (match) => match[1] ?? '',
  );
}

describe('realtime kinds', () => {
  it('the client names exactly the kinds the server emits', () => {
    const server = kindsOfHeader(serverKinds);
    expect(server.length).toBeGreaterThan(0);
    expect([...REALTIME_KINDS].sort()).toEqual([...server].sort());
  });

  it('each kind is named once on each side', () => {
    const server = kindsOfHeader(serverKinds);
    expect(new Set(server).size).toBe(server.length);
    expect(new Set(REALTIME_KINDS).size).toBe(REALTIME_KINDS.length);
  });
});
