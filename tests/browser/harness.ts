import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { inject } from 'vitest';

export const viewport = { width: 1440, height: 900 } as const;

const chromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

/** The address of the built front end, served by the suite's global setup. */
export function appUrl(): string {
  return inject('baseUrl');
}

export interface AppSession {
  context: BrowserContext;
  page: Page;
  /** Uncaught errors and console errors of the page, in order. */
  errors: string[];
  /** Closes the browser and removes its profile. */
  close(): Promise<void>;
}

/**
 * Launches Debian's Chromium with a fresh profile (so storage starts empty) and a
 * 1440 x 900 viewport, and opens the app. Call `page.reload()` to restart the app on
 * the same storage.
 */
export async function openApp(options: { open?: boolean } = {}): Promise<AppSession> {
  const profile = mkdtempSync(join(tmpdir(), 'korvandiste-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: chromiumFlags,
    viewport,
    deviceScaleFactor: 1,
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  if (options.open !== false) await gotoApp(page);
  return {
    context,
    page,
    errors,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/** Loads the app and waits until the frame or the presentation is drawn. */
export async function gotoApp(page: Page): Promise<void> {
  await page.goto(appUrl());
  await page.locator('#root > *').first().waitFor();
}

/** Reads one key of the page's localStorage as parsed JSON (null when missing). */
export async function storedValue(page: Page, key: string): Promise<unknown> {
  const text = await page.evaluate((k) => window.localStorage.getItem(k), key);
  return text === null ? null : (JSON.parse(text) as unknown);
}

/** Writes raw text under a key before the app reads it; reload afterwards. */
export async function storeRaw(page: Page, key: string, text: string): Promise<void> {
  await page.evaluate(([k, v]) => window.localStorage.setItem(k!, v!), [key, text]);
}

/** Saves a full-page screenshot under test-results/screenshots/<name>.png. */
export async function screenshot(page: Page, name: string): Promise<string> {
  const path = join(process.cwd(), 'test-results', 'screenshots', `${name}.png`);
  await page.screenshot({ path });
  return path;
}
