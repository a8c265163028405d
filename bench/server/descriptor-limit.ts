// Load script (not a test): holds more connections open than the server may
// have descriptors, then lets them go. Prints how long a request sent at the
// limit waited for its answer after the connections closed.
// Usage: node descriptor-limit.js BASE_URL TOKEN [CONNECTIONS (default 600)] [HOLD_SECONDS (default 10)]
import { connect, type Socket } from 'node:net';

const [baseUrl, token, countText = '600', holdText = '10'] = process.argv.slice(2);
if (baseUrl === undefined || token === undefined) {
  throw new Error('usage: descriptor-limit.js BASE_URL TOKEN [CONNECTIONS] [HOLD_SECONDS]');
}
const count = Math.min(Number(countText), 5000);
const holdMs = Number(holdText) * 1000;
const { hostname, port } = new URL(baseUrl);

function open(): Promise<Socket> {
  return new Promise((resolve) => {
    const socket = connect(Number(port), hostname, () => resolve(socket));
    socket.on('error', () => resolve(socket));
  });
}

// One request on a new connection; resolves with the time of its answer.
function timedRequest(): Promise<number> {
  return new Promise((resolve, reject) => {
    const socket = connect(Number(port), hostname, () => {
      socket.write(
        `GET /api/v1/me HTTP/1.1\r\nHost: ${hostname}:${port}\r\nAuthorization: Bearer ${token}\r\n` +
          'Connection: close\r\n\r\n',
      );
    });
    socket.once('data', (chunk) => {
      if (!chunk.toString().startsWith('HTTP/1.1 200')) reject(new Error(chunk.toString()));
      resolve(performance.now());
      socket.destroy();
    });
    socket.on('error', reject);
    setTimeout(() => reject(new Error('no answer within 60 s')), 60_000).unref();
  });
}

const sockets = await Promise.all(Array.from({ length: count }, open));
console.log(`holding ${String(count)} connections for ${String(holdMs / 1000)} s`);
const waiting = timedRequest();
await new Promise((resolve) => setTimeout(resolve, holdMs));
const released = performance.now();
for (const socket of sockets) socket.destroy();
const answered = await waiting;
console.log(`request at the limit answered ${(answered - released).toFixed(0)} ms after release`);
