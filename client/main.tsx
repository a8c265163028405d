import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../assets/styles/fonts.css';
import '../assets/styles/index.css';

function App() {
  return <div>Mirtel Work</div>;
}

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}
