import { describe, expect, it } from 'vitest';
import { createDeviceTokenStore, DEVICE_TOKEN_KEY } from './deviceTokenStore';
import { deviceLabel } from './deviceLabel';

/** A store over a plain map, with a scripted shell (or none). */
function storeWith(opts: { stored?: string; shell?: (command: string) => Promise<unknown> }) {
  const storage = new Map<string, string>();
  if (opts.stored) storage.set(DEVICE_TOKEN_KEY, opts.stored);
  const shellCalls: string[] = [];
  const store = createDeviceTokenStore({
    read: (k) => storage.get(k) ?? null,
    write: (k, v) => storage.set(k, v),
    remove: (k) => storage.delete(k),
    insideShell: () => opts.shell !== undefined,
    invoke: (command, args) => {
      shellCalls.push(`${command} ${JSON.stringify(args)}`);
      return opts.shell ? opts.shell(command) : Promise.reject(new Error('no shell'));
    },
  });
  return { store, storage, shellCalls };
}

const flush = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

describe('device-token store', () => {
  it.each<{
    name: string;
    stored?: string;
    shell?: (command: string) => Promise<unknown>;
    loaded: string | null;
    kept: string | undefined;
    shellCalls: string[];
  }>([
    { name: 'a browser with nothing stored', loaded: null, kept: undefined, shellCalls: [] },
    {
      name: 'a browser with a stored token',
      stored: 'd1',
      loaded: 'd1',
      kept: 'd1',
      shellCalls: [],
    },
    {
      name: 'the shell with a stored token refreshes its file',
      stored: 'd1',
      shell: () => Promise.resolve(null),
      loaded: 'd1',
      kept: 'd1',
      shellCalls: ['save_device_token {"token":"d1"}'],
    },
    {
      name: 'the shell restores a token its file holds',
      shell: () => Promise.resolve('f1'),
      loaded: 'f1',
      kept: 'f1',
      shellCalls: ['load_device_token {}'],
    },
    {
      name: 'an empty answer of the shell means none',
      shell: () => Promise.resolve(''),
      loaded: null,
      kept: undefined,
      shellCalls: ['load_device_token {}'],
    },
    {
      name: 'a failing shell means none',
      shell: () => Promise.reject(new Error('parse auth file: bad')),
      loaded: null,
      kept: undefined,
      shellCalls: ['load_device_token {}'],
    },
  ])('load: $name', async ({ stored, shell, loaded, kept, shellCalls }) => {
    const h = storeWith({ stored, shell });
    expect(await h.store.load()).toBe(loaded);
    await flush();
    expect(h.storage.get(DEVICE_TOKEN_KEY)).toBe(kept);
    expect(h.shellCalls).toEqual(shellCalls);
  });

  it('save and clear reach the shell, and the shell failing changes nothing', async () => {
    const h = storeWith({ shell: () => Promise.reject(new Error('write auth file: denied')) });
    h.store.save('d9');
    expect(await h.store.load()).toBe('d9');
    h.store.clear();
    expect(h.storage.has(DEVICE_TOKEN_KEY)).toBe(false);
    await flush();
    expect(h.shellCalls).toEqual([
      'save_device_token {"token":"d9"}',
      'save_device_token {"token":"d9"}',
      'save_device_token {"token":null}',
    ]);
  });
});

describe('deviceLabel', () => {
  it.each([
    ['Mozilla/5.0 (Windows NT 10.0) Chrome/120.0 Safari/537.36 Edg/120.0', 'Edge · Windows'],
    [
      'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 Chrome/126 Safari/537.36',
      'Chrome · Linux',
    ],
    [
      'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) CriOS/120 Safari/604.1',
      'Chrome · iOS',
    ],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) Version/17 Safari/605.1.15', 'Safari · macOS'],
    ['Mozilla/5.0 (Android 14; Mobile; rv:125.0) Gecko Firefox/125.0', 'Firefox · Android'],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)', 'Browser · Linux'],
    ['', 'Browser · dispositivo'],
  ])('%s → %s', (userAgent, label) => {
    expect(deviceLabel(userAgent)).toBe(label);
  });
});
