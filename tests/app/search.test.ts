// The search field of the hymn list, typed into with real keys, and the Edit menu's shortcuts
// reaching it.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { pressKeys, setClipboard } from './harness';
import { catalogue } from './catalogue';
import { pageSettles, startDrivenApp, typeText, waitForScript, type DrivenApp } from './page-input';

const field = 'document.querySelector(\'.search input\')';
const listed = "return [...document.querySelectorAll('.hymn-sidebar-item > span')].map((s) => Number(s.textContent));";

describe('search field', () => {
  let app: DrivenApp;

  beforeAll(async () => {
    app = await startDrivenApp();
    await app.click('.search input');
    await waitForScript(app.driver, 'the search field to take the focus', `return document.activeElement === ${field};`);
  });
  afterAll(async () => {
    await app?.close();
  });

  /** Empties the field with real keys: select all, then delete. */
  async function clearField(): Promise<void> {
    await pressKeys(app.window, 'ctrl+a', 'BackSpace');
    await pageSettles(app.driver, `return ${field}.value;`, '');
  }

  it.each<[string, number[]]>([
    ['79', [179]], // no hymn 79; the number test is a substring test
    ['SACRED', catalogue.filter((r) => r.reference === '').map((r) => r.id)], // "Sacred Songs", any case
    ['qqzzxx', []],
    ['', catalogue.map((r) => r.id)],
  ])('typing %j filters the list', async (typed, ids) => {
    await clearField();
    if (typed) await typeText(app.window, typed);
    expect(await pageSettles(app.driver, `return ${field}.value;`, typed)).toBe(typed);
    expect(await pageSettles(app.driver, listed, ids)).toEqual(ids);
    const empty = await app.driver.execute<string | null>(
      "return document.querySelector('.hymn-sidebar-empty')?.textContent ?? null;",
    );
    expect(empty).toBe(ids.length === 0 ? 'No hymns found.' : null);
  });

  it('Ctrl+A selects the whole text, and typing then replaces it', async () => {
    await clearField();
    await typeText(app.window, 'grace');
    await pageSettles(app.driver, `return ${field}.value;`, 'grace');
    await pressKeys(app.window, 'ctrl+a');
    const selection = await pageSettles(app.driver, `return [${field}.selectionStart, ${field}.selectionEnd];`, [0, 5]);
    expect(selection).toEqual([0, 5]);
    await typeText(app.window, '179');
    expect(await pageSettles(app.driver, `return ${field}.value;`, '179')).toBe('179');
    expect(await pageSettles(app.driver, listed, [179])).toEqual([179]);
  });

  it('Ctrl+V pastes the clipboard once, replacing a selection, and the list follows', async () => {
    await clearField();
    await typeText(app.window, 'zz');
    await setClipboard('79');
    await pressKeys(app.window, 'ctrl+a', 'ctrl+v');
    expect(await pageSettles(app.driver, `return ${field}.value;`, '79')).toBe('79');
    expect(await pageSettles(app.driver, listed, [179])).toEqual([179]);
  });
});
