import { beforeAll, describe, expect, it } from 'vitest';

import { accounts, advanceClock, call, signIn, type Company, type Session } from './support/api';
import {
  LiveSocket,
  refusedStatus,
  socketUrl,
  socketOpener,
  ticketFor,
  type EventMessage,
} from './support/socket';
import { signInDemo } from './support/demo';
import { pulseMs } from './support/global-setup';

let owner: Session;
let manager: Session;
let member: Session;
let bar: Company;
let lake: Company;
const connect = socketOpener();

async function emit(
  companyId: string,
  extra: Record<string, string> = {},
): Promise<EventMessage['event']> {
  const reply = await call<{ event: EventMessage['event'] }>('POST', '/dev/events', {
    token: owner.token,
    json: { kind: 'shift.changed', companyId, ...extra },
  });
  expect(reply.status).toBe(200);
  return reply.body.event;
}

beforeAll(async () => {
  ({ owner, manager, member, bar, lake } = await signInDemo());
});

describe('realtime events', () => {
  it('reach the members of the event’s company and no one else', async () => {
    const [managerSocket, memberSocket] = await Promise.all([connect(manager), connect(member)]);

    const barEvent = await emit(bar.id, { storeId: 'store-1', entityId: 'shift-9' });
    const received = await managerSocket.waitForEvent((event) => event.id === barEvent.id);
    expect(received).toEqual({
      id: barEvent.id,
      kind: 'shift.changed',
      companyId: bar.id,
      storeId: 'store-1',
      employeeId: null,
      recipientUserId: null,
      audience: 'company',
      entityId: 'shift-9',
      createdAt: expect.stringMatching(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/) as string,
    });

    // Frames keep their order per socket: once the member has the later event
    // of their own company, an earlier one for Bar Centrale would have arrived.
    const lakeEvent = await emit(lake.id);
    await memberSocket.waitForEvent((event) => event.id === lakeEvent.id);
    expect(memberSocket.events().map((event) => event.companyId)).toEqual([lake.id]);
    expect(managerSocket.events().some((event) => event.companyId === lake.id)).toBe(false);
  });

  it('sends a personal event only to its recipient', async () => {
    const admin = await signIn(accounts.admin);
    const [ownerSocket, adminSocket] = await Promise.all([connect(owner), connect(admin)]);
    const list = await call<{ items: { id: string }[] }>(
      'GET',
      `/companies/${bar.id}/notifications`,
      {
        token: admin.token,
      },
    );
    const notificationId = list.body.items[0]?.id;
    expect(
      (
        await call('PATCH', `/companies/${bar.id}/notifications/${notificationId ?? ''}`, {
          token: admin.token,
          json: {},
        })
      ).status,
    ).toBe(204);

    const personal = await adminSocket.waitForEvent(
      (event) => event.kind === 'notification.changed',
    );
    expect(personal).toMatchObject({
      companyId: bar.id,
      recipientUserId: admin.user.id,
      audience: 'user',
      entityId: notificationId,
    });
    const sentinel = await emit(bar.id);
    await ownerSocket.waitForEvent((event) => event.id === sentinel.id);
    expect(ownerSocket.events().some((event) => event.kind === 'notification.changed')).toBe(false);
  });

  it('keeps every event of a burst, in order', async () => {
    const socket = await connect(manager);
    const sent: number[] = [];
    for (let i = 0; i < 20; i += 1) sent.push((await emit(bar.id)).id);
    await socket.waitForEvent((event) => event.id === sent.at(-1));
    expect(socket.events().map((event) => event.id)).toEqual(sent);
  });
});

describe('realtime pulse', () => {
  it('reaches a quiet socket as a text frame at a steady pace', async () => {
    const socket = await connect(member);
    const opened = Date.now();
    const pulses = () => socket.messages.filter((message) => message.type === 'ping');
    await socket.waitForMessage(() => pulses().length >= 2, pulseMs * 10);
    expect(Date.now() - opened).toBeGreaterThanOrEqual(pulseMs * 2 - 50);
    expect(pulses()[0]).toEqual({ type: 'ping' });
  });
});

describe('realtime tickets', () => {
  it('open one socket only', async () => {
    const ticket = await ticketFor(manager.token);
    const socket = await LiveSocket.open(ticket);
    try {
      expect(await refusedStatus(socketUrl(ticket))).toBe(401);
    } finally {
      socket.close();
    }
  });

  it('are refused when expired, made up or missing', async () => {
    const ticket = await ticketFor(manager.token);
    await advanceClock(61);
    expect(await refusedStatus(socketUrl(ticket))).toBe(401);
    expect(await refusedStatus(socketUrl('made-up'))).toBe(401);
    expect(await refusedStatus(socketUrl('').replace('?ticket=', ''))).toBe(401);
  });

  it('die with the session: a signed-out session closes its socket', async () => {
    const session = await signIn(accounts.manager);
    const unused = await ticketFor(session.token);
    const socket = await connect(session);
    await call('POST', '/auth/logout', { token: session.token, json: { revokeDevice: false } });
    expect(await socket.closed).toBe(1000);
    expect(await refusedStatus(socketUrl(unused))).toBe(401);
  });
});
