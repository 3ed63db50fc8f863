import { domAnimation, LazyMotion } from 'framer-motion';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { hymns } from '../data/hymns';
import type { Hymn } from '../data/types';
import { withOpened, withToggledFavorite } from '../state/readerLists';
import { filterHymns } from '../state/search';
import { loadFavorites, loadHistory, loadSwitch, saveStored } from '../state/storage';
import type { FavoriteList, HistoryEntry, Section } from '../state/types';
import { HymnDetail } from './HymnDetail';
import { HymnSidebar } from './HymnSidebar';
import { NavSidebar } from './NavSidebar';
import { Presentation } from './Presentation';
import { SettingsPage } from './SettingsPage';

const clockPeriod = 60_000;
/** The expanded navigation track; the drag measures from it even while the sidebar is collapsed. */
const expandedNavWidth = 240;
const collapsedNavWidth = 72;
const minListWidth = 220;
const maxListShare = 0.8;

/** The list panel's width for a pointer at `pointerX`: at least 220 px, at most 80 % of the window. */
export function dragWidth(pointerX: number, windowWidth: number): number {
  return Math.min(maxListShare * windowWidth, Math.max(minListWidth, pointerX - expandedNavWidth));
}

export function gridTemplate(navCollapsed: boolean, listWidth: number | null): string {
  const nav = `${navCollapsed ? collapsedNavWidth : expandedNavWidth}px`;
  return listWidth === null ? `${nav} minmax(0, 1fr)` : `${nav} ${listWidth}px minmax(0, 1fr)`;
}

/** The application frame: holds all reader state and lays out the views. */
export function Shell() {
  const [section, setSection] = useState<Section>('library');
  const [query, setQuery] = useState('');
  const [selectedHymn, setSelectedHymn] = useState<Hymn>(() => hymns[0]!);
  const [favorites, setFavorites] = useState<FavoriteList>(() => loadFavorites());
  const [history, setHistory] = useState<HistoryEntry[]>(() => loadHistory(Date.now()));
  const [presenting, setPresenting] = useState(false);
  const [presentationFontSize, setPresentationFontSize] = useState(38);
  const [hymnSidebarWidth, setHymnSidebarWidth] = useState(260);
  const [isResizingSidebar, setIsResizingSidebar] = useState(false);
  const [navCollapsed, setNavCollapsed] = useState(false);
  const [now, setNow] = useState(() => Date.now());
  const [searchReference, setSearchReference] = useState(() => loadSwitch('searchReference'));
  const [searchLyrics, setSearchLyrics] = useState(() => loadSwitch('searchLyrics'));

  const filteredHymns = useMemo(
    () => filterHymns(hymns, { section, query, favorites, history, searchReference, searchLyrics }),
    [section, query, favorites, history, searchReference, searchLyrics],
  );

  // Written after the first render and whenever a value changes, in this order.
  useEffect(() => saveStored('favorites', favorites), [favorites]);
  useEffect(() => saveStored('history', history), [history]);
  useEffect(() => saveStored('searchReference', searchReference), [searchReference]);
  useEffect(() => saveStored('searchLyrics', searchLyrics), [searchLyrics]);

  useEffect(() => {
    const timer = window.setInterval(() => setNow(Date.now()), clockPeriod);
    return () => window.clearInterval(timer);
  }, []);

  useEffect(() => {
    if (!isResizingSidebar) return undefined;
    const onMove = (e: PointerEvent) => setHymnSidebarWidth(dragWidth(e.clientX, window.innerWidth));
    const onUp = () => setIsResizingSidebar(false);
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
    return () => {
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
    };
  }, [isResizingSidebar]);

  const openHymn = useCallback((hymn: Hymn) => {
    const openedAt = Date.now();
    setSelectedHymn(hymn);
    setHistory((previous) => withOpened(previous, hymn.id, openedAt));
  }, []);
  const toggleFavorite = useCallback((id: number) => setFavorites((previous) => withToggledFavorite(previous, id)), []);
  const toggleNavCollapsed = useCallback(() => setNavCollapsed((previous) => !previous), []);
  const startResize = useCallback(() => setIsResizingSidebar(true), []);
  const closePresentation = useCallback(() => setPresenting(false), []);
  const present = useCallback(() => setPresenting(true), []);
  const backToLibrary = useCallback(() => setSection('library'), []);

  const onSettings = section === 'settings';

  return (
    <LazyMotion features={domAnimation} strict>
      {presenting ? (
        <Presentation
          hymn={selectedHymn}
          size={presentationFontSize}
          setSize={setPresentationFontSize}
          close={closePresentation}
        />
      ) : (
        <div
          className={isResizingSidebar ? 'shell resizing-sidebar' : 'shell'}
          style={{ gridTemplateColumns: gridTemplate(navCollapsed, onSettings ? null : hymnSidebarWidth) }}
        >
          <NavSidebar
            section={section}
            setSection={setSection}
            navCollapsed={navCollapsed}
            toggleNavCollapsed={toggleNavCollapsed}
            favoritesCount={favorites.length}
          />
          {!onSettings && (
            <HymnSidebar
              query={query}
              setQuery={setQuery}
              filteredHymns={filteredHymns}
              selectedHymn={selectedHymn}
              openHymn={openHymn}
              section={section}
              history={history}
              now={now}
              startResize={startResize}
            />
          )}
          <main>
            <section className="content">
              {onSettings ? (
                <SettingsPage
                  searchReference={searchReference}
                  searchLyrics={searchLyrics}
                  setSearchReference={setSearchReference}
                  setSearchLyrics={setSearchLyrics}
                  onBack={backToLibrary}
                />
              ) : (
                <HymnDetail hymn={selectedHymn} favorites={favorites} toggleFavorite={toggleFavorite} present={present} />
              )}
            </section>
          </main>
        </div>
      )}
    </LazyMotion>
  );
}
