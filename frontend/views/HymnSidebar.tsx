import type { Hymn } from '../data/types';
import { formatSeenLabel } from '../state/seenLabel';
import type { HistoryEntry, Section } from '../state/types';
import { Search } from './icons';

export interface HymnSidebarProps {
  query: string;
  setQuery: (query: string) => void;
  filteredHymns: readonly Hymn[];
  selectedHymn: Hymn;
  openHymn: (hymn: Hymn) => void;
  section: Section;
  history: readonly HistoryEntry[];
  now: number;
  startResize: () => void;
}

/** When the hymn was last opened: its newest history entry, or `now` when there is none or it is 0. */
function visitTime(history: readonly HistoryEntry[], id: number, now: number): number {
  const timestamp = history.find((entry) => entry.id === id)?.timestamp;
  return timestamp === undefined || timestamp === 0 ? now : timestamp;
}

/** The second column: search field, the list of hymns, and the handle that resizes the column. */
export function HymnSidebar(props: HymnSidebarProps) {
  const { query, setQuery, filteredHymns, selectedHymn, openHymn, section, history, now, startResize } = props;
  return (
    <aside className="hymn-sidebar">
      <div className="hymn-sidebar-head">
        <div className="search">
          <Search />
          <input value={query} placeholder="Search title or number..." onChange={(e) => setQuery(e.target.value)} />
        </div>
      </div>
      <div className="hymn-sidebar-list">
        {filteredHymns.map((hymn) => (
          <button
            key={hymn.id}
            className={hymn.id === selectedHymn.id ? 'hymn-sidebar-item selected' : 'hymn-sidebar-item'}
            onClick={() => openHymn(hymn)}
          >
            <span>{hymn.number}</span>
            <div>
              <b>{hymn.title}</b>
              <small>{hymn.category}</small>
              {section === 'history' && (
                <span className="hymn-history-time">{formatSeenLabel(visitTime(history, hymn.id, now), now)}</span>
              )}
            </div>
          </button>
        ))}
        {filteredHymns.length === 0 && <p className="hymn-sidebar-empty">No hymns found.</p>}
      </div>
      <div
        className="hymn-sidebar-resizer"
        role="separator"
        aria-label="Resize hymn sidebar"
        aria-orientation="vertical"
        onPointerDown={startResize}
      />
    </aside>
  );
}
