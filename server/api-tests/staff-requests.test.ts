import { beforeAll, describe, expect, it } from 'vitest';

import type {
  StaffRequest,
  StaffRequestDetail,
  StaffRequestMessage,
} from '../../client/people/requests/types';
import { baseUrl, call, expectError, type Company, type Session } from './support/api';
import { signInDemo } from './support/demo';
import { expectRefusal, isoInstant, read, type Employee } from './support/records';
import { socketOpener } from './support/socket';

interface NotificationList {
  items: { id: string; title: string; body?: string; readAt: string | null; linkPath?: string }[];
}

let owner: Session;
let admin: Session;
let manager: Session;
let member: Session;
let bar: Company;
let lake: Company;
let barEmployee: Employee;
let lakeEmployee: Employee;
const connect = socketOpener();

const listPath = (company: Company, query = '') =>
  `/companies/${company.id}/staff-requests${query}`;
const requestPath = (company: Company, id: string) =>
  `/companies/${company.id}/staff-requests/${encodeURIComponent(id)}`;

/** Sends a request from the staff app as an employee of Bar Centrale (or the one given). */
async function sendRequest(
  fields: Record<string, unknown> = {},
  company = bar,
  employee = barEmployee,
): Promise<StaffRequest> {
  const reply = await call<StaffRequest>('POST', '/dev/staff-app/requests', {
    token: owner.token,
    json: {
      companyId: company.id,
      employeeId: employee.id,
      requestType: 'vacation',
      reason: 'Qualche giorno al mare.',
      startDate: '2026-07-01',
      endDate: '2026-07-05',
      ...fields,
    },
  });
  expect(reply.status).toBe(201);
  return reply.body;
}

const detailOf = (id: string, company = bar) =>
  read<StaffRequestDetail>(requestPath(company, id), manager.token);

/** The calendar day of an instant in Rome, the demo companies' time zone. */
function romeDay(instant: string, days = 0): string {
  const at = new Date(Date.parse(instant) + days * 86_400_000);
  return new Intl.DateTimeFormat('en-CA', { timeZone: 'Europe/Rome' }).format(at);
}

beforeAll(async () => {
  ({ owner, admin, manager, member, bar, lake } = await signInDemo());
  const [barStaff, lakeStaff] = await Promise.all([
    read<Employee[]>(`/companies/${bar.id}/employees`, owner.token),
    read<Employee[]>(`/companies/${lake.id}/employees`, owner.token),
  ]);
  const [first, other] = [barStaff[0], lakeStaff[0]];
  if (first === undefined || other === undefined) throw new Error('the demo companies need staff');
  [barEmployee, lakeEmployee] = [first, other];
});

describe('requests from the staff app', () => {
  it('arrive pending, live, and ring the bell of owners, administrators and managers', async () => {
    const [ownerSocket, managerSocket] = await Promise.all([connect(owner), connect(manager)]);
    const sent = await sendRequest({
      requestType: 'advance',
      amountCents: 25000,
      reason: 'Affitto',
    });
    expect(sent).toEqual({
      id: expect.any(String) as string,
      employeeName: `${barEmployee.firstName} ${barEmployee.lastName}`,
      employeeCode: barEmployee.employeeCode,
      requestType: 'advance',
      status: 'pending',
      reason: 'Affitto',
      startDate: '2026-07-01',
      endDate: '2026-07-05',
      amountCents: 25000,
      overtimeMinutes: null,
      messageCount: 0,
      createdAt: expect.stringMatching(isoInstant) as string,
      reviewNote: null,
      reviewedByName: null,
      reviewedAt: null,
    });
    await managerSocket.waitForEvent(
      (e) => e.kind === 'staff_request.changed' && e.entityId === sent.id,
    );
    const link = `/staff-requests?request=${sent.id}`;
    for (const session of [owner, admin, manager]) {
      const bell = await read<NotificationList>(
        `/companies/${bar.id}/notifications`,
        session.token,
      );
      const notice = bell.items.find((item) => item.linkPath === link);
      expect(notice, session.user.email).toMatchObject({
        title: 'Nuova richiesta: Acconto',
        readAt: null,
      });
      expect(notice?.body).toContain('Affitto');
    }
    const personal = await ownerSocket.waitForEvent(
      (e) => e.kind === 'notification.changed' && e.companyId === bar.id,
    );
    expect(personal.recipientUserId).toBe(owner.user.id);
    // The manager's socket hears no one else's bell.
    expect(
      managerSocket
        .events()
        .filter((e) => e.kind === 'notification.changed')
        .every((e) => e.recipientUserId === manager.user.id),
    ).toBe(true);
  });

  it('write in the chat: counted, live and notified', async () => {
    const sent = await sendRequest();
    const socket = await connect(manager);
    const reply = await call<StaffRequestMessage>(
      'POST',
      `/dev/staff-app/requests/${sent.id}/messages`,
      { token: owner.token, json: { body: '  Posso avere conferma?  ' } },
    );
    expect(reply.status).toBe(201);
    await socket.waitForEvent((e) => e.kind === 'staff_request.message' && e.entityId === sent.id);
    await socket.waitForEvent((e) => e.kind === 'notification.changed');
    const detail = await detailOf(sent.id);
    expect(detail.request.messageCount).toBe(1);
    expect(detail.messages).toEqual([
      {
        id: expect.any(String) as string,
        senderRole: 'employee',
        senderName: sent.employeeName,
        createdAt: expect.stringMatching(isoInstant) as string,
        body: 'Posso avere conferma?',
      },
    ]);
    const bell = await read<NotificationList>(`/companies/${bar.id}/notifications`, manager.token);
    expect(bell.items[0]).toMatchObject({
      title: `Nuovo messaggio da ${sent.employeeName}`,
      body: 'Posso avere conferma?',
      linkPath: `/staff-requests?request=${sent.id}`,
    });
  });

  it.each([
    [{ requestType: 'holiday' }, 422, /Tipo di richiesta non valido/],
    [{ requestType: null }, 422, /Tipo/],
    [{ requestType: 7 }, 400, /requestType/],
    [{ startDate: '2026-02-30' }, 422, /Dal/],
    [{ startDate: '2026-07-05', endDate: '2026-07-01' }, 422, /fine/],
    [{ amountCents: -1 }, 422, /Importo/],
  ])('refuses %j with a message and stores nothing', async (fields, status, message) => {
    const before = await read<StaffRequest[]>(listPath(bar), owner.token);
    expectRefusal(
      await call('POST', '/dev/staff-app/requests', {
        token: owner.token,
        json: {
          companyId: bar.id,
          employeeId: barEmployee.id,
          requestType: 'vacation',
          reason: 'x',
          ...fields,
        },
      }),
      status,
      message,
    );
    expect(await read<StaffRequest[]>(listPath(bar), owner.token)).toHaveLength(before.length);
  });

  it('cancel only while pending', async () => {
    const sent = await sendRequest();
    const path = `/dev/staff-app/requests/${sent.id}/cancel`;
    const first = await call<StaffRequest>('POST', path, { token: owner.token, json: {} });
    expect(first.status).toBe(200);
    expect(first.body.status).toBe('cancelled');
    expectRefusal(await call('POST', path, { token: owner.token, json: {} }), 409, /in attesa/);
  });

  it('reach only companies the caller belongs to', async () => {
    const lakeRequest = await sendRequest({}, lake, lakeEmployee);
    // The manager belongs to Bar Centrale only.
    expectError(
      await call('POST', '/dev/staff-app/requests', {
        token: manager.token,
        json: { companyId: lake.id, employeeId: lakeEmployee.id, requestType: 'other' },
      }),
      404,
    );
    expectRefusal(
      await call('POST', '/dev/staff-app/requests', {
        token: owner.token,
        json: { companyId: bar.id, employeeId: lakeEmployee.id, requestType: 'other' },
      }),
      422,
      /Dipendente/,
    );
    for (const tail of ['messages', 'cancel']) {
      expectError(
        await call('POST', `/dev/staff-app/requests/${lakeRequest.id}/${tail}`, {
          token: manager.token,
          json: { body: 'x' },
        }),
        404,
      );
    }
    const detail = await read<StaffRequestDetail>(requestPath(lake, lakeRequest.id), owner.token);
    expect(detail.request.status).toBe('pending');
    expect(detail.messages).toEqual([]);
  });
});

describe('the company’s list and detail', () => {
  it('filter by status and by the day of createdAt in the company’s time zone, newest first', async () => {
    const older = await sendRequest({ requestType: 'illness' });
    const newer = await sendRequest({ requestType: 'overtime', overtimeMinutes: 45 });
    const day = romeDay(newer.createdAt);
    const ids = async (query: string) =>
      (await read<StaffRequest[]>(listPath(bar, query), manager.token)).map((r) => r.id);

    const all = await ids('');
    expect(all.indexOf(newer.id)).toBeLessThan(all.indexOf(older.id));
    const list = await read<StaffRequest[]>(listPath(bar), manager.token);
    const times = list.map((request) => Date.parse(request.createdAt));
    expect(times).toEqual([...times].sort((a, b) => b - a));

    expect(await ids(`?from=${day}&to=${day}`)).toContain(newer.id);
    expect(await ids(`?status=pending&from=${day}&to=${day}`)).toContain(newer.id);
    expect(await ids(`?status=approved&from=${day}&to=${day}`)).not.toContain(newer.id);
    expect(await ids(`?to=${romeDay(newer.createdAt, -1)}`)).not.toContain(newer.id);
    expect(await ids(`?from=${romeDay(newer.createdAt, 1)}`)).not.toContain(newer.id);
    // The demo's requests of last year are outside this year's range.
    const year = day.slice(0, 4);
    const thisYear = await read<StaffRequest[]>(
      listPath(bar, `?from=${year}-01-01&to=${year}-12-31`),
      manager.token,
    );
    expect(thisYear.length).toBeLessThan(list.length);
  });

  it('write the list in ASCII, texts beyond it escaped, each request as its detail has it', async () => {
    const reason = 'Turno di lunedì — l’affitto “urgente” 🙂\nGrazie';
    const sent = await sendRequest({ requestType: 'advance', amountCents: 1500, reason });
    const day = romeDay(sent.createdAt);
    const answer = await fetch(`${baseUrl}/api/v1${listPath(bar, `?from=${day}&to=${day}`)}`, {
      headers: { Authorization: `Bearer ${manager.token}` },
    });
    expect(answer.headers.get('content-type')).toContain('application/json');
    const bytes = new Uint8Array(await answer.arrayBuffer());
    expect(bytes.every((byte) => byte < 0x80)).toBe(true);
    const listed = (JSON.parse(new TextDecoder().decode(bytes)) as StaffRequest[]).find(
      (request) => request.id === sent.id,
    );
    expect(listed?.reason).toBe(reason);
    expect(listed).toEqual((await detailOf(sent.id)).request);
  });

  it.each([
    ['?status=open', /Stato non valido/],
    ['?from=2026-13-01', /periodo/],
  ])('refuses the query %s', async (query, message) => {
    expectRefusal(await call('GET', listPath(bar, query), { token: owner.token }), 422, message);
  });

  it('are closed to plain members (health data) and answer 404 for an unknown id', async () => {
    // The plain member is a viewer of Caffè del Lago.
    const lakeRequest = await sendRequest({}, lake, lakeEmployee);
    for (const [method, path, json] of [
      ['GET', listPath(lake), undefined],
      ['GET', requestPath(lake, lakeRequest.id), undefined],
      ['PATCH', requestPath(lake, lakeRequest.id), { status: 'approved' }],
      ['POST', `${requestPath(lake, lakeRequest.id)}/messages`, { body: 'Ciao' }],
    ] as const) {
      expectError(
        await call(method, path, { token: member.token, json }),
        403,
        'Non hai i permessi per questa operazione.',
      );
    }
    expectError(
      await call('GET', requestPath(bar, 'no-such-request'), { token: owner.token }),
      404,
      'Richiesta non trovata.',
    );
  });
});

describe('answering a request', () => {
  it('approves with a note: stored with reviewer and time, posted in the chat as the company', async () => {
    const sent = await sendRequest();
    const socket = await connect(owner);
    const reply = await call<StaffRequest>('PATCH', requestPath(bar, sent.id), {
      token: manager.token,
      json: { status: 'approved', note: '  Buone vacanze!  ' },
    });
    expect(reply.status).toBe(200);
    expect(reply.body).toMatchObject({
      status: 'approved',
      reviewNote: 'Buone vacanze!',
      reviewedByName: manager.user.displayName,
      reviewedAt: expect.stringMatching(isoInstant) as string,
      messageCount: 1,
    });
    await socket.waitForEvent((e) => e.kind === 'staff_request.changed' && e.entityId === sent.id);
    await socket.waitForEvent((e) => e.kind === 'staff_request.message' && e.entityId === sent.id);
    const detail = await detailOf(sent.id);
    expect(detail.request).toEqual(reply.body);
    expect(detail.messages.map((m) => [m.senderRole, m.senderName, m.body])).toEqual([
      ['admin', manager.user.displayName, 'Buone vacanze!'],
    ]);

    // Answered once: a second review is a conflict and changes nothing.
    expectRefusal(
      await call('PATCH', requestPath(bar, sent.id), {
        token: owner.token,
        json: { status: 'rejected', note: 'No' },
      }),
      409,
      /già stata gestita/,
    );
    expect(await detailOf(sent.id)).toEqual(detail);
  });

  it.each([
    [null, null],
    ['', null],
    ['   ', null],
  ])('rejects with the note %j: no note and nothing in the chat', async (note, stored) => {
    const sent = await sendRequest();
    const reply = await call<StaffRequest>('PATCH', requestPath(bar, sent.id), {
      token: admin.token,
      json: { status: 'rejected', note },
    });
    expect(reply.status).toBe(200);
    expect(reply.body).toMatchObject({ status: 'rejected', reviewNote: stored, messageCount: 0 });
    expect((await detailOf(sent.id)).messages).toEqual([]);
  });

  it.each([
    [{ status: 'cancelled' }, 422, /Esito non valido/],
    [{ status: 'pending' }, 422, /Esito non valido/],
    [{}, 422, /Esito/],
    [{ status: 'approved', note: 42 }, 400, /note/],
  ])('refuses the review %j and keeps the request pending', async (body, status, message) => {
    const sent = await sendRequest();
    expectRefusal(
      await call('PATCH', requestPath(bar, sent.id), { token: owner.token, json: body }),
      status,
      message,
    );
    expect((await detailOf(sent.id)).request.status).toBe('pending');
  });

  it('writes in the chat of any request, refusing a blank message', async () => {
    const sent = await sendRequest();
    await call('POST', `/dev/staff-app/requests/${sent.id}/cancel`, { token: owner.token });
    for (const body of ['', '   \n ', null]) {
      expectRefusal(
        await call('POST', `${requestPath(bar, sent.id)}/messages`, {
          token: manager.token,
          json: { body },
        }),
        422,
        /Scrivi un messaggio/,
      );
    }
    const socket = await connect(owner);
    const reply = await call('POST', `${requestPath(bar, sent.id)}/messages`, {
      token: manager.token,
      json: { body: '  Va bene, a presto.  ' },
    });
    expect(reply.status).toBe(201);
    await socket.waitForEvent((e) => e.kind === 'staff_request.message' && e.entityId === sent.id);
    const detail = await detailOf(sent.id);
    expect(detail.request.messageCount).toBe(1);
    expect(detail.messages.map((m) => [m.senderRole, m.senderName, m.body])).toEqual([
      ['admin', manager.user.displayName, 'Va bene, a presto.'],
    ]);
  });
});

describe('demo requests', () => {
  it('cover every kind and state, with chats', async () => {
    const list = await read<StaffRequest[]>(listPath(bar), owner.token);
    const kinds = new Set(list.map((r) => r.requestType));
    const states = new Set(list.map((r) => r.status));
    expect([...kinds].sort()).toEqual(['advance', 'illness', 'other', 'overtime', 'vacation']);
    expect([...states].sort()).toEqual(['approved', 'cancelled', 'pending', 'rejected']);
    expect(list.some((r) => r.messageCount > 1)).toBe(true);
  });
});
