// @vitest-environment jsdom
import '@testing-library/jest-dom/vitest';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MotionGlobalConfig } from 'framer-motion';
import { StrictMode } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { filterHymns } from '../state/search';
import { Shell } from './Shell';

vi.mock('../data/hymns', async () => ({ hymns: (await import('./testHymns')).testHymns }));
vi.mock('../state/search', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../state/search')>();
  return { ...actual, filterHymns: vi.fn(actual.filterHymns) };
});

const filterCalls = () => vi.mocked(filterHymns).mock.calls.length;
const frame = () => document.querySelector<HTMLElement>('.shell');
const listItems = () => [...document.querySelectorAll<HTMLElement>('.hymn-sidebar-list > button')];
const listNumbers = () => listItems().map((b) => b.querySelector('span')!.textContent);
const stored = (key: string) => JSON.parse(window.localStorage.getItem(key) ?? 'null') as unknown;
const resizer = () => screen.getByRole('separator', { name: 'Resize hymn sidebar' });

// jsdom has no PointerEvent; a MouseEvent of the pointer type carries the position the frame reads.
function pointer(type: 'pointerdown' | 'pointermove' | 'pointerup', target: EventTarget, clientX = 0) {
  act(() => {
    target.dispatchEvent(new MouseEvent(type, { clientX, bubbles: true, cancelable: true }));
  });
}

beforeAll(() => {
  MotionGlobalConfig.skipAnimations = true;
});
beforeEach(() => {
  window.localStorage.clear();
  vi.mocked(filterHymns).mockClear();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('Shell at start', () => {
  it('shows the library with every hymn, the first selected and shown, and adds nothing to the history', () => {
    render(
      <StrictMode>
        <Shell />
      </StrictMode>,
    );
    expect(frame()).toHaveAttribute('class', 'shell');
    expect(frame()!.style.gridTemplateColumns).toBe('240px 260px minmax(0, 1fr)');
    expect(listNumbers()).toEqual(['1', '2', '3', '4', '5', '7']);
    expect(listItems().map((b) => b.className)).toEqual([
      'hymn-sidebar-item selected',
      ...Array(5).fill('hymn-sidebar-item'),
    ]);
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Alpha Hymn');
    expect(screen.getByRole('button', { name: /Hinos/ })).toHaveClass('active');
    expect(within(screen.getByRole('navigation')).getByText('2').tagName).toBe('EM');
    expect(stored('favorites')).toEqual([1, 4]);
    expect((stored('history') as { id: number }[]).map((e) => e.id)).toEqual([1, 3, 5]);
    expect(stored('searchReference')).toBe(true);
    expect(stored('searchLyrics')).toBe(true);
  });

  it('reads the stored values once and writes a migrated history back in entry form', () => {
    window.localStorage.setItem('favorites', '[7]');
    window.localStorage.setItem('history', '[12,{"id":4,"timestamp":5,"extra":1},"x"]');
    window.localStorage.setItem('searchLyrics', '0');
    const getItem = vi.spyOn(Storage.prototype, 'getItem');
    render(<Shell />);
    expect(getItem.mock.calls.map(([key]) => key).sort()).toEqual(['favorites', 'history', 'searchLyrics', 'searchReference']);
    expect(stored('favorites')).toEqual([7]);
    const history = stored('history') as { id: number; timestamp: number }[];
    expect(history[1]).toEqual({ id: 4, timestamp: 5 });
    expect(Object.keys(history[0]!)).toEqual(['id', 'timestamp']);
    expect(history.map((e) => e.id)).toEqual([12, 4]);
    expect(stored('searchLyrics')).toBe(false);
    expect(screen.queryByText('2', { selector: 'em' })).toBeNull();
    expect(within(screen.getByRole('navigation')).getByText('1').tagName).toBe('EM');
  });
});

describe('Shell filtering', () => {
  it('filters again only when one of its six inputs changes', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'Date'] });
    render(<Shell />);
    const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime });
    const afterMount = filterCalls();

    // A clock tick re-renders: the history labels move on, the filter does not run.
    await user.click(screen.getByRole('button', { name: /Histórico/ }));
    expect(filterCalls()).toBe(afterMount + 1);
    expect(screen.getAllByText('Visto agora')).toHaveLength(3);
    act(() => vi.advanceTimersByTime(60_000));
    expect(screen.getAllByText('Visto há 1 minuto atrás')).toHaveLength(3);
    expect(filterCalls()).toBe(afterMount + 1);

    // A drag and a collapse re-render without filtering.
    pointer('pointerdown', resizer());
    pointer('pointermove', window, 600);
    pointer('pointerup', window);
    await user.click(screen.getByRole('button', { name: 'Collapse navigation sidebar' }));
    expect(frame()!.style.gridTemplateColumns).toBe('72px 360px minmax(0, 1fr)');
    expect(filterCalls()).toBe(afterMount + 1);

    // The search text is an input.
    await user.type(screen.getByPlaceholderText('Search title or number...'), 'r');
    expect(filterCalls()).toBe(afterMount + 2);
  });

  it('keeps showing the selected hymn when the search leaves it out, with no item marked', async () => {
    const user = userEvent.setup();
    render(<Shell />);
    await user.type(screen.getByPlaceholderText('Search title or number...'), 'zzz');
    expect(listItems()).toHaveLength(0);
    expect(screen.getByText('No hymns found.')).toHaveClass('hymn-sidebar-empty');
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Alpha Hymn');
    await user.clear(screen.getByPlaceholderText('Search title or number...'));
    await user.type(screen.getByPlaceholderText('Search title or number...'), 'river');
    expect(listNumbers()).toEqual(['5']);
    expect(document.querySelector('.selected')).toBeNull();
  });
});

describe('Shell resize drag', () => {
  it.each([
    { name: 'within bounds', collapsed: false, x: 600, width: '360px' },
    { name: 'far left stops at 220 px', collapsed: false, x: 10, width: '220px' },
    { name: 'far right stops at 80 % of the window, fraction kept', collapsed: false, x: 5000, width: '819.2px' },
    { name: 'collapsed still subtracts 240', collapsed: true, x: 600, width: '360px' },
    { name: 'a fractional pointer position stays fractional', collapsed: false, x: 500.5, width: '260.5px' },
  ])('$name', async ({ collapsed, x, width }) => {
    render(<Shell />);
    if (collapsed) fireEvent.click(screen.getByRole('button', { name: 'Collapse navigation sidebar' }));
    pointer('pointerdown', resizer(), 999);
    expect(frame()).toHaveAttribute('class', 'shell resizing-sidebar');
    pointer('pointermove', window, x);
    expect(frame()!.style.gridTemplateColumns).toBe(`${collapsed ? 72 : 240}px ${width} minmax(0, 1fr)`);
    pointer('pointerup', document.body);
    expect(frame()).toHaveAttribute('class', 'shell');
    pointer('pointermove', window, 300);
    expect(frame()!.style.gridTemplateColumns).toBe(`${collapsed ? 72 : 240}px ${width} minmax(0, 1fr)`);
  });

  it('listens on the window only while dragging', () => {
    const add = vi.spyOn(window, 'addEventListener');
    const remove = vi.spyOn(window, 'removeEventListener');
    const pointerListeners = (spy: typeof add) =>
      spy.mock.calls.filter(([type]) => type === 'pointermove' || type === 'pointerup').map(([type, fn]) => [type, fn]);
    render(<Shell />);
    expect(pointerListeners(add)).toEqual([]);
    pointer('pointerdown', resizer());
    const added = pointerListeners(add);
    expect(added.map(([type]) => type).sort()).toEqual(['pointermove', 'pointerup']);
    expect(pointerListeners(remove)).toEqual([]);
    pointer('pointerup', window);
    expect(pointerListeners(remove)).toEqual(expect.arrayContaining(added));
    expect(pointerListeners(remove)).toHaveLength(2);
    expect(pointerListeners(add)).toHaveLength(2);
  });

  it('keeps the width across the settings page, which drops the list track', () => {
    render(<Shell />);
    pointer('pointerdown', resizer());
    pointer('pointermove', window, 700);
    pointer('pointerup', window);
    fireEvent.click(screen.getByRole('button', { name: /Settings/ }));
    expect(frame()!.style.gridTemplateColumns).toBe('240px minmax(0, 1fr)');
    expect(screen.queryByRole('separator')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Collapse navigation sidebar' }));
    expect(frame()!.style.gridTemplateColumns).toBe('72px minmax(0, 1fr)');
    fireEvent.click(screen.getByRole('button', { name: 'Back to hymns' }));
    expect(frame()!.style.gridTemplateColumns).toBe('72px 460px minmax(0, 1fr)');
  });
});

describe('Shell clock', () => {
  it('runs one 60-second timer from mount and clears it on unmount', () => {
    const set = vi.spyOn(window, 'setInterval');
    const clear = vi.spyOn(window, 'clearInterval');
    const view = render(<Shell />);
    const minuteTimers = set.mock.results.filter((_, i) => set.mock.calls[i]![1] === 60_000);
    expect(minuteTimers).toHaveLength(1);
    view.unmount();
    expect(clear).toHaveBeenCalledWith(minuteTimers[0]!.value);
  });
});

describe('Shell reader operations', () => {
  it('opens a hymn: selects it, stamps it at the head of the history, keeps favourites', async () => {
    const user = userEvent.setup();
    render(<Shell />);
    const before = Date.now();
    await user.click(listItems()[4]!);
    expect(listItems()[4]).toHaveClass('selected');
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('River Song');
    const history = stored('history') as { id: number; timestamp: number }[];
    expect(history.map((e) => e.id)).toEqual([5, 1, 3]);
    expect(history[0]!.timestamp).toBeGreaterThanOrEqual(before);
    expect(stored('favorites')).toEqual([1, 4]);
  });

  it('applies two openings issued before one render', () => {
    render(<Shell />);
    act(() => {
      listItems()[1]!.click();
      listItems()[3]!.click();
    });
    expect((stored('history') as { id: number }[]).map((e) => e.id)).toEqual([4, 2, 1, 3, 5]);
  });

  it('toggles the shown hymn as a favourite, following in the badge and the favourites list', async () => {
    const user = userEvent.setup();
    render(<Shell />);
    const heart = () => document.querySelector('.detail-favorite')!;
    await user.click(screen.getByRole('button', { name: /Favoritos/ }));
    expect(listNumbers()).toEqual(['1', '4']);
    expect(heart()).toHaveClass('active');
    await user.click(heart());
    expect(heart()).not.toHaveClass('active');
    expect(listNumbers()).toEqual(['4']);
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Alpha Hymn');
    expect(within(screen.getByRole('navigation')).getByText('1').tagName).toBe('EM');
    await user.click(listItems()[0]!);
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Quiet Evening');
    await user.click(heart());
    expect(stored('favorites')).toEqual([]);
    expect(screen.getByRole('navigation').querySelector('em')).toBeNull();
    expect(screen.getByText('No hymns found.')).toBeInTheDocument();
  });

  it('presents the selected hymn alone and comes back to the same frame on Escape', async () => {
    const user = userEvent.setup();
    const add = vi.spyOn(window, 'addEventListener');
    const remove = vi.spyOn(window, 'removeEventListener');
    render(<Shell />);
    await user.type(screen.getByPlaceholderText('Search title or number...'), 'e');
    await user.click(listItems()[1]!);
    expect(add.mock.calls.filter(([t]) => t === 'keydown')).toHaveLength(0);
    await user.click(screen.getByRole('button', { name: /Projectar/ }));
    expect(frame()).toBeNull();
    expect(document.querySelector('#root, body > div')!.querySelectorAll('aside')).toHaveLength(0);
    expect(screen.getByRole('button', { name: 'Go to verse 1' })).toBeInTheDocument();
    const keyListeners = add.mock.calls.filter(([t]) => t === 'keydown');
    expect(keyListeners).toHaveLength(1);
    await user.keyboard('{Escape}');
    expect(remove.mock.calls.filter(([t]) => t === 'keydown').map(([, fn]) => fn)).toEqual([keyListeners[0]![1]]);
    expect(frame()).not.toBeNull();
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Bright Morning');
    expect(screen.getByPlaceholderText('Search title or number...')).toHaveValue('e');
  });
});
