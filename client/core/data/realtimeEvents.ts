import { isRecord } from './readers';
/** One change notice from the server: it says what changed, never the data itself. */
export interface RealtimeEvent {
  id: number;
  kind: string;
  companyId: string;
  storeId: string | null;
  employeeId: string | null;
  recipientUserId: string | null;
  audience: string;
  entityId: string | null;
  createdAt: string;
}

export type RealtimeHandler = (event: RealtimeEvent) => void;

/** Kind of the client-made signal that asks every subscriber to reload. */
export const RESYNC_KIND = '$resync';
/** Subscribing to this kind receives every event. */
export const ANY_KIND = '*';

export function resyncEvent(nowMs: number): RealtimeEvent {
  return {
    id: 0,
    kind: RESYNC_KIND,
    companyId: '',
    storeId: null,
    employeeId: null,
    recipientUserId: null,
    audience: 'company',
    entityId: null,
    createdAt: new Date(nowMs).toISOString(),
  };
}

function text(value: unknown, fallback: string): string {
  return typeof value === 'string' ? value : fallback;
}

function textOrNull(value: unknown): string | null {
  return typeof value === 'string' ? value : null;
}

/** What a socket message asks for; anything unrecognised is ignored. */
export type ServerMessage =
  { type: 'event'; event: RealtimeEvent } | { type: 'resync' } | { type: 'ignored' };

/**
 * Reads one socket text. Only {"type":"event","event":{…}} with a kind and
 * {"type":"resync"} count; other messages and non-JSON texts are ignored.
 */
export function parseServerMessage(raw: unknown): ServerMessage {
  if (typeof raw !== 'string') return { type: 'ignored' };
  let message: unknown;
  try {
    message = JSON.parse(raw);
  } catch {
    return { type: 'ignored' };
  }
  if (!isRecord(message)) return { type: 'ignored' };
  if (message.type === 'resync') return { type: 'resync' };
  if (message.type !== 'event' || !isRecord(message.event)) return { type: 'ignored' };
  const event = message.event;
  if (typeof event.kind !== 'string' || event.kind === '') return { type: 'ignored' };
  return {
    type: 'event',
    event: {
      id: typeof event.id === 'number' ? event.id : 0,
      kind: event.kind,
      companyId: text(event.companyId, ''),
      storeId: textOrNull(event.storeId),
      employeeId: textOrNull(event.employeeId),
      recipientUserId: textOrNull(event.recipientUserId),
      audience: text(event.audience, 'company'),
      entityId: textOrNull(event.entityId),
      createdAt: text(event.createdAt, ''),
    },
  };
}
