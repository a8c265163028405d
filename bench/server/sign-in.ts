// Signs the demo owner in through a development-mode server and prints
// "TOKEN COMPANY_ID" (the first company) for the benchmark script.
export {};

const [baseUrl] = process.argv.slice(2);
if (baseUrl === undefined) throw new Error('usage: sign-in.js BASE_URL');

async function post<T>(path: string, body: unknown, token?: string): Promise<T> {
  const headers: Record<string, string> = { 'Content-Type': 'application/json' };
  if (token !== undefined) headers.Authorization = `Bearer ${token}`;
  const response = await fetch(`${baseUrl}/api/v1${path}`, {
    method: 'POST',
    headers,
    body: JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`${path}: HTTP ${response.status}`);
  return (await response.json()) as T;
}

const email = 'owner@mirtel.test';
const { challengeId } = await post<{ challengeId: string }>('/auth/login/start', {
  email,
  area: 'erp',
});
const { devCode } = await post<{ devCode: string }>('/auth/login/password', {
  challengeId,
  password: process.env.MIRTEL_DEMO_PASSWORD ?? 'mirtel-demo',
  deviceName: 'benchmark',
});
const { token } = await post<{ token: string }>('/auth/login/verify', {
  challengeId,
  code: devCode,
  rememberDevice: false,
  deviceName: 'benchmark',
});
const listed: Response = await fetch(`${baseUrl}/api/v1/companies`, {
  headers: { Authorization: `Bearer ${token}` },
});
const companies = (await listed.json()) as { id: string }[];
const company = companies[0];
if (company === undefined) throw new Error('the demo owner has no company');
console.log(`${token} ${company.id}`);
