import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../assets/styles/fonts.css';
import '../assets/styles/index.css';
import { App } from './App';
import { installShellNotices } from './core/shell/shellNotices';

installShellNotices();

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}
