import { beforeAll, describe, expect, it } from 'vitest';

import type { NewsDetail, NewsItem } from '../../client/admin/news/types';
import {
  accounts,
  baseUrl,
  call,
  expectError,
  signIn,
  type Company,
  type Reply,
  type Session,
} from './support/api';
import { signInDemo } from './support/demo';
import { read } from './support/records';
import { socketOpener } from './support/socket';

const connect = socketOpener();

let owner: Session;
let admin: Session;
let manager: Session;
let member: Session;
let bar: Company;
let lake: Company;
let platform: Company;

const PNG = Buffer.from('89504e470d0a1a0a0000000d4948445200000001000000010806000000', 'hex');
const JPEG = Buffer.from('ffd8ffe000104a46494600010100000100010000', 'hex');
const WEBP = Buffer.concat([
  Buffer.from('RIFF\x24\x00\x00\x00WEBPVP8 ', 'latin1'),
  Buffer.alloc(8),
]);
const MB = 1024 * 1024;

interface Notifications {
  items: { id: string; title: string; linkPath?: string; readAt: string | null }[];
}

/** The server's clock, which other test files move forward. */
async function serverNow(): Promise<number> {
  const reply = await call<{ now: string }>('POST', '/dev/clock', { json: { advanceSeconds: 0 } });
  return Date.parse(reply.body.now);
}

function create(session: Session, company: Company, body: Record<string, unknown>) {
  return call<NewsItem>('POST', `/companies/${company.id}/news`, {
    token: session.token,
    json: { title: 'Avviso', body: 'Testo', scope: 'company', publishNow: false, ...body },
  });
}

async function created(session: Session, company: Company, body: Record<string, unknown>) {
  const reply = await create(session, company, body);
  if (reply.status !== 201) throw new Error(`news refused: ${JSON.stringify(reply.body)}`);
  return reply.body;
}

/** A multipart upload as a browser sends it (FormData), or a raw body with its own type. */
async function upload(
  session: Session,
  path: string,
  body: FormData | { raw: Buffer | string; contentType: string },
): Promise<Reply> {
  const init: RequestInit =
    body instanceof FormData
      ? { body }
      : {
          body: typeof body.raw === 'string' ? body.raw : new Uint8Array(body.raw),
          headers: { 'Content-Type': body.contentType },
        };
  const response = await fetch(`${baseUrl}/api/v1${path}`, {
    ...init,
    method: 'POST',
    headers: {
      ...(init.headers as Record<string, string>),
      Authorization: `Bearer ${session.token}`,
    },
  });
  const text = await response.text();
  const json = response.headers.get('content-type')?.includes('application/json');
  return {
    status: response.status,
    body: json ? (JSON.parse(text) as unknown) : text,
    headers: response.headers,
  };
}

function imageForm(bytes: Buffer, name = 'foto.png', type = 'image/png'): FormData {
  const form = new FormData();
  form.append('image', new Blob([new Uint8Array(bytes)], { type }), name);
  return form;
}

const imagePath = (company: Company, id: string) => `/companies/${company.id}/news/${id}/image`;

beforeAll(async () => {
  ({ owner, admin, manager, member, bar, lake } = await signInDemo());
  const companies = await read<Company[]>('/companies', owner.token);
  const found = companies.find((company) => company.name === 'Mirtel Work');
  if (found === undefined) throw new Error('the owner is no member of the platform company');
  platform = found;
});

describe('creating news', () => {
  it('sets the status from publishNow and publishAt, publishNow first', async () => {
    const later = new Date((await serverNow()) + 3600_000).toISOString();
    const cases: [string, Record<string, unknown>, string, string | null][] = [
      ['publish now', { publishNow: true }, 'published', null],
      ['publish now wins over a time', { publishNow: true, publishAt: later }, 'published', null],
      ['a time only', { publishAt: later }, 'scheduled', later],
      ['neither', {}, 'draft', null],
      ['empty texts are no time', { publishAt: '', expiresAt: '' }, 'draft', null],
    ];
    for (const [what, body, status, publishAt] of cases) {
      const item = await created(manager, bar, body);
      expect([what, item.status, item.publishAt]).toEqual([what, status, publishAt]);
      expect(item.companyId).toBe(bar.id);
      expect(item.companyName).toBe('Bar Centrale');
      expect(item.publishedAt !== null).toBe(status === 'published');
    }
  });

  it('refuses what breaks the rules, with a message, and stores nothing', async () => {
    const now = await serverNow();
    const at = (minutes: number) => new Date(now + minutes * 60_000).toISOString();
    const before = await read<NewsItem[]>(`/companies/${bar.id}/news`, owner.token);
    const cases: [string, Record<string, unknown>, number][] = [
      ['a 161-character title', { title: 'é'.repeat(161) }, 422],
      ['a blank title', { title: '   ' }, 422],
      ['a text of 20,001 characters', { body: '€'.repeat(20_001) }, 422],
      ['a blank text', { body: ' \n ' }, 422],
      ['an unknown scope', { scope: 'everyone' }, 422],
      ['a time that is no instant', { publishAt: 'domani alle 9' }, 422],
      ['a local time without zone', { publishAt: '2026-06-01T09:00' }, 422],
      ['a time that is not text', { publishAt: 1_780_000_000_000 }, 400],
      ['an expiry before publishing now', { publishNow: true, expiresAt: at(-1) }, 422],
      ['an expiry at the scheduled time', { publishAt: at(60), expiresAt: at(60) }, 422],
      ['an expiry before a draft', { expiresAt: at(-5) }, 422],
    ];
    for (const [what, body, status] of cases) {
      const reply = await create(manager, bar, body);
      expect([what, reply.status]).toEqual([what, status]);
      expectError(reply, status);
    }
    expect(await read<NewsItem[]>(`/companies/${bar.id}/news`, owner.token)).toEqual(before);
  });

  it('counts the limits in characters, not bytes', async () => {
    const item = await created(manager, bar, { title: 'é'.repeat(160), body: '€'.repeat(20_000) });
    const detail = await read<NewsDetail>(`/companies/${bar.id}/news/${item.id}`, owner.token);
    expect(detail.title).toBe('é'.repeat(160));
    expect(detail.body).toBe('€'.repeat(20_000));
  });

  it('writes to all companies only as an administrator of the platform owner', async () => {
    const all = { scope: 'all' };
    // An administrator of a client company, and the platform's owner writing from a client company.
    for (const [session, company] of [
      [admin, bar],
      [owner, lake],
    ] as const) {
      expectError(await create(session, company, all), 403);
    }
    const item = await created(owner, platform, { ...all, publishNow: true });
    expect([item.companyId, item.companyName, item.status]).toEqual([null, null, 'published']);
  });
});

describe('what each company sees', () => {
  it('lists its own items and the published ones for all, read-only', async () => {
    const draftForAll = await created(owner, platform, { scope: 'all', title: 'Bozza per tutti' });
    const forAll = await created(owner, platform, { scope: 'all', publishNow: true });
    const barOnly = await created(manager, bar, { title: 'Solo bar' });

    const barList = await read<NewsItem[]>(`/companies/${bar.id}/news`, owner.token);
    const lakeList = await read<NewsItem[]>(`/companies/${lake.id}/news`, owner.token);
    const ids = (list: NewsItem[]) => list.map((item) => item.id);
    expect(ids(barList)).toEqual(expect.arrayContaining([forAll.id, barOnly.id]));
    expect(ids(barList)).not.toContain(draftForAll.id);
    expect(ids(lakeList)).toContain(forAll.id);
    expect(ids(lakeList)).not.toContain(barOnly.id);
    const times = barList.map((item) => Date.parse(item.createdAt));
    expect(times).toEqual([...times].sort((a, b) => b - a));

    // Another company's item for all is read, never changed, from a client company.
    await read(`/companies/${lake.id}/news/${forAll.id}`, owner.token);
    for (const [method, suffix, json] of [
      ['POST', '/publish', {}],
      ['DELETE', '', undefined],
    ] as const) {
      expectError(
        await call(method, `/companies/${lake.id}/news/${forAll.id}${suffix}`, {
          token: owner.token,
          json,
        }),
        403,
      );
    }
    expectError(await upload(owner, imagePath(lake, forAll.id), imageForm(PNG)), 403);
    // Not visible at all: another company's own item, and an unpublished one for all.
    for (const [company, id] of [
      [lake, barOnly.id],
      [bar, draftForAll.id],
    ] as const) {
      expectError(
        await call('GET', `/companies/${company.id}/news/${id}`, { token: owner.token }),
        404,
      );
      expectError(
        await call('POST', `/companies/${company.id}/news/${id}/publish`, {
          token: owner.token,
          json: {},
        }),
        404,
      );
    }
  });
});

describe('the image', () => {
  it('takes PNG, JPEG and WebP by their content and serves it back', async () => {
    for (const [bytes, name, type] of [
      [PNG, 'a.png', 'image/png'],
      [JPEG, 'b.txt', 'image/jpeg'],
      [WEBP, 'c', 'image/webp'],
    ] as const) {
      const item = await created(manager, bar, {});
      const reply = await upload(manager, imagePath(bar, item.id), imageForm(bytes, name, 'x/y'));
      expect(reply.status).toBe(200);
      const list = await read<NewsItem[]>(`/companies/${bar.id}/news`, manager.token);
      expect(list.find((candidate) => candidate.id === item.id)?.hasImage).toBe(true);
      const served = await fetch(`${baseUrl}/api/v1${imagePath(bar, item.id)}`, {
        headers: { Authorization: `Bearer ${member.token}` },
      });
      expect(served.status).toBe(403); // a member of Caffè del Lago only
      const mine = await fetch(`${baseUrl}/api/v1${imagePath(bar, item.id)}`, {
        headers: { Authorization: `Bearer ${manager.token}` },
      });
      expect(mine.headers.get('content-type')).toBe(type);
      expect(Buffer.from(await mine.arrayBuffer())).toEqual(bytes);
    }
  });

  it('refuses other content, too large images and broken forms with a message', async () => {
    const item = await created(manager, bar, {});
    const path = imagePath(bar, item.id);
    const field = new FormData();
    field.append('title', 'nessuna immagine');
    // What a browser sends for a file input left empty.
    const empty = {
      raw:
        '--XyZ\r\nContent-Disposition: form-data; name="image"; filename=""\r\n' +
        'Content-Type: application/octet-stream\r\n\r\n\r\n--XyZ--\r\n',
      contentType: 'multipart/form-data; boundary=XyZ',
    };
    const cases: [string, Parameters<typeof upload>[2], number, string?][] = [
      [
        'text named .png',
        imageForm(Buffer.from('non sono un’immagine'), 'foto.png'),
        422,
        'L’immagine deve essere un file PNG, JPEG o WebP.',
      ],
      ['a form without image', field, 422, 'Il file “Immagine” è obbligatorio.'],
      ['an image input left empty', empty, 422, 'Il file “Immagine” è obbligatorio.'],
      [
        '3 MB',
        imageForm(Buffer.concat([PNG, Buffer.alloc(3 * MB)])),
        413,
        'Il file “Immagine” supera il limite di 2 MB.',
      ],
      [
        'just over 2 MB',
        imageForm(Buffer.concat([PNG, Buffer.alloc(2 * MB - PNG.length + 1)])),
        413,
        'Il file “Immagine” supera il limite di 2 MB.',
      ],
      ['JSON', { raw: '{}', contentType: 'application/json' }, 415],
      [
        'a broken boundary',
        {
          raw: '--other\r\nContent-Disposition: form-data; name="image"\r\n\r\nx\r\n--other--',
          contentType: 'multipart/form-data; boundary=XyZ',
        },
        400,
      ],
      ['no boundary', { raw: 'x', contentType: 'multipart/form-data' }, 400],
    ];
    for (const [what, body, status, message] of cases) {
      const reply = await upload(manager, path, body);
      expect([what, reply.status]).toEqual([what, status]);
      expectError(reply, status, message);
    }
    const list = await read<NewsItem[]>(`/companies/${bar.id}/news`, manager.token);
    expect(list.find((candidate) => candidate.id === item.id)?.hasImage).toBe(false);

    // Exactly 2 MB is taken.
    const full = imageForm(Buffer.concat([PNG, Buffer.alloc(2 * MB - PNG.length)]));
    expect((await upload(manager, path, full)).status).toBe(200);
  });
});

describe('publication', () => {
  it('notifies the members, counts the active employees and announces it', async () => {
    const socket = await connect(manager);
    const item = await created(admin, bar, { title: 'Riunione di sede' });
    await socket.waitForEvent((e) => e.kind === 'news.changed' && e.entityId === item.id);

    const published = await call<NewsItem>('POST', `/companies/${bar.id}/news/${item.id}/publish`, {
      token: admin.token,
      json: {},
    });
    expect(published.status).toBe(200);
    const employees = await read<{ status: string }[]>(
      `/companies/${bar.id}/employees`,
      admin.token,
    );
    const list = await read<NewsItem[]>(`/companies/${bar.id}/news`, manager.token);
    const shown = list.find((candidate) => candidate.id === item.id);
    expect(shown?.status).toBe('published');
    expect(shown?.recipientCount).toBe(employees.filter((e) => e.status === 'active').length);
    await socket.waitForEvent(
      (e) => e.kind === 'notification.changed' && e.entityId === item.id && e.companyId === bar.id,
    );
    const bell = await read<Notifications>(`/companies/${bar.id}/notifications`, manager.token);
    expect(bell.items.find((n) => n.linkPath === `/news/${item.id}`)?.readAt).toBeNull();

    expectError(
      await call('POST', `/companies/${bar.id}/news/${item.id}/publish`, {
        token: admin.token,
        json: {},
      }),
      409,
    );
  });

  it('publishes a scheduled item when the clock reaches it, and archives at expiry', async () => {
    const now = await serverNow();
    const item = await created(manager, bar, {
      title: 'Programmata',
      publishAt: new Date(now + 30 * 60_000).toISOString(),
      expiresAt: new Date(now + 90 * 60_000).toISOString(),
    });
    const socket = await connect(manager);
    await call('POST', '/dev/clock', { json: { advanceSeconds: 45 * 60 } });
    await socket.waitForEvent((e) => e.kind === 'news.changed' && e.entityId === item.id);
    await socket.waitForEvent((e) => e.kind === 'notification.changed' && e.entityId === item.id);
    const detail = await read<NewsDetail>(`/companies/${bar.id}/news/${item.id}`, manager.token);
    expect(detail.status).toBe('published');
    const bell = await read<Notifications>(`/companies/${bar.id}/notifications`, manager.token);
    expect(bell.items.some((n) => n.linkPath === `/news/${item.id}`)).toBe(true);

    await call('POST', '/dev/clock', { json: { advanceSeconds: 60 * 60 } });
    const later = await read<NewsDetail>(`/companies/${bar.id}/news/${item.id}`, manager.token);
    expect(later.status).toBe('archived');
  });
});

describe('staff app reads and deletion', () => {
  it('counts a read once per employee, only of a published item for the employee', async () => {
    const item = await created(manager, bar, { publishNow: true });
    const draft = await created(manager, bar, {});
    const [barEmployees, lakeEmployees] = await Promise.all([
      read<{ id: string; status: string }[]>(`/companies/${bar.id}/employees`, owner.token),
      read<{ id: string }[]>(`/companies/${lake.id}/employees`, owner.token),
    ]);
    const [first, second] = barEmployees.filter((e) => e.status === 'active');
    const stranger = lakeEmployees[0];
    if (first === undefined || second === undefined || stranger === undefined) {
      throw new Error('the demo companies need employees');
    }
    const readBy = (id: string, employeeId: string, session = owner) =>
      call<{ readCount: number }>('POST', `/dev/staff-app/news/${id}/read`, {
        token: session.token,
        json: { employeeId },
      });
    expect((await readBy(item.id, first.id)).body.readCount).toBe(1);
    expect((await readBy(item.id, first.id)).body.readCount).toBe(1);
    expect((await readBy(item.id, second.id)).body.readCount).toBe(2);
    expectError(await readBy(item.id, stranger.id), 404);
    expectError(await readBy(draft.id, first.id), 404);
    expectError(await readBy(item.id, first.id, member), 403);
    const list = await read<NewsItem[]>(`/companies/${bar.id}/news`, owner.token);
    expect(list.find((candidate) => candidate.id === item.id)?.readCount).toBe(2);
  });

  it('deletes an item with its image and announces it', async () => {
    const item = await created(manager, bar, {});
    expect((await upload(manager, imagePath(bar, item.id), imageForm(PNG))).status).toBe(200);
    const socket = await connect(owner);
    const reply = await call('DELETE', `/companies/${bar.id}/news/${item.id}`, {
      token: manager.token,
    });
    expect(reply.status).toBe(204);
    await socket.waitForEvent((e) => e.kind === 'news.changed' && e.entityId === item.id);
    expectError(
      await call('GET', `/companies/${bar.id}/news/${item.id}`, { token: owner.token }),
      404,
    );
    expectError(await call('GET', imagePath(bar, item.id), { token: owner.token }), 404);
  });

  it('lets the platform administrator write to all companies', async () => {
    const platformAdmin = await signIn(accounts.platform);
    const item = await created(platformAdmin, platform, { scope: 'all', publishNow: true });
    const seen = await read<NewsItem[]>(`/companies/${bar.id}/news`, manager.token);
    expect(seen.find((candidate) => candidate.id === item.id)?.companyId).toBeNull();
  });
});
