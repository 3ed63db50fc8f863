import { ArrowLeft } from './icons';
import { SettingsRow } from './SettingsRow';

export interface SettingsPageProps {
  searchReference: boolean;
  searchLyrics: boolean;
  setSearchReference: (on: boolean) => void;
  setSearchLyrics: (on: boolean) => void;
  onBack: () => void;
}

/** The page of the two search switches. */
export function SettingsPage({ searchReference, searchLyrics, setSearchReference, setSearchLyrics, onBack }: SettingsPageProps) {
  return (
    <article className="settings-page">
      <header className="settings-header">
        <div>
          <h1>Definições</h1>
          <p>Gestão da sua experiência de leitura do Korvandiste.</p>
        </div>
        <button className="settings-back" aria-label="Back to hymns" onClick={onBack}>
          <ArrowLeft />
        </button>
      </header>
      <div className="settings-list">
        <SettingsRow
          label="Pesquisar por referência"
          description="Inclui a referência do hino nos resultados da pesquisa."
          checked={searchReference}
          onChange={setSearchReference}
        />
        <SettingsRow
          label="Pesquisar em versos e coro"
          description="Inclui o texto dos versos e do coro nos resultados da pesquisa."
          checked={searchLyrics}
          onChange={setSearchLyrics}
        />
      </div>
    </article>
  );
}
