import { apiClient, fetchTransport } from '../../../testing/api';
import { startServer } from '../../../e2e/support/server';

export const ACTIVITY_COUNT = 3000;
const PRIORITIES = ['high', 'medium', 'low'] as const;

/** One stand-in server with the demo data and 3,000 more activities of Bar Centrale this year. */
export default async function globalSetup(): Promise<() => Promise<void>> {
  const server = await startServer();
  process.env.MIRTEL_BENCH_BASE_URL = server.baseUrl;
  const api = apiClient(fetchTransport(server.baseUrl));
  const owner = await api.signIn('owner@mirtel.test');
  const bar = await api.companyNamed(owner.token, 'Bar Centrale');
  const year = new Date().getFullYear();
  const start = Date.UTC(year, 0, 1);
  const dayMs = 86_400_000;
  const make = (index: number) => {
    const day = new Date(start + (index % 365) * dayMs).toISOString().slice(0, 10);
    return api.succeed('POST', '/activities', {
      token: owner.token,
      json: {
        companyId: bar.id,
        title: `Promemoria ${String(index + 1)}`,
        dueDate: day,
        priority: PRIORITIES[index % 3],
        assignee: index % 4 === 0 ? null : `Responsabile ${String(index % 17)}`,
      },
    });
  };
  // Eight requests at a time.
  for (let index = 0; index < ACTIVITY_COUNT; index += 8) {
    await Promise.all(
      Array.from({ length: Math.min(8, ACTIVITY_COUNT - index) }, (_unused, offset) =>
        make(index + offset),
      ),
    );
  }
  return server.stop;
}
