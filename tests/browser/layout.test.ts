import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { gotoApp, openApp, screenshot, viewport, type AppSession } from './harness';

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

const frameStyle = () => page.locator('.shell').getAttribute('style');
const frameClass = () => page.locator('.shell').getAttribute('class');
const panelBox = async () => (await page.locator('.hymn-sidebar').boundingBox())!;

/** Column transitions run .3s; geometry is read once they have settled. */
const settle = () => page.waitForTimeout(450);

async function collapse(): Promise<void> {
  await page.getByRole('button', { name: 'Collapse navigation sidebar' }).click();
  await settle();
}

/**
 * Presses on the resizer (its left half: the panel clips the half that sticks out) and moves through `xs`, returning the template after each move. */
async function dragThrough(xs: number[], release = true): Promise<string[]> {
  const handle = (await page.getByRole('separator', { name: 'Resize hymn sidebar' }).boundingBox())!;
  await page.mouse.move(handle.x + 2, handle.y + handle.height / 2);
  await page.mouse.down();
  const templates: string[] = [];
  for (const x of xs) {
    await page.mouse.move(x, 400, { steps: 4 });
    templates.push((await frameStyle()) ?? '');
  }
  if (release) await page.mouse.up();
  return templates;
}

describe('resizing the hymn list panel', () => {
  it.each([
    { name: 'expanded, inside the bounds', collapsed: false, x: 700, width: 460 },
    { name: 'expanded, far left', collapsed: false, x: 30, width: 220 },
    { name: 'expanded, far right', collapsed: false, x: 1430, width: 0.8 * viewport.width },
    { name: 'collapsed, inside the bounds', collapsed: true, x: 700, width: 460 },
    { name: 'collapsed, far left', collapsed: true, x: 30, width: 220 },
    { name: 'collapsed, far right', collapsed: true, x: 1430, width: 0.8 * viewport.width },
  ])('$name gives a $width px panel', async ({ collapsed, x, width }) => {
    if (collapsed) await collapse();
    const nav = collapsed ? 72 : 240;
    const [during] = await dragThrough([x]);
    expect(during).toContain(`grid-template-columns: ${nav}px ${width}px minmax(0px, 1fr)`);
    const box = await panelBox();
    expect(box.x).toBeCloseTo(nav, 0);
    expect(box.width).toBeCloseTo(width, 0);
    expect(await frameClass()).toBe('shell');
  });

  it('keeps the panel edge 168 px left of the pointer while collapsed', async () => {
    await collapse();
    for (const x of [600, 800, 1000]) {
      await dragThrough([x], false);
      const box = await panelBox();
      expect(box.x + box.width).toBeCloseTo(x - 168, 0);
      await page.mouse.up();
    }
  });

  it('resizes over the other columns and ends at the first release anywhere', async () => {
    const handle = (await page.getByRole('separator', { name: 'Resize hymn sidebar' }).boundingBox())!;
    await page.mouse.move(handle.x + 2, 300);
    await page.mouse.down();
    expect(await frameClass()).toBe('shell resizing-sidebar');
    // The press alone leaves the width as it was.
    expect(await frameStyle()).toContain('240px 260px minmax(0px, 1fr)');
    await page.mouse.move(900, 500, { steps: 5 }); // over the reading view
    expect(await frameStyle()).toContain('240px 660px minmax(0px, 1fr)');
    await page.mouse.move(480, 300, { steps: 5 }); // back over the list itself
    expect(await frameStyle()).toContain('240px 240px minmax(0px, 1fr)');
    await screenshot(page, 'resizing');
    await page.mouse.up();
    expect(await frameClass()).toBe('shell');
    await page.mouse.move(1200, 300, { steps: 5 });
    expect(await frameStyle()).toContain('240px 240px minmax(0px, 1fr)');
  });

  it('starts a drag with the secondary button as well', async () => {
    const handle = (await page.getByRole('separator', { name: 'Resize hymn sidebar' }).boundingBox())!;
    await page.mouse.move(handle.x + 2, 300);
    await page.mouse.down({ button: 'right' });
    await page.mouse.move(640, 300, { steps: 3 });
    await page.mouse.up({ button: 'right' });
    expect(await frameStyle()).toContain('240px 400px minmax(0px, 1fr)');
  });
});

describe('collapsing the navigation sidebar', () => {
  it('narrows the first track, relabels the toggle and keeps every button and label in place', async () => {
    await collapse();
    const aside = page.locator('aside.nav-sidebar');
    expect(await aside.getAttribute('class')).toBe('nav-sidebar collapsed');
    expect(await frameStyle()).toContain('72px 260px minmax(0px, 1fr)');
    expect((await aside.boundingBox())!.width).toBeCloseTo(72, 0);
    expect(await page.locator('nav button').allTextContents()).toEqual([' Hinos', ' Favoritos2', ' Histórico']);
    await screenshot(page, 'collapsed');
    await page.getByRole('navigation').getByRole('button', { name: /Histórico/ }).click();
    expect(await page.locator('nav button.active').textContent()).toBe(' Histórico');
    await page.getByRole('button', { name: 'Expand navigation sidebar' }).click();
    await settle();
    expect(await aside.getAttribute('class')).toBe('nav-sidebar');
    expect(await frameStyle()).toContain('240px 260px minmax(0px, 1fr)');
  });

  it('turns the toggle icon to 180° when collapsed, and a fresh toggle turns from 0° to its target', async () => {
    const angle = () =>
      page.locator('.sidebar-toggle > span').evaluate((el) => {
        const m = new DOMMatrix(getComputedStyle(el).transform);
        return Math.round((Math.atan2(m.b, m.a) * 180) / Math.PI);
      });
    expect(await angle()).toBe(0);
    await collapse();
    await page.waitForTimeout(200);
    expect(Math.abs(await angle())).toBe(180);

    // Coming back from a presentation with the sidebar collapsed creates the toggle anew:
    // sample its angle on every frame from the moment it appears.
    await page.getByRole('button', { name: /Projectar/ }).click();
    await page.evaluate(() => {
      const samples: number[] = [];
      (window as unknown as { toggleAngles: number[] }).toggleAngles = samples;
      const started = performance.now();
      const sample = () => {
        const span = document.querySelector('.sidebar-toggle > span');
        if (span) {
          const m = new DOMMatrix(getComputedStyle(span).transform);
          samples.push(Math.abs(Math.round((Math.atan2(m.b, m.a) * 180) / Math.PI)));
        }
        if (performance.now() - started < 3000) requestAnimationFrame(sample);
      };
      requestAnimationFrame(sample);
    });
    await page.keyboard.press('Escape');
    await page.locator('.sidebar-toggle').waitFor();
    await page.waitForTimeout(900);
    const samples = await page.evaluate(() => (window as unknown as { toggleAngles: number[] }).toggleAngles);
    // Frames may be dropped on a busy machine: ask only that it starts near upright, passes
    // through angles in between and ends at 180°.
    expect(samples[0]).toBeLessThan(90);
    expect(samples.some((a) => a > samples[0]! && a < 180)).toBe(true);
    expect(samples.at(-1)).toBe(180);
  });
});
