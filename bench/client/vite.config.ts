import { fileURLToPath } from 'node:url';
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vite';

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url));

// The DataTable benchmark page: a production build kept apart from the application's.
export default defineConfig({
  root: here('page'),
  base: './',
  plugins: [react()],
  define: { __MIRTEL_API_ORIGIN__: JSON.stringify('http://127.0.0.1:8080') },
  logLevel: 'warn',
  build: {
    outDir: here('../../build/bench-client'),
    emptyOutDir: true,
    target: 'es2022',
  },
});
