import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { gotoApp, openApp, screenshot, type AppSession } from './harness';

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
  await gotoApp(page);
});

const search = () => page.getByPlaceholder('Search title or number...');
const indicatorLabels = () => page.locator('.slide-indicators > button').evaluateAll((bs) => bs.map((b) => b.getAttribute('aria-label')));
const currentLabel = () => page.locator('.slide-indicators > button.current').getAttribute('aria-label');
const previous = () => page.getByRole('button', { name: 'Previous' });
const next = () => page.getByRole('button', { name: 'Next' });
const controls = () => page.locator('.controls > button');
/** The lines of the slide containers on screen (more than one only while one leaves). */
const shownSlides = () =>
  page.locator('.pbody > .lyrics').evaluateAll((ls) => ls.map((l) => [...l.querySelectorAll('p')].map((p) => p.textContent)));
const lyricsSize = () => page.locator('.pbody > .lyrics').first().evaluate((l) => (l as HTMLElement).style.fontSize);

/** Opens hymn `number` from the library list and starts presenting it. */
async function present(number: string): Promise<void> {
  await search().click();
  await page.keyboard.type(number);
  await page.locator('.hymn-sidebar-item', { has: page.locator(`span:text-is("${number}")`) }).click();
  await page.getByRole('button', { name: /Projectar/ }).click();
  await page.locator('.presentation').waitFor();
  await settleSlide();
}

/** A slide change takes .22s to leave and .22s to enter. */
const settleSlide = () => page.waitForTimeout(600);

/** The own lines of each verse block of the reading view. */
function verseLines(): Promise<string[][]> {
  return page
    .locator('.hymn-verse')
    .evaluateAll((rows) => rows.map((r) => [...r.querySelectorAll(':scope > p')].map((p) => p.textContent ?? '')));
}

describe('presentation', () => {
  it('replaces the frame with the slides of a hymn of three verses and a chorus', async () => {
    await search().click();
    await page.keyboard.type('3');
    await page.locator('.hymn-sidebar-item', { has: page.locator('span:text-is("3")') }).click();
    const verses = await verseLines();
    const chorus = await page.locator('.hymn-chorus > p').allTextContents();
    await page.getByRole('button', { name: /Projectar/ }).click();
    await page.locator('.presentation').waitFor();
    expect(await page.locator('.shell, aside').count()).toBe(0);
    expect(await indicatorLabels()).toEqual([
      'Go to verse 1',
      'Go to chorus after verse 1',
      'Go to verse 2',
      'Go to chorus after verse 2',
      'Go to verse 3',
    ]);
    await settleSlide();
    await screenshot(page, 'presentation-verse');
    const seen: { lines: string[][]; chorus: boolean }[] = [];
    for (let i = 0; i < 5; i++) {
      const container = page.locator('.pbody > .lyrics');
      seen.push({ lines: await shownSlides(), chorus: (await container.getAttribute('class')) === 'lyrics presentation-chorus' });
      if (i === 1) await screenshot(page, 'presentation-chorus');
      await page.keyboard.press('ArrowRight');
      await settleSlide();
    }
    expect(seen).toEqual([
      { lines: [verses[0]], chorus: false },
      { lines: [chorus], chorus: true },
      { lines: [verses[1]], chorus: false },
      { lines: [chorus], chorus: true },
      { lines: [verses[2]], chorus: false },
    ]);
  });

  it('disables the moves at the ends, where the arrow keys change nothing', async () => {
    await present('3');
    expect(await previous().isDisabled()).toBe(true);
    expect(await next().isEnabled()).toBe(true);
    await page.keyboard.press('ArrowLeft');
    expect(await currentLabel()).toBe('Go to verse 1');
    await page.getByRole('button', { name: 'Go to verse 3' }).click();
    await settleSlide();
    expect(await next().isDisabled()).toBe(true);
    await page.keyboard.press('ArrowRight');
    expect(await currentLabel()).toBe('Go to verse 3');
    await previous().click();
    await settleSlide();
    expect(await currentLabel()).toBe('Go to chorus after verse 2');
  });

  it('disables both moves for a hymn of one slide', async () => {
    await present('5');
    expect(await indicatorLabels()).toEqual(['Go to verse 1']);
    expect(await previous().isDisabled()).toBe(true);
    expect(await next().isDisabled()).toBe(true);
  });

  it('prevents the default action of its keys only, whatever the modifiers', async () => {
    await present('3');
    const defaultPrevented = (key: string, modifiers: string[] = []) =>
      page.evaluate(
        ([k, mods]) => {
          const e = new KeyboardEvent('keydown', {
            key: k as string,
            cancelable: true,
            bubbles: true,
            shiftKey: (mods as string[]).includes('shift'),
            ctrlKey: (mods as string[]).includes('ctrl'),
          });
          document.body.dispatchEvent(e);
          return e.defaultPrevented;
        },
        [key, modifiers] as const,
      );
    expect(await defaultPrevented('ArrowLeft')).toBe(true); // at the first slide
    expect(await defaultPrevented('ArrowRight', ['shift', 'ctrl'])).toBe(true);
    expect(await defaultPrevented('ArrowDown')).toBe(false);
    expect(await defaultPrevented(' ')).toBe(false);
    expect(await defaultPrevented('Enter')).toBe(false);
    expect(await defaultPrevented('Escape')).toBe(true);
    expect(await page.locator('.presentation').count()).toBe(0);
  });

  it('walks the largest hymn, 21 slides with an empty verse, one slide per key press', async () => {
    await present('78');
    expect(await page.locator('.slide-indicators > button').count()).toBe(21);
    await screenshot(page, 'presentation-many-slides');
    for (let i = 0; i < 25; i++) await page.keyboard.press('ArrowRight');
    await settleSlide();
    expect(await currentLabel()).toBe('Go to verse 11');
    expect(await next().isDisabled()).toBe(true);
  });

  it('draws only the latest slide after several quick moves, never the ones passed over', async () => {
    await present('3');
    await page.evaluate(() => {
      const drawn: string[] = [];
      (window as unknown as { drawnSlides: string[] }).drawnSlides = drawn;
      const body = document.querySelector('.pbody')!;
      new MutationObserver((records) => {
        for (const r of records)
          for (const n of r.addedNodes) if (n instanceof HTMLElement && n.classList.contains('lyrics')) drawn.push(n.textContent ?? '');
      }).observe(body, { childList: true });
    });
    const slideText = async (label: string) => {
      await page.getByRole('button', { name: label }).click();
      await settleSlide();
      return (await page.locator('.pbody > .lyrics').textContent()) ?? '';
    };
    const third = await slideText('Go to verse 2');
    const first = await slideText('Go to verse 1');
    await page.evaluate(() => ((window as unknown as { drawnSlides: string[] }).drawnSlides.length = 0));
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(60);
    // The first slide is still leaving while the index has already moved on twice.
    expect(await shownSlides()).toHaveLength(1);
    expect(await page.locator('.pbody > .lyrics').textContent()).toBe(first);
    await settleSlide();
    expect(await page.evaluate(() => (window as unknown as { drawnSlides: string[] }).drawnSlides)).toEqual([third]);
    expect(await currentLabel()).toBe('Go to verse 2');
  });

  it('steps the font between 26 and 88 px and keeps it across closing and reopening', async () => {
    await present('1');
    const [minus, plus, close] = [controls().nth(0), controls().nth(1), controls().nth(2)];
    expect(await lyricsSize()).toBe('38px');
    const sizes: string[] = [];
    for (let i = 0; i < 14; i++) {
      await plus.click();
      sizes.push(await lyricsSize());
    }
    expect(sizes.slice(10)).toEqual(['82px', '86px', '88px', '88px']);
    for (let i = 0; i < 18; i++) await minus.click();
    expect(await lyricsSize()).toBe('26px');
    // A size change keeps the same container: nothing leaves or enters.
    expect(await shownSlides()).toHaveLength(1);
    await plus.click();
    await page.keyboard.press('ArrowRight');
    await settleSlide();
    await close.click();
    expect(await page.locator('.presentation').count()).toBe(0);
    expect(await page.getByRole('heading', { level: 1 }).textContent()).toBe('O Boundless Dawning');
    await page.getByRole('button', { name: /Projectar/ }).click();
    await settleSlide();
    expect(await lyricsSize()).toBe('30px');
    expect(await currentLabel()).toBe('Go to verse 1');
  });

  it('returns on Escape with the selection, search and sidebar state kept', async () => {
    await page.getByRole('button', { name: 'Collapse navigation sidebar' }).click();
    await present('42');
    await page.keyboard.press('Escape');
    await page.locator('.shell').waitFor();
    expect(await page.locator('.hymn-sidebar-item.selected > span').allTextContents()).toEqual(['42']);
    expect(await search().inputValue()).toBe('42');
    expect(await page.locator('aside.nav-sidebar').getAttribute('class')).toBe('nav-sidebar collapsed');
    const history = JSON.parse((await page.evaluate(() => localStorage.getItem('history'))) ?? '[]') as { id: number }[];
    expect(history[0]!.id).toBe(42);
  });
});
