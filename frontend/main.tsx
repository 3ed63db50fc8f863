import { StrictMode } from 'react';
import './styles/app.css';
import { createRoot } from 'react-dom/client';

function Placeholder() {
  return <p>Korvandiste</p>;
}

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <Placeholder />
  </StrictMode>,
);
