import { m } from 'framer-motion';
import logoUrl from '../assets/logo.png';
import type { Section } from '../state/types';
import { PanelLeftClose, Settings } from './icons';
import { sections } from './sections';

export interface NavSidebarProps {
  section: Section;
  setSection: (section: Section) => void;
  navCollapsed: boolean;
  toggleNavCollapsed: () => void;
  favoritesCount: number;
}

const toggleTurn = { duration: 0.5, ease: [0, 0, 0.58, 1] } as const;

/** The first column: brand, collapse toggle, section buttons and the settings button. */
export function NavSidebar({ section, setSection, navCollapsed, toggleNavCollapsed, favoritesCount }: NavSidebarProps) {
  return (
    <aside className={navCollapsed ? 'nav-sidebar collapsed' : 'nav-sidebar'}>
      <div className="brand">
        <span className="brandmark">
          <img src={logoUrl} alt="" />
        </span>
        <div>
          <b>Korvandiste</b>
        </div>
      </div>
      <div className="sidebar-toggle-row">
        <button
          className="sidebar-toggle"
          aria-label={navCollapsed ? 'Expand navigation sidebar' : 'Collapse navigation sidebar'}
          onClick={toggleNavCollapsed}
        >
          {/* A new toggle starts upright and turns to its target. */}
          <m.span initial={{ rotate: 0 }} animate={{ rotate: navCollapsed ? 180 : 0 }} transition={toggleTurn}>
            <PanelLeftClose />
          </m.span>
        </button>
      </div>
      <nav>
        {sections.map(({ id, label, icon: Icon }) => (
          <button key={id} className={id === section ? 'active' : ''} onClick={() => setSection(id)}>
            <Icon /> {label}
            {id === 'favorites' && favoritesCount > 0 && <em>{favoritesCount}</em>}
          </button>
        ))}
      </nav>
      <div className="aside-bottom">
        <button className={section === 'settings' ? 'active' : ''} onClick={() => setSection('settings')}>
          <Settings /> Settings
        </button>
      </div>
    </aside>
  );
}
