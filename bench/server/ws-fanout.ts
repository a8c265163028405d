// Delivery latency of one realtime event to many open sockets: opens N
// sockets for the signed-in user, then emits events one at a time with
// POST /api/v1/dev/events and measures, per socket, the time from just before
// the request until the event's frame arrived. BASE_URL may list several
// instances of one database, comma-separated: the sockets are spread over
// them in turn, the events are sent through the first.
import WebSocket from 'ws';

const [baseUrls, token, companyId, socketArg = '500', eventArg = '40'] = process.argv.slice(2);
if (baseUrls === undefined || token === undefined || companyId === undefined) {
  throw new Error('usage: ws-fanout.js BASE_URL[,BASE_URL…] TOKEN COMPANY_ID [SOCKETS] [EVENTS]');
}
const bases = baseUrls.split(',');
const baseUrl: string = bases[0] ?? '';
let opened = 0;
const socketCount = Number(socketArg);
const eventCount = Number(eventArg);
const auth = { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json' };

interface Frame {
  type: string;
  event?: { id: number };
}

const arrivals = new Map<number, number[]>();

async function openSocket(): Promise<WebSocket> {
  const base = bases[opened % bases.length] ?? baseUrl;
  opened += 1;
  const reply = await fetch(`${base}/api/v1/realtime/ticket`, { method: 'POST', headers: auth });
  const { ticket } = (await reply.json()) as { ticket: string };
  const socket = new WebSocket(
    `${base.replace(/^http/, 'ws')}/api/v1/realtime/ws?ticket=${encodeURIComponent(ticket)}`,
  );
  socket.on('message', (data: Buffer) => {
    const now = performance.now();
    const frame = JSON.parse(data.toString()) as Frame;
    if (frame.event === undefined) return;
    const list = arrivals.get(frame.event.id) ?? [];
    list.push(now);
    arrivals.set(frame.event.id, list);
  });
  await new Promise<void>((resolve, reject) => {
    socket.once('open', () => resolve());
    socket.once('error', reject);
  });
  return socket;
}

function percentile(sorted: number[], p: number): number {
  const index = Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1);
  return sorted[Math.max(0, index)] ?? Number.NaN;
}

const sockets: WebSocket[] = [];
for (let i = 0; i < socketCount; i += 20) {
  const batch = Math.min(20, socketCount - i);
  sockets.push(...(await Promise.all(Array.from({ length: batch }, openSocket))));
}

const deliveries: number[] = [];
const lastSocket: number[] = [];
let missing = 0;
for (let i = 0; i < eventCount; i += 1) {
  const started = performance.now();
  const reply = await fetch(`${baseUrl}/api/v1/dev/events`, {
    method: 'POST',
    headers: auth,
    body: JSON.stringify({ kind: 'shift.changed', companyId }),
  });
  const { event } = (await reply.json()) as { event: { id: number } };
  const deadline = performance.now() + 5000;
  while ((arrivals.get(event.id)?.length ?? 0) < socketCount && performance.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 2));
  }
  const times = (arrivals.get(event.id) ?? []).map((arrived) => arrived - started);
  missing += socketCount - times.length;
  deliveries.push(...times);
  lastSocket.push(Math.max(...times));
  await new Promise((resolve) => setTimeout(resolve, 20));
}

deliveries.sort((a, b) => a - b);
lastSocket.sort((a, b) => a - b);
const ms = (value: number) => `${value.toFixed(1)} ms`;
console.log(
  `sockets ${socketCount}, events ${eventCount}, deliveries ${deliveries.length}, missing ${missing}`,
);
console.log(
  `per delivery: p50 ${ms(percentile(deliveries, 50))}, p99 ${ms(percentile(deliveries, 99))}, max ${ms(deliveries.at(-1) ?? Number.NaN)}`,
);
console.log(
  `last socket of each event: p50 ${ms(percentile(lastSocket, 50))}, p99 ${ms(percentile(lastSocket, 99))}`,
);
for (const socket of sockets) socket.terminate();
