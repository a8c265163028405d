import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vite';

const repoRoot = fileURLToPath(new URL('.', import.meta.url));

/**
 * The ERP server origin used inside the desktop shell. The same setting feeds the
 * shell's security policy (CMake reads config/api-origin too), so both agree.
 */
function apiOrigin(): string {
  const fromEnv = process.env.MIRTEL_API_ORIGIN?.trim();
  if (fromEnv) return fromEnv;
  return readFileSync(new URL('config/api-origin', import.meta.url), 'utf8').trim();
}

export default defineConfig({
  root: 'assets',
  publicDir: 'public',
  plugins: [react()],
  define: {
    __MIRTEL_API_ORIGIN__: JSON.stringify(apiOrigin()),
  },
  build: {
    outDir: '../client/dist',
    emptyOutDir: true,
    // Fonts must stay separate files: the shell's asset table lists each one.
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    target: 'es2022',
    // One script and one stylesheet: the asset table expects exactly these.
    rolldownOptions: {
      output: { codeSplitting: false },
    },
  },
  server: {
    port: 1420,
    strictPort: true,
    host: '127.0.0.1',
    fs: { allow: [repoRoot] },
    proxy: {
      // changeOrigin: the server answers only its own host names, and this page's is
      // 127.0.0.1:1420.
      '/api/v1': { target: 'http://127.0.0.1:8080', ws: true, changeOrigin: true },
    },
  },
});
