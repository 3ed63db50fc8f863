// A first start with an empty data directory, as the user sees it in the real window.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { catalogue } from './catalogue';
import { startDrivenApp, waitForScript, type DrivenApp } from './page-input';

describe('first start with an empty data directory', () => {
  let app: DrivenApp;

  beforeAll(async () => {
    app = await startDrivenApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  const listedHymns = `return [...document.querySelectorAll('.hymn-sidebar-item')].map((item) => ({
    number: item.querySelector('span').textContent,
    title: item.querySelector('b').textContent,
    selected: item.classList.contains('selected'),
    seen: item.querySelector('.hymn-history-time')?.textContent ?? null,
  }));`;

  it('lists every hymn in catalogue order with hymn 1 marked and shown, favourites badge 2', async () => {
    const page = await app.driver.execute<{ active: string[]; badge: string | null; title: string }>(`return {
      active: [...document.querySelectorAll('.nav-sidebar .active')].map((b) => b.textContent.trim()),
      badge: document.querySelector('.nav-sidebar nav em')?.textContent ?? null,
      title: document.querySelector('.hymn-detail h1').textContent,
    };`);
    expect(page).toEqual({ active: ['Hinos'], badge: '2', title: catalogue[0].title });
    const items = await app.driver.execute<{ number: string; title: string; selected: boolean; seen: null }[]>(listedHymns);
    expect(items).toEqual(
      catalogue.map((record, index) => ({ number: String(record.id), title: record.title, selected: index === 0, seen: null })),
    );
  });

  it('shows hymns 1, 3 and 5 in the history section, each seen just now', async () => {
    await app.click('.nav-sidebar nav button', 2); // "Histórico", with the real pointer
    await waitForScript(app.driver, 'the history section', "return document.querySelector('.nav-sidebar .active')?.textContent.trim() === 'Histórico';");
    const items = await app.driver.execute<{ number: string; seen: string | null; selected: boolean }[]>(listedHymns);
    expect(items.map(({ number, seen, selected }) => ({ number, seen, selected }))).toEqual([
      { number: '1', seen: 'Visto agora', selected: true },
      { number: '3', seen: 'Visto agora', selected: false },
      { number: '5', seen: 'Visto agora', selected: false },
    ]);
  });

  it('has stored the defaults: favourites 1 and 4, history 1, 3, 5 stamped alike, both switches on', async () => {
    const stored = await app.driver.execute<Record<string, string | null>>(`return Object.fromEntries(
      ['favorites', 'history', 'searchReference', 'searchLyrics'].map((key) => [key, localStorage.getItem(key)]));`);
    expect(stored.favorites).toBe('[1,4]');
    expect(stored.searchReference).toBe('true');
    expect(stored.searchLyrics).toBe('true');
    const history = JSON.parse(stored.history!) as { id: number; timestamp: number }[];
    expect(history.map((entry) => Object.keys(entry))).toEqual([['id', 'timestamp'], ['id', 'timestamp'], ['id', 'timestamp']]);
    expect(history.map((entry) => entry.id)).toEqual([1, 3, 5]);
    expect(new Set(history.map((entry) => entry.timestamp)).size).toBe(1);
  });
});
