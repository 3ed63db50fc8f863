// The content's side padding follows the real window's width: narrow below 1151 px.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { windowGeometry, xdotool } from './harness';
import { pageSettles, startDrivenApp, type DrivenApp } from './page-input';

describe('window width and the narrow layout', () => {
  let app: DrivenApp;
  let menubar: number;

  beforeAll(async () => {
    app = await startDrivenApp();
    const size = await app.driver.execute<[number, number]>('return [innerWidth, innerHeight];');
    menubar = (await windowGeometry(app.window)).height - size[1];
  });
  afterAll(async () => {
    await app?.close();
  });

  it.each([
    [1080, 28], // the narrowest the window gets
    [1100, 28],
    [1150, 28],
    [1151, 42],
    [1440, 42],
  ])('at %i px wide the content has %i px on each side', async (width, padding) => {
    await xdotool('windowsize', '--sync', app.window, String(width), String(800 + menubar));
    expect(await pageSettles(app.driver, 'return [innerWidth, innerHeight];', [width, 800])).toEqual([width, 800]);
    const sides = await pageSettles(
      app.driver,
      `const style = getComputedStyle(document.querySelector('.content'));
       return [style.paddingLeft, style.paddingRight, style.paddingTop, style.paddingBottom];`,
      [`${padding}px`, `${padding}px`, '28px', '32px'],
    );
    expect(sides).toEqual([`${padding}px`, `${padding}px`, '28px', '32px']);
  });
});
