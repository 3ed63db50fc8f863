// Benchmark probe. The benchmark build of the host injects it as a user script; the
// benchmark's loopback server puts it in front of the page for Chromium. It reports, as short
// text messages:
//   "first-paint <items>"    the first frame after the hymn list holds all its items (or, on a
//                            page without the app's root element, the first frame at all)
//   "key-repaint <ms> <n>"   from a key press in the search field to the next frame after the
//                            field's input was handled; n is the number of listed hymns then
//   "search-ready"           after F8: the search field is focused and empty
//   "session-done <slides>"  after F9: a scripted reading session ran to its end
// The app receives them through the "korvandisteBench" script message handler; Chromium through
// a POST to /__bench on the serving origin.
(() => {
  'use strict';
  const expectedItems = 193;
  const itemSelector = '.hymn-sidebar-item';
  const searchSelector = '.hymn-sidebar-head input';

  const handlers = window.webkit && window.webkit.messageHandlers;
  const post = (text) => {
    if (handlers && handlers.korvandisteBench) handlers.korvandisteBench.postMessage(text);
    else fetch('/__bench', { method: 'POST', body: text, keepalive: true });
  };
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const itemCount = () => document.querySelectorAll(itemSelector).length;

  const watchFirstPaint = () => {
    if (!document.getElementById('root')) {
      requestAnimationFrame(() => post('first-paint 0'));
      return;
    }
    let observer = null;
    const check = () => {
      const count = itemCount();
      if (count < expectedItems) return false;
      if (observer) observer.disconnect();
      requestAnimationFrame(() => post('first-paint ' + count));
      return true;
    };
    if (!check()) {
      observer = new MutationObserver(check);
      observer.observe(document.documentElement, { childList: true, subtree: true });
    }
  };
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', watchFirstPaint, { once: true });
  } else {
    watchFirstPaint();
  }

  // Key press to repaint: the time of the key-down in the search field, then the first frame
  // after its input event (the list is rendered by then).
  let keyDownAt = null;
  window.addEventListener(
    'keydown',
    (event) => {
      if (event.target instanceof Element && event.target.matches(searchSelector)) {
        keyDownAt = performance.now();
      }
    },
    true,
  );
  window.addEventListener('input', (event) => {
    if (keyDownAt === null || !(event.target instanceof Element)) return;
    if (!event.target.matches(searchSelector)) return;
    const start = keyDownAt;
    keyDownAt = null;
    requestAnimationFrame(() => post('key-repaint ' + (performance.now() - start).toFixed(3) + ' ' + itemCount()));
  });

  const setQuery = (input, text) => {
    const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
    setValue.call(input, text);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const pressKey = (key) => window.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));

  // A reading session: a search typed letter by letter, ten hymns opened from the list, one
  // presentation through all its slides and back.
  const session = async () => {
    const input = document.querySelector(searchSelector);
    const query = 'senhor';
    for (let i = 1; i <= query.length; i++) {
      setQuery(input, query.slice(0, i));
      await nextFrame();
    }
    setQuery(input, '');
    await nextFrame();
    for (let i = 0; i < 10; i++) {
      const items = document.querySelectorAll(itemSelector);
      items[(i * 19) % items.length].click();
      await sleep(60);
    }
    const present = document.querySelector('.hymn-detail-footer .present');
    present.click();
    await sleep(500);
    const slides = document.querySelectorAll('.slide-indicators button').length;
    for (let i = 1; i < slides; i++) {
      pressKey('ArrowRight');
      await sleep(550);
    }
    pressKey('Escape');
    await sleep(400);
    post('session-done ' + slides);
  };

  let sessionRunning = false;
  window.addEventListener('keydown', (event) => {
    if (event.key === 'F8') {
      const input = document.querySelector(searchSelector);
      if (!input) return;
      input.focus();
      setQuery(input, '');
      requestAnimationFrame(() => post('search-ready'));
    } else if (event.key === 'F9' && !sessionRunning) {
      sessionRunning = true;
      session().catch((error) => post('session-failed ' + String(error)));
    }
  });
})();
