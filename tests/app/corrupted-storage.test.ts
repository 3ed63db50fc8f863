// Damaged stored values in the data directory: the release app starts on them without a
// crash, falls back to the defaults, migrates what it can, and stores the result back.
import { afterEach, describe, expect, it } from 'vitest';
import {
  faultLines,
  launchApp,
  makeAppHome,
  pressKeys,
  readLocalStorage,
  releaseBinary,
  waitFor,
  waitForAppWindow,
  writeLocalStorage,
  type AppHome,
  type RunningApp,
} from './harness';
import { waitForStoredValues } from './page-input';

interface Entry {
  id: number;
  timestamp: number;
}


const cases: {
  name: string;
  stored: Record<string, string>;
  expect: (values: Record<string, string>, startedAt: number) => void;
}[] = [
  {
    name: 'text that is not JSON, and empty text, give the defaults',
    stored: { favorites: '[1,4', history: '{"id":', searchReference: '', searchLyrics: 'tru' },
    expect: (values, startedAt) => {
      expect(values.favorites).toBe('[1,4]');
      const history = JSON.parse(values.history) as Entry[];
      expect(history.map((entry) => entry.id)).toEqual([1, 3, 5]);
      for (const entry of history) expect(entry.timestamp).toBeGreaterThanOrEqual(startedAt);
      expect([values.searchReference, values.searchLyrics]).toEqual(['true', 'true']);
    },
  },
  {
    name: 'a history that is not an array becomes empty',
    stored: { history: '{"id":3,"timestamp":5}' },
    expect: (values) => expect(values.history).toBe('[]'),
  },
  {
    name: 'a history of bare ids is stamped with the start time and kept in order',
    stored: { history: '[12,7]' },
    expect: (values, startedAt) => {
      const history = JSON.parse(values.history) as Entry[];
      expect(history.map((entry) => entry.id)).toEqual([12, 7]);
      expect(history[0].timestamp).toBe(history[1].timestamp);
      expect(history[0].timestamp).toBeGreaterThanOrEqual(startedAt);
    },
  },
  {
    name: 'malformed history elements are dropped, extra members cut, duplicates kept',
    stored: { history: '[{"id":9,"timestamp":1000,"note":"x"},"9",null,[4],{"id":2},{"id":9,"timestamp":500},true]' },
    expect: (values) => expect(values.history).toBe('[{"id":9,"timestamp":1000},{"id":9,"timestamp":500}]'),
  },
];

describe('release executable on damaged stored values', () => {
  let home: AppHome;
  let app: RunningApp | undefined;

  afterEach(async () => {
    await app?.stop();
    await home?.dispose();
  });

  it.each(cases)('$name', async ({ stored, expect: check }) => {
    home = makeAppHome();
    // A first run creates the store; the damaged values go in while the app is closed.
    app = launchApp(releaseBinary, home.env);
    let window = await waitForAppWindow();
    await waitForStoredValues(home);
    await pressKeys(window, 'ctrl+q');
    expect((await app.waitForExit()).code).toBe(0);
    for (const [key, value] of Object.entries(stored)) await writeLocalStorage(home.dataDir, key, value);
    expect(await readLocalStorage(home.dataDir)).toMatchObject(stored);

    const startedAt = Date.now();
    app = launchApp(releaseBinary, home.env);
    window = await waitForAppWindow();
    // The start writes its four values back: wait until every damaged one has been replaced.
    await waitFor('the start to store its values back', async () => {
      const now = await readLocalStorage(home.dataDir);
      return Object.entries(stored).every(([key, value]) => now[key] !== value) ? true : undefined;
    });
    await pressKeys(window, 'ctrl+q');
    const exit = await app.waitForExit();
    app = undefined;
    expect(exit).toMatchObject({ code: 0, signal: null });
    expect(faultLines(exit.stderr)).toEqual([]);
    check(await readLocalStorage(home.dataDir), startedAt);
  });
});
