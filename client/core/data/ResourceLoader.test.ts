import { describe, expect, it, vi } from 'vitest';
import { renderHook, waitFor } from '@testing-library/react';
import { ApiError } from '../api/ApiError';
import { MalformedAnswerError } from './readers';
import { ResourceLoader, type ResourceState } from './ResourceLoader';
import { useResourceLoader } from './useResourceLoader';

/** A fetcher whose answers the test settles by hand, per call. */
function manualFetcher() {
  const calls: {
    path: string;
    resolve: (v: unknown) => void;
    reject: (e: unknown) => void;
    showLeading: (v: unknown) => void;
  }[] = [];
  const fetcher = vi.fn(
    (path: string, showLeading: (v: unknown) => void) =>
      new Promise<unknown>((resolve, reject) => {
        calls.push({ path, resolve, reject, showLeading });
      }),
  );
  return { fetcher, calls, call: (i: number) => calls[i] as (typeof calls)[number] };
}

const settle = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

describe('ResourceLoader', () => {
  it('stays idle without a path and never calls the server', () => {
    const { fetcher } = manualFetcher();
    const loader = new ResourceLoader(fetcher);
    loader.load(null);
    expect(loader.getState()).toEqual({ data: null, loading: false, error: null });
    expect(fetcher).not.toHaveBeenCalled();
  });

  it('keeps the previous data on screen while reloading', async () => {
    const { fetcher, call } = manualFetcher();
    const loader = new ResourceLoader(fetcher);
    loader.load('/a');
    call(0).resolve('first');
    await settle();
    loader.reload();
    expect(loader.getState()).toEqual({ data: 'first', loading: true, error: null });
    call(1).resolve('second');
    await settle();
    expect(loader.getState()).toEqual({ data: 'second', loading: false, error: null });
  });

  it('drops the data of the previous path as soon as the path changes', async () => {
    const { fetcher, call } = manualFetcher();
    const loader = new ResourceLoader<unknown>(fetcher);
    loader.load('/a');
    call(0).resolve('a');
    await settle();
    loader.load('/b');
    expect(loader.getState()).toEqual({ data: null, loading: true, error: null });
    call(1).reject(new ApiError('Sede non trovata.', 404));
    await settle();
    expect(loader.getState()).toEqual({ data: null, loading: false, error: 'Sede non trovata.' });
  });

  // Each case starts a load of /a, then does `then`, then settles the /a request late.
  it.each<{
    name: string;
    then: (loader: ResourceLoader<unknown>) => void;
    late: 'resolve' | 'reject';
    expected: ResourceState<unknown>;
  }>([
    {
      name: 'a path change',
      then: (l) => l.load('/b'),
      late: 'resolve',
      expected: { data: 'b', loading: false, error: null },
    },
    {
      name: 'a path change (late failure)',
      then: (l) => l.load('/b'),
      late: 'reject',
      expected: { data: 'b', loading: false, error: null },
    },
    {
      name: 'a newer reload',
      then: (l) => l.reload(),
      late: 'resolve',
      expected: { data: 'b', loading: false, error: null },
    },
    {
      name: 'the screen closing',
      then: (l) => l.cancel(),
      late: 'resolve',
      expected: { data: null, loading: true, error: null },
    },
  ])('discards a result that arrives after $name', async ({ then, late, expected }) => {
    const { fetcher, calls, call } = manualFetcher();
    const loader = new ResourceLoader<unknown>(fetcher);
    loader.load('/a');
    then(loader);
    calls[1]?.resolve('b');
    await settle();
    if (late === 'resolve') call(0).resolve('a');
    else call(0).reject(new Error('late failure'));
    await settle();
    expect(loader.getState()).toEqual(expected);
  });

  it.each([
    [new ApiError('Sede non trovata.', 404), 'Sede non trovata.'],
    [new TypeError('Failed to fetch'), 'Impossibile contattare il server.'],
    [new MalformedAnswerError(), 'Risposta del server non valida.'],
    ['a thrown text', 'Impossibile contattare il server.'],
    [new Error(''), 'Impossibile contattare il server.'],
  ])('reports the failure %o as "%s" and keeps the old data', async (failure, text) => {
    const { fetcher, call } = manualFetcher();
    const loader = new ResourceLoader(fetcher);
    loader.load('/a');
    call(0).resolve('old');
    await settle();
    loader.reload();
    call(1).reject(failure);
    await settle();
    expect(loader.getState()).toEqual({ data: 'old', loading: false, error: text });
  });
});

describe('ResourceLoader leading records', () => {
  it('shows the leading records of a first load as partial until the whole answer', async () => {
    const { fetcher, call } = manualFetcher();
    const loader = new ResourceLoader<unknown>(fetcher);
    loader.load('/a');
    call(0).showLeading(['r1']);
    expect(loader.getState()).toEqual({ data: ['r1'], loading: true, error: null, partial: true });
    call(0).resolve(['r1', 'r2']);
    await settle();
    expect(loader.getState()).toEqual({ data: ['r1', 'r2'], loading: false, error: null });
  });

  it.each<{ name: string; late: number; expected: ResourceState<unknown> }>([
    // A reload keeps what the screen shows until its whole answer.
    { name: 'of a reload', late: 1, expected: { data: ['old'], loading: true, error: null } },
    // The load of /a was replaced by the load of /b.
    { name: 'of an older load', late: 0, expected: { data: null, loading: true, error: null } },
  ])('ignores the leading records $name', async ({ late, expected }) => {
    const { fetcher, call } = manualFetcher();
    const loader = new ResourceLoader<unknown>(fetcher);
    loader.load('/a');
    if (late === 1) {
      call(0).resolve(['old']);
      await settle();
      loader.reload();
    } else {
      loader.load('/b');
    }
    call(late).showLeading(['r1']);
    expect(loader.getState()).toEqual(expected);
  });

  it('drops the leading records when the whole answer fails', async () => {
    const { fetcher, call } = manualFetcher();
    const loader = new ResourceLoader<unknown>(fetcher);
    loader.load('/a');
    call(0).showLeading(['r1']);
    call(0).reject(new MalformedAnswerError());
    await settle();
    expect(loader.getState()).toEqual({
      data: null,
      loading: false,
      error: 'Risposta del server non valida.',
    });
  });
});

describe('useResourceLoader', () => {
  it('starts loading with a path, idle without one, and follows path changes', async () => {
    const fetcher = vi.fn((path: string) => Promise.resolve(`body of ${path}`));
    const idle = renderHook(() => useResourceLoader<string>(null, fetcher));
    expect(idle.result.current).toMatchObject({ data: null, loading: false, error: null });

    const view = renderHook(
      ({ path }: { path: string | null }) => useResourceLoader<string>(path, fetcher),
      { initialProps: { path: '/a' } },
    );
    expect(view.result.current.loading).toBe(true);
    await waitFor(() => {
      expect(view.result.current.data).toBe('body of /a');
    });
    view.rerender({ path: '/b' });
    await waitFor(() => {
      expect(view.result.current.data).toBe('body of /b');
    });
  });
});
