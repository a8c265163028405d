import { describe, expect, it, vi } from 'vitest';
import {
  EMPTY_NEWS_FORM,
  localToInstant,
  newsBody,
  saveNews,
  type NewsSaveSteps,
} from './newsForm';

describe('localToInstant', () => {
  it.each([
    ['', null],
    ['   ', null],
    ['non è una data', null],
    ['2026-06-01T09:30', new Date(2026, 5, 1, 9, 30).toISOString()],
  ])('%j → %j', (local, instant) => {
    expect(localToInstant(local)).toBe(instant);
  });
});

describe('newsBody', () => {
  it.each([
    ['publish now off, empty times', { publishNow: false }, null, null],
    [
      'publish now off, both times',
      { publishNow: false, publishAt: '2026-06-01T09:30', expiresAt: '2026-06-30T18:00' },
      new Date(2026, 5, 1, 9, 30).toISOString(),
      new Date(2026, 5, 30, 18, 0).toISOString(),
    ],
    [
      'publish now on keeps a filled time',
      { publishNow: true, expiresAt: '2026-06-30T18:00' },
      null,
      new Date(2026, 5, 30, 18, 0).toISOString(),
    ],
  ])('%s', (_what, change, publishAt, expiresAt) => {
    expect(newsBody({ ...EMPTY_NEWS_FORM, title: ' T ', body: 'a\nb', ...change })).toEqual({
      title: ' T ',
      body: 'a\nb',
      scope: 'company',
      publishNow: change.publishNow,
      publishAt,
      expiresAt,
    });
  });
});

describe('saveNews', () => {
  const image = new File(['png'], 'foto.png', { type: 'image/png' });
  const refused = new Error('Il file “Immagine” supera il limite di 2 MB.');

  /** Runs saves in a row on one dialog, as "Salva" pressed again after each failure. */
  async function saves(uploads: ('ok' | 'fail')[], chosen: (File | null)[]) {
    let creations = 0;
    const steps: NewsSaveSteps = {
      create: vi.fn(() => Promise.resolve({ id: `n${String(++creations)}` })),
      upload: vi.fn(() =>
        uploads.shift() === 'fail' ? Promise.reject(refused) : Promise.resolve(),
      ),
    };
    let kept: string | null = null;
    const outcomes: string[] = [];
    for (const file of chosen) {
      try {
        await saveNews(steps, EMPTY_NEWS_FORM, file, kept, (id) => {
          kept = id;
        });
        outcomes.push('saved');
      } catch {
        outcomes.push(`failed, kept ${String(kept)}`);
      }
    }
    return {
      outcomes,
      created: vi.mocked(steps.create).mock.calls.length,
      uploadedFor: vi.mocked(steps.upload).mock.calls.map(([id]) => id),
      kept,
    };
  }

  it.each([
    ['no image: one creation', [], [null], ['saved'], 1, [], null],
    ['an image: created, then uploaded', ['ok'], [image], ['saved'], 1, ['n1'], null],
    [
      'a failed upload keeps the item; the retry uploads for it',
      ['fail', 'ok'],
      [image, image],
      ['failed, kept n1', 'saved'],
      1,
      ['n1', 'n1'],
      null,
    ],
    [
      'failing twice still creates once',
      ['fail', 'fail', 'ok'],
      [image, image, image],
      ['failed, kept n1', 'failed, kept n1', 'saved'],
      1,
      ['n1', 'n1', 'n1'],
      null,
    ],
    [
      'the image removed before the retry: the kept item is done',
      ['fail'],
      [image, null],
      ['failed, kept n1', 'saved'],
      1,
      ['n1'],
      null,
    ],
    [
      'after a success the next save creates anew',
      ['ok', 'ok'],
      [image, image],
      ['saved', 'saved'],
      2,
      ['n1', 'n2'],
      null,
    ],
  ] as const)('%s', async (_what, uploads, chosen, outcomes, created, uploadedFor, kept) => {
    expect(await saves([...uploads], [...chosen])).toEqual({
      outcomes,
      created,
      uploadedFor,
      kept,
    });
  });

  it('keeps nothing when the creation fails', async () => {
    const keep = vi.fn();
    const steps: NewsSaveSteps = {
      create: () => Promise.reject(new Error('no')),
      upload: vi.fn(),
    };
    await expect(saveNews(steps, EMPTY_NEWS_FORM, image, null, keep)).rejects.toThrow('no');
    expect(keep).not.toHaveBeenCalled();
    expect(steps.upload).not.toHaveBeenCalled();
  });
});
