// Presenting a hymn in the real window: opened with "Projectar", moved with the arrow keys and
// the slide indicators, closed with Escape.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { pressKeys } from './harness';
import { hymn, lines } from './catalogue';
import { pageSettles, startDrivenApp, waitForScript, type DrivenApp } from './page-input';

// Hymn 3: three verses and a chorus, so five slides, the chorus after verses 1 and 2.
const presented = hymn(3);
const verses = presented.verses.map(lines);
const chorus = lines(presented.chorus);
const slides = [verses[0], chorus, verses[1], chorus, verses[2]];

/** The slide on screen once its transition has settled: indicator, kind and lines. */
const shownSlide = `
  const containers = document.querySelectorAll('.pbody .lyrics');
  const indicators = [...document.querySelectorAll('.slide-indicators button')];
  return {
    current: indicators.findIndex((b) => b.classList.contains('current')),
    containers: containers.length,
    chorus: containers[0]?.classList.contains('presentation-chorus') ?? null,
    lines: containers.length === 1 ? [...containers[0].querySelectorAll('p')].map((p) => p.textContent) : null,
    opacity: containers.length === 1 ? getComputedStyle(containers[0]).opacity : null,
  };`;
const expectedSlide = (index: number) => ({
  current: index,
  containers: 1,
  chorus: index % 2 === 1,
  lines: slides[index],
  opacity: '1',
});

describe('presentation', () => {
  let app: DrivenApp;

  beforeAll(async () => {
    app = await startDrivenApp();
    await app.click('.hymn-sidebar-item', 2); // hymn 3
    await waitForScript(app.driver, 'hymn 3 to be shown', `return document.querySelector('.hymn-detail h1')?.textContent === ${JSON.stringify(presented.title)};`);
    await app.click('.present');
    await waitForScript(app.driver, 'the presentation', "return !!document.querySelector('.presentation') && !document.querySelector('.shell');");
  });
  afterAll(async () => {
    await app?.close();
  });

  it('opens on the first of five slides, labelled by verse and chorus', async () => {
    expect(await pageSettles(app.driver, shownSlide, expectedSlide(0))).toEqual(expectedSlide(0));
    const labels = await app.driver.execute<string[]>(
      "return [...document.querySelectorAll('.slide-indicators button')].map((b) => b.getAttribute('aria-label'));",
    );
    expect(labels).toEqual([
      'Go to verse 1',
      'Go to chorus after verse 1',
      'Go to verse 2',
      'Go to chorus after verse 2',
      'Go to verse 3',
    ]);
  });

  it('moves with the arrow keys and stops at both ends', async () => {
    const steps: [string, number][] = [
      ['Left', 0], // already first
      ['Right', 1],
      ['Right', 2],
      ['Right', 3],
      ['Right', 4],
      ['Right', 4], // already last
      ['Left', 3],
    ];
    for (const [key, index] of steps) {
      await pressKeys(app.window, key);
      expect(await pageSettles(app.driver, shownSlide, expectedSlide(index)), `after ${key}`).toEqual(expectedSlide(index));
    }
  });

  it('goes to the slide of the indicator clicked', async () => {
    for (const index of [0, 4, 1]) {
      await app.click('.slide-indicators button', index);
      expect(await pageSettles(app.driver, shownSlide, expectedSlide(index))).toEqual(expectedSlide(index));
    }
  });

  it('closes on Escape with the hymn still selected and shown', async () => {
    await pressKeys(app.window, 'Escape');
    await waitForScript(app.driver, 'the frame to return', "return !!document.querySelector('.shell') && !document.querySelector('.presentation');");
    const frame = await app.driver.execute<{ title: string; selected: string[] }>(`return {
      title: document.querySelector('.hymn-detail h1').textContent,
      selected: [...document.querySelectorAll('.hymn-sidebar-item.selected > span')].map((s) => s.textContent),
    };`);
    expect(frame).toEqual({ title: presented.title, selected: ['3'] });
  });
});
