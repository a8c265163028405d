// Load script (not a test): GET /me latency for signed-in users, idle and
// while 24 clients guess passwords. Each guesser calls from its own loopback
// address (127.0.0.10 and on) and tries a new e-mail address every time, so
// that the per-address and per-account limits hold it back as late as they
// can and the argon2 work is as large as an attacker can make it.
// Usage: node guessing.js BASE_URL TOKEN [SECONDS (default 20)] [GUESSERS (default 24)]
import { Agent, request } from 'node:http';

const [baseUrl, token, secondsText = '20', guessersText = '24'] = process.argv.slice(2);
if (baseUrl === undefined || token === undefined) {
  throw new Error('usage: guessing.js BASE_URL TOKEN [SECONDS] [GUESSERS]');
}
const seconds = Number(secondsText);
const guessers = Math.min(Number(guessersText), 200);
const base = new URL(baseUrl);

interface Answer {
  status: number;
  body: string;
}

function call(
  agent: Agent,
  method: string,
  path: string,
  body?: unknown,
  bearer?: string,
): Promise<Answer> {
  return new Promise((resolve, reject) => {
    const payload = body === undefined ? undefined : JSON.stringify(body);
    const headers: Record<string, string> = {};
    if (payload !== undefined) headers['Content-Type'] = 'application/json';
    if (bearer !== undefined) headers.Authorization = `Bearer ${bearer}`;
    const sent = request(
      { agent, host: base.hostname, port: base.port, method, path: `/api/v1${path}`, headers },
      (response) => {
        let text = '';
        response.setEncoding('utf8');
        response.on('data', (chunk: string) => (text += chunk));
        response.on('end', () => resolve({ status: response.statusCode ?? 0, body: text }));
      },
    );
    sent.setTimeout(30_000, () => sent.destroy(new Error('timed out')));
    sent.on('error', reject);
    sent.end(payload);
  });
}

function percentile(sorted: number[], p: number): number {
  if (sorted.length === 0) return Number.NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? Number.NaN;
}

// Eight signed-in users reading /me one request after another each.
async function measureMe(durationMs: number): Promise<number[]> {
  const latencies: number[] = [];
  const end = Date.now() + durationMs;
  await Promise.all(
    Array.from({ length: 8 }, async () => {
      const agent = new Agent({ keepAlive: true, maxSockets: 1 });
      while (Date.now() < end) {
        const started = performance.now();
        const answer = await call(agent, 'GET', '/me', undefined, token);
        if (answer.status !== 200) throw new Error(`GET /me: HTTP ${String(answer.status)}`);
        latencies.push(performance.now() - started);
      }
      agent.destroy();
    }),
  );
  return latencies.sort((a, b) => a - b);
}

function report(label: string, latencies: number[]): void {
  const line = [50, 90, 99].map((p) => `p${String(p)} ${percentile(latencies, p).toFixed(1)} ms`);
  console.log(`${label}: ${String(latencies.length)} requests, ${line.join(', ')}`);
}

async function guess(index: number, until: number, statuses: Map<number, number>): Promise<void> {
  const agent = new Agent({
    keepAlive: true,
    maxSockets: 1,
    localAddress: `127.0.0.${String(10 + index)}`,
  });
  let attempt = 0;
  while (Date.now() < until) {
    attempt += 1;
    const email = `guess-${String(index)}-${String(attempt)}@mirtel.test`;
    const started = await call(agent, 'POST', '/auth/login/start', { email, area: 'erp' });
    let status = started.status;
    if (status === 200) {
      const { challengeId } = JSON.parse(started.body) as { challengeId: string };
      const answer = await call(agent, 'POST', '/auth/login/password', {
        challengeId,
        password: `wrong-${String(attempt)}`,
        deviceName: 'x',
      });
      status = answer.status;
    }
    statuses.set(status, (statuses.get(status) ?? 0) + 1);
  }
  agent.destroy();
}

const idle = await measureMe(seconds * 1000);
report('GET /me idle', idle);

const statuses = new Map<number, number>();
const until = Date.now() + seconds * 1000;
const guessing = Promise.all(Array.from({ length: guessers }, (_, i) => guess(i, until, statuses)));
const busy = await measureMe(seconds * 1000);
await guessing;
report(`GET /me with ${String(guessers)} guessers`, busy);
const counts = [...statuses.entries()].sort(([a], [b]) => a - b);
console.log(`guesses answered: ${counts.map(([s, n]) => `${String(s)}×${String(n)}`).join(', ')}`);
console.log(
  `p50 ratio ${(percentile(busy, 50) / percentile(idle, 50)).toFixed(2)}, ` +
    `p99 ratio ${(percentile(busy, 99) / percentile(idle, 99)).toFixed(2)}`,
);
