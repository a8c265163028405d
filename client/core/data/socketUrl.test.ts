import { describe, expect, it } from 'vitest';
import { realtimeSocketUrl, webSocketBase } from './socketUrl';

describe('webSocketBase', () => {
  it.each([
    ['https://erp.example.com/api/v1/', 'http:', 'x', 'wss://erp.example.com/api/v1'],
    ['HTTP://127.0.0.1:8080/api/v1', 'https:', 'x', 'ws://127.0.0.1:8080/api/v1'],
    ['/api/v1', 'http:', 'localhost:1420', 'ws://localhost:1420/api/v1'],
    ['/api/v1//', 'https:', 'erp.example.com', 'wss://erp.example.com/api/v1'],
    ['api/v1', 'http:', 'h', 'ws://h/api/v1'],
  ])('%s on a %s page at %s → %s', (base, protocol, host, expected) => {
    expect(webSocketBase(base, { protocol, host })).toBe(expected);
  });

  it('URL-encodes the ticket', () => {
    expect(realtimeSocketUrl('ws://h/api/v1', 'a+b/c=')).toBe(
      'ws://h/api/v1/realtime/ws?ticket=a%2Bb%2Fc%3D',
    );
  });
});
