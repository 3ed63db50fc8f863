// Views that come and go (the presentation, the settings page, the list panel and reading view
// they replace) must leave nothing behind: after many cycles and a full garbage collection the
// page holds as many DOM nodes and event listeners as before. A listener, timer or global list
// that keeps one element of a removed view keeps its whole detached tree alive with it.
//
// Elements are never held from here between cycles (no element handles): a handle of the test
// would keep its tree alive in the same way.
import type { CDPSession, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { gotoApp, openApp, type AppSession } from './harness';

let session: AppSession;
let page: Page;
let cdp: CDPSession;

beforeAll(async () => {
  session = await openApp({ open: false });
  page = session.page;
  cdp = await session.context.newCDPSession(page);
  await cdp.send('Performance.enable');
});
afterAll(async () => {
  await session.close();
  expect(session.errors).toEqual([]);
});

/** Live DOM nodes (attached or not) and event listeners, after a full collection. */
async function retained(): Promise<{ nodes: number; listeners: number }> {
  await page.waitForTimeout(700); // transitions end and release their elements
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('HeapProfiler.collectGarbage');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const value = (name: string) => metrics.find((m) => m.name === name)!.value;
  return { nodes: value('Nodes'), listeners: value('JSEventListeners') };
}

const item = (index: number) => page.locator('.hymn-sidebar-item').nth(index);

const cycles: [string, (cycle: number) => Promise<void>][] = [
  [
    'a presentation opened on another hymn, stepped through and closed with Escape',
    async (cycle) => {
      await item(cycle % 12).click();
      await page.locator('.present').click();
      await page.locator('.presentation').waitFor();
      for (let k = 0; k <= cycle % 3; k++) await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Escape');
      await page.locator('.shell').waitFor();
    },
  ],
  [
    'the settings page visited and left by its back button',
    async () => {
      await page.locator('.aside-bottom button').click();
      await page.locator('.settings-page').waitFor();
      await page.locator('.settings-back').click();
      await page.locator('.hymn-sidebar').waitFor();
    },
  ],
  [
    'the navigation sidebar collapsed and expanded',
    async () => {
      await page.locator('.sidebar-toggle').click();
      await page.locator('.nav-sidebar.collapsed').waitFor();
      await page.locator('.sidebar-toggle').click();
      await page.locator('.nav-sidebar:not(.collapsed)').waitFor();
    },
  ],
  [
    'a search typed and cleared',
    async (cycle) => {
      await page.locator('.search input').fill(['grace', '12', 'qqzz'][cycle % 3]!);
      await page.locator('.search input').fill('');
    },
  ],
];

describe('nodes and listeners retained after views come and go', () => {
  it.each(cycles)('%s, 20 times', async (_, cycle) => {
    await gotoApp(page);
    for (let c = 0; c < 3; c++) await cycle(c); // first use
    await item(0).click(); // the same hymn shown at both readings
    const before = await retained();
    for (let c = 3; c < 23; c++) await cycle(c);
    await item(0).click();
    const after = await retained();
    expect(after.listeners, 'event listeners').toBe(before.listeners);
    // One kept presentation is some 50 nodes, one kept list panel some 1,600: twenty of either
    // are far above the few text nodes a collection may leave for later.
    expect(after.nodes - before.nodes, `nodes (${before.nodes} before)`).toBeLessThan(50);
  });
});
