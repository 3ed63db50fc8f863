import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { gotoApp, openApp, screenshot, storedValue, type AppSession } from './harness';

let session: AppSession;
let page: Page;

beforeAll(async () => {
  session = await openApp({ open: false });
  page = session.page;
});
afterAll(async () => {
  await session.close();
  expect(session.errors).toEqual([]);
});
beforeEach(async () => {
  // Each test starts as a first run: empty storage, fresh page.
  await gotoApp(page);
  await page.evaluate(() => window.localStorage.clear());
  await gotoApp(page);
});

const items = () => page.locator('.hymn-sidebar-list > button.hymn-sidebar-item');
const itemNumbers = () => page.locator('.hymn-sidebar-item > span').allTextContents();
const search = () => page.getByPlaceholder('Search title or number...');
const heading = () => page.getByRole('heading', { level: 1 });
const sectionButton = (name: string) => page.getByRole('navigation').getByRole('button', { name: new RegExp(name) });
const badge = () => page.locator('nav em');

describe('first start', () => {
  it('lists all 193 hymns with hymn 1 selected and shown, and the favourites badge at 2', async () => {
    await expect.poll(() => items().count()).toBe(193);
    const numbers = await itemNumbers();
    expect(numbers.slice(0, 3)).toEqual(['1', '2', '3']);
    expect(numbers.at(-1)).toBe('194');
    expect(numbers).not.toContain('79');
    expect(await page.locator('.hymn-sidebar-item.selected > span').allTextContents()).toEqual(['1']);
    expect(await heading().textContent()).toBe('O Boundless Dawning');
    expect(await page.locator('.hymn-detail-header p').textContent()).toBe('1- Louvai o Salvador');
    expect(await badge().textContent()).toBe('2');
    expect(await sectionButton('Hinos').getAttribute('class')).toBe('active');
    expect(await page.getByRole('button', { name: 'Collapse navigation sidebar' }).count()).toBe(1);
    expect(await page.locator('.shell').getAttribute('style')).toContain('grid-template-columns: 240px 260px minmax(0px, 1fr)');
    // The four values are written back at once; opening the window adds no history entry.
    expect(await storedValue(page, 'favorites')).toEqual([1, 4]);
    expect(((await storedValue(page, 'history')) as { id: number }[]).map((e) => e.id)).toEqual([1, 3, 5]);
    expect(await storedValue(page, 'searchReference')).toBe(true);
    expect(await storedValue(page, 'searchLyrics')).toBe(true);
    await screenshot(page, 'library');
  });
});

describe('search', () => {
  it.each([
    { query: '79', expected: ['179'] },
    { query: 'LOUVAI O SALVADOR', expected: ['1'] },
    { query: 'zzzz-nothing', expected: [] },
  ])('typing $query lists $expected', async ({ query, expected }) => {
    await search().click();
    await page.keyboard.type(query);
    await expect.poll(itemNumbers).toEqual(expected);
    expect(await page.locator('.hymn-sidebar-empty').count()).toBe(expected.length === 0 ? 1 : 0);
    // The reading view stays on hymn 1 even when the list leaves it out.
    expect(await heading().textContent()).toBe('O Boundless Dawning');
  });

  it('finds the 28 hymns without a reference under "Sacred" only while the reference switch is on', async () => {
    await search().click();
    await page.keyboard.type('sacred');
    await expect.poll(() => items().count()).toBe(28);
    await page.getByRole('button', { name: /Settings/ }).click();
    await page.getByRole('switch', { name: 'Pesquisar por referência' }).click();
    await page.getByRole('button', { name: 'Back to hymns' }).click();
    expect(await search().inputValue()).toBe('sacred');
    await expect.poll(() => items().count()).toBe(0);
  });
});

describe('sections', () => {
  it('shows favourites and history in catalogue order, stamping an opened hymn "Visto agora" in place', async () => {
    await sectionButton('Favoritos').click();
    await expect.poll(itemNumbers).toEqual(['1', '4']);
    expect(await page.locator('.hymn-history-time').count()).toBe(0);

    await sectionButton('Histórico').click();
    await expect.poll(itemNumbers).toEqual(['1', '3', '5']);
    expect(await page.locator('.hymn-history-time').allTextContents()).toEqual(['Visto agora', 'Visto agora', 'Visto agora']);
    await screenshot(page, 'history');

    await sectionButton('Hinos').click();
    await items().nth(9).click();
    await sectionButton('Histórico').click();
    await expect.poll(itemNumbers).toEqual(['1', '3', '5', '10']);
    expect(await page.locator('.hymn-sidebar-item.selected > span').allTextContents()).toEqual(['10']);
    expect(((await storedValue(page, 'history')) as { id: number }[]).map((e) => e.id)).toEqual([10, 1, 3, 5]);

    await items().nth(1).click();
    await expect.poll(itemNumbers).toEqual(['1', '3', '5', '10']);
    expect(((await storedValue(page, 'history')) as { id: number }[]).map((e) => e.id)).toEqual([3, 10, 1, 5]);
    expect(await sectionButton('Histórico').getAttribute('class')).toBe('active');
    expect(await sectionButton('Hinos').getAttribute('class')).toBe('');
  });

  it('toggles a favourite with the heart, following in the badge, the list and storage', async () => {
    const heart = page.locator('.detail-favorite');
    expect(await heart.getAttribute('class')).toBe('detail-favorite active');
    await sectionButton('Favoritos').click();
    await heart.click();
    expect(await heart.getAttribute('class')).toBe('detail-favorite');
    expect(await badge().textContent()).toBe('1');
    await expect.poll(itemNumbers).toEqual(['4']);
    expect(await heading().textContent()).toBe('O Boundless Dawning');
    await items().first().click();
    await heart.click();
    expect(await badge().count()).toBe(0);
    expect(await page.locator('.hymn-sidebar-empty').textContent()).toBe('No hymns found.');
    await sectionButton('Hinos').click();
    await items().nth(2).click();
    await heart.click();
    expect(await storedValue(page, 'favorites')).toEqual([3]);
    expect(await badge().textContent()).toBe('1');
  });
});

describe('settings', () => {
  it('keeps the switches across a reload, while the rest starts afresh', async () => {
    await search().click();
    await page.keyboard.type('grace');
    await page.getByRole('button', { name: /Settings/ }).click();
    expect(await page.locator('.shell').getAttribute('style')).toContain('grid-template-columns: 240px minmax(0px, 1fr)');
    expect(await page.locator('.hymn-sidebar').count()).toBe(0);
    await screenshot(page, 'settings');
    const lyricsSwitch = page.getByRole('switch', { name: 'Pesquisar em versos e coro' });
    const referenceSwitch = page.getByRole('switch', { name: 'Pesquisar por referência' });
    expect(await lyricsSwitch.getAttribute('aria-checked')).toBe('true');
    await lyricsSwitch.click();
    expect(await lyricsSwitch.getAttribute('aria-checked')).toBe('false');
    expect(await lyricsSwitch.getAttribute('class')).toBe('settings-switch');
    expect(await referenceSwitch.getAttribute('class')).toBe('settings-switch on');
    expect(await storedValue(page, 'searchLyrics')).toBe(false);

    await page.reload();
    await page.locator('.shell').waitFor();
    expect(await sectionButton('Hinos').getAttribute('class')).toBe('active');
    expect(await search().inputValue()).toBe('');
    await page.getByRole('button', { name: /Settings/ }).click();
    expect(await page.getByRole('switch', { name: 'Pesquisar em versos e coro' }).getAttribute('aria-checked')).toBe('false');
    expect(await page.getByRole('switch', { name: 'Pesquisar por referência' }).getAttribute('aria-checked')).toBe('true');
  });
});
