import { fileURLToPath } from 'node:url';
import { build } from 'vite';

/** Builds the benchmark page (production mode) before the measurements. */
export default async function globalSetup(): Promise<void> {
  await build({ configFile: fileURLToPath(new URL('vite.config.ts', import.meta.url)) });
}
