// The list panel's width, dragged with the real pointer by its resize handle.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import {
  movePointer,
  pageSettles,
  pressPointer,
  reachablePoint,
  releasePointer,
  startDrivenApp,
  toScreen,
  type DrivenApp,
} from './page-input';

const panelWidth = "return document.querySelector('.hymn-sidebar').getBoundingClientRect().width;";
const resizing = "return document.querySelector('.shell').classList.contains('resizing-sidebar');";

describe('resizing the hymn list panel', () => {
  let app: DrivenApp;
  let pageWidth: number;
  let rowY: number; // a height on the page where every column is under the pointer

  beforeAll(async () => {
    app = await startDrivenApp();
    pageWidth = await app.driver.execute<number>('return innerWidth;');
  });
  afterAll(async () => {
    await app?.close();
  });

  const to = (pageX: number) => movePointer(toScreen(app.origin, { x: pageX, y: rowY }));

  /** Presses the real pointer on the handle: the drag is under way. */
  async function grabHandle(): Promise<void> {
    const handle = await reachablePoint(app.driver, '.hymn-sidebar-resizer');
    rowY = handle.y;
    await movePointer(toScreen(app.origin, handle));
    await pressPointer();
    expect(await pageSettles(app.driver, resizing, true)).toBe(true);
  }

  beforeEach(async () => {
    // Each case starts from a 260 px panel: drag the handle back to it.
    if ((await app.driver.execute<number>(panelWidth)) !== 260) {
      await grabHandle();
      await to(500);
      await releasePointer();
    }
    expect(await pageSettles(app.driver, panelWidth, 260)).toBe(260);
  });

  it('follows the pointer within 220 px and 80 % of the window, also over the other columns', async () => {
    await grabHandle();
    const cases = [
      { pointerX: 600, width: 360 },
      { pointerX: 100, width: 220 }, // over the navigation column: held at the lower bound
      { pointerX: 300, width: 220 }, // 300 − 240 = 60: still the lower bound
      { pointerX: 1000, width: 760 }, // over the reading view
      { pointerX: pageWidth - 10, width: 0.8 * pageWidth }, // held at 80 % of the window
      { pointerX: 800, width: 560 },
    ];
    for (const { pointerX, width } of cases) {
      await to(pointerX);
      expect(await pageSettles(app.driver, panelWidth, width), `pointer at x ${pointerX}`).toBe(width);
    }
    await releasePointer();
  });

  it.each([
    ['the navigation column', 150, 220],
    ['the reading view', 900, 660],
  ])('ends on a release over %s; later moves leave the width alone', async (_, releaseX, width) => {
    await grabHandle();
    await to(releaseX);
    expect(await pageSettles(app.driver, panelWidth, width)).toBe(width);
    await releasePointer();
    expect(await pageSettles(app.driver, resizing, false)).toBe(false);
    await to(700);
    await to(720);
    expect(await app.driver.execute<number>(panelWidth)).toBe(width);
    expect(await app.driver.execute<boolean>(resizing)).toBe(false);
  });
});
