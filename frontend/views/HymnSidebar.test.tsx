// @vitest-environment jsdom
import '@testing-library/jest-dom/vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { HistoryEntry, Section } from '../state/types';
import { HymnSidebar, type HymnSidebarProps } from './HymnSidebar';
import { testHymns } from './testHymns';

afterEach(cleanup);

const now = 1_700_000_000_000;

function renderPanel(overrides: Partial<HymnSidebarProps> = {}) {
  const props: HymnSidebarProps = {
    query: '',
    setQuery: () => {},
    filteredHymns: testHymns,
    selectedHymn: testHymns[0]!,
    openHymn: () => {},
    section: 'library',
    history: [],
    now,
    startResize: () => {},
    ...overrides,
  };
  return render(<HymnSidebar {...props} />);
}

const items = () => [...document.querySelectorAll<HTMLElement>('.hymn-sidebar-list > button')];
const labels = () => [...document.querySelectorAll('.hymn-history-time')].map((s) => s.textContent);

describe('HymnSidebar', () => {
  it('draws each hymn as number badge, title and category, marking the selected one', () => {
    renderPanel({ selectedHymn: testHymns[2]! });
    expect(items()[2]!.outerHTML).toBe(
      '<button class="hymn-sidebar-item selected"><span>3</span><div><b></b><small>Hino 33 — Graça</small></div></button>',
    );
    expect(items().filter((b) => b.classList.contains('selected'))).toHaveLength(1);
  });

  it.each<[Section, boolean]>([
    ['library', false],
    ['favorites', false],
    ['history', true],
  ])('in the %s section shows visit labels: %s', (section, shown) => {
    renderPanel({ section, history: [{ id: 1, timestamp: now }] });
    expect(document.querySelectorAll('.hymn-history-time').length > 0).toBe(shown);
  });

  it('labels each hymn by its first history entry, with 0 or no entry meaning now', () => {
    const history: HistoryEntry[] = [
      { id: 4, timestamp: now - 3 * 60_000 },
      { id: 1, timestamp: now - 2 * 3_600_000 },
      { id: 4, timestamp: now - 5 * 86_400_000 },
      { id: 3, timestamp: 0 },
      { id: 5, timestamp: now + 10_000 },
    ];
    renderPanel({ section: 'history', history, filteredHymns: testHymns.filter((h) => [1, 2, 3, 4, 5].includes(h.id)) });
    expect(labels()).toEqual([
      'Visto há 2 horas atrás',
      'Visto agora',
      'Visto agora',
      'Visto há 3 minutos atrás',
      'Visto agora',
    ]);
  });

  it('shows the empty message only for an empty list', () => {
    const view = renderPanel({ filteredHymns: [] });
    expect(screen.getByText('No hymns found.')).toHaveClass('hymn-sidebar-empty');
    view.rerender(
      <HymnSidebar
        query=""
        setQuery={() => {}}
        filteredHymns={testHymns.slice(0, 1)}
        selectedHymn={testHymns[0]!}
        openHymn={() => {}}
        section="library"
        history={[]}
        now={now}
        startResize={() => {}}
      />,
    );
    expect(screen.queryByText('No hymns found.')).toBeNull();
  });

  it('passes every edit, untrimmed, opens a clicked hymn even when already selected, and starts a resize', () => {
    const setQuery = vi.fn();
    const openHymn = vi.fn();
    const startResize = vi.fn();
    renderPanel({ query: 'ab', setQuery, openHymn, startResize });
    const field = screen.getByPlaceholderText('Search title or number...');
    expect(field).toHaveValue('ab');
    fireEvent.change(field, { target: { value: ' ab ' } });
    expect(setQuery).toHaveBeenCalledWith(' ab ');
    fireEvent.click(items()[0]!);
    expect(openHymn).toHaveBeenCalledWith(testHymns[0]);
    const resizer = screen.getByRole('separator', { name: 'Resize hymn sidebar' });
    expect(resizer).toHaveAttribute('aria-orientation', 'vertical');
    expect(resizer).not.toHaveAttribute('tabindex');
    expect(resizer).toBeEmptyDOMElement();
    fireEvent.pointerDown(resizer);
    expect(startResize).toHaveBeenCalledTimes(1);
  });
});
