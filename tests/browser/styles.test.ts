import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { appUrl, gotoApp, openApp, viewport, type AppSession } from './harness';

// The look of the running app, read back as computed styles in Chromium. Each scene brings
// the app into one state with real pointer and key input, waits for transitions to end, and
// compares the computed values of a table of elements with the values the design gives.

interface Row {
  /** CSS selector of the element (the first match is read). */
  el: string;
  pseudo?: string;
  /** Property name (as in a style sheet) → expected computed value; colours as #rrggbb[aa]. */
  css: Record<string, string>;
}

interface Scene {
  name: string;
  enter?: (page: Page) => Promise<void>;
  rows: Row[];
}

function hexByte(n: number): string {
  return Math.round(n).toString(16).padStart(2, '0');
}

/** Rewrites every rgb()/rgba() in a computed value as #rrggbb, or #rrggbbaa when not opaque. */
export function hexColours(value: string): string {
  return value.replace(/rgba?\(([^)]*)\)/g, (_all, body: string) => {
    const [r, g, b, a] = body.split(',').map((part) => Number(part.trim()));
    const rgb = `#${hexByte(r!)}${hexByte(g!)}${hexByte(b!)}`;
    return a === undefined || a === 1 ? rgb : `${rgb}${hexByte(a * 255)}`;
  });
}

async function computed(page: Page, row: Row): Promise<Record<string, string> | null> {
  const values = await page.evaluate(
    ({ el, pseudo, names }) => {
      const node = document.querySelector(el);
      if (!node) return null;
      const style = getComputedStyle(node, pseudo ?? null);
      return Object.fromEntries(names.map((name) => [name, style.getPropertyValue(name)]));
    },
    { el: row.el, pseudo: row.pseudo, names: Object.keys(row.css) },
  );
  if (values === null) return null;
  return Object.fromEntries(Object.entries(values).map(([name, value]) => [name, hexColours(value)]));
}

/** Waits until no transition or animation is running. */
async function settle(page: Page): Promise<void> {
  await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running'));
}

async function openHymnNumbered(page: Page, number: number): Promise<void> {
  await page.locator('.search input').fill(String(number));
  await page.locator('.hymn-sidebar-item', { has: page.locator(`xpath=./span[text()="${number}"]`) }).click();
  await page.locator('.search input').fill('');
}

async function box(page: Page, selector: string) {
  const found = await page.locator(selector).first().boundingBox();
  if (!found) throw new Error(`no box for ${selector}`);
  return found;
}

const transparent = '#00000000';
const white = '#ffffff';

const scenes: Scene[] = [
  {
    name: 'root, frame, sidebars and reading view at start',
    rows: [
      {
        el: 'html',
        css: {
          'font-family': '"DM Sans", sans-serif',
          color: '#19363c',
          'background-color': '#e8eeed',
          'font-synthesis-weight': 'none',
          'font-synthesis-style': 'none',
          'font-size': '16px',
          'line-height': '24px',
          'user-select': 'none',
        },
      },
      { el: 'body', css: { 'margin-top': '0px', 'margin-left': '0px', 'min-width': '1000px', 'min-height': '900px' } },
      {
        el: '.shell',
        css: {
          display: 'grid',
          'min-height': '900px',
          'background-color': white,
          'overflow-x': 'hidden',
          'overflow-y': 'hidden',
          'transition-property': 'grid-template-columns',
          'transition-duration': '0.3s',
          'transition-delay': '0s',
          'transition-timing-function': 'cubic-bezier(0.22, 1, 0.36, 1)',
          cursor: 'auto',
        },
      },
      { el: 'main', css: { 'min-width': '0px', height: '900px', 'overflow-y': 'hidden' } },
      {
        el: '.content',
        css: {
          display: 'flex',
          'flex-direction': 'column',
          'padding-top': '28px',
          'padding-right': '42px',
          'padding-bottom': '32px',
          'padding-left': '42px',
          'max-width': '1250px',
          height: '900px',
          'overflow-y': 'hidden',
        },
      },
      {
        el: '.nav-sidebar',
        css: {
          display: 'flex',
          'flex-direction': 'column',
          'padding-top': '30px',
          'padding-right': '20px',
          'padding-bottom': '22px',
          'padding-left': '20px',
          'border-right': '1px solid #0b6874',
          'background-color': '#065160',
          'transition-property': 'padding',
          'transition-duration': '0.2s',
          'transition-timing-function': 'ease',
        },
      },
      {
        el: '.brand',
        css: {
          display: 'flex',
          'align-items': 'center',
          'column-gap': '12px',
          height: '60px',
          'flex-basis': '60px',
          'flex-shrink': '0',
          'padding-left': '8px',
          'padding-right': '8px',
          'padding-bottom': '10px',
          'justify-content': 'normal',
          'font-family': 'Inter',
        },
      },
      {
        el: '.brand > div',
        css: {
          'max-width': '180px',
          'overflow-x': 'hidden',
          opacity: '1',
          transform: 'matrix(1, 0, 0, 1, 0, 0)',
          'transition-property': 'max-width, opacity, transform',
          'transition-duration': '0.22s, 0.15s, 0.22s',
          'transition-delay': '0.16s, 0.3s, 0.16s',
          'transition-timing-function': 'ease, ease, ease',
        },
      },
      {
        el: '.brand b',
        css: { display: 'block', 'font-family': 'Inter', 'font-size': '20px', 'font-weight': '700', color: white },
      },
      {
        el: '.brandmark',
        css: { width: '50px', height: '50px', 'border-top-left-radius': '10px', 'background-color': '#065160', color: white },
      },
      { el: '.brandmark img', css: { width: '35px', height: '35px', 'object-fit': 'contain' } },
      { el: '.sidebar-toggle-row', css: { display: 'flex', 'justify-content': 'flex-end', height: '28px', 'margin-bottom': '12px' } },
      {
        el: '.sidebar-toggle',
        css: {
          width: '28px',
          height: '28px',
          'border-top': '1px solid #dfe8e6',
          'border-top-left-radius': '8px',
          'background-color': white,
          color: '#4c6d71',
        },
      },
      { el: '.sidebar-toggle svg', css: { width: '15px', height: '15px' } },
      { el: 'nav', css: { display: 'grid', 'row-gap': '6px' } },
      {
        el: 'nav button.active',
        css: {
          display: 'flex',
          'column-gap': '13px',
          height: '45px',
          'padding-left': '14px',
          'border-top-width': '0px',
          'border-top-left-radius': '12px',
          'background-color': '#0b6874',
          color: white,
          'text-align': 'left',
          'font-weight': '600',
          'font-size': '13px',
          cursor: 'pointer',
        },
      },
      { el: 'nav button.active svg', css: { width: '18px', height: '24px', fill: '#06516022', stroke: white } },
      { el: 'nav button:not(.active)', css: { 'background-color': transparent, color: '#b4d4d1', 'font-size': '13px' } },
      { el: 'nav button:not(.active) svg', css: { fill: 'none' } },
      {
        el: 'nav em',
        css: {
          'font-style': 'normal',
          'background-color': '#065160',
          color: white,
          'border-top-left-radius': '99px',
          'padding-top': '2px',
          'padding-left': '7px',
          'font-size': '10px',
          'font-weight': '600',
        },
      },
      { el: '.aside-bottom > button', css: { height: '45px', color: '#b4d4d1', 'background-color': transparent } },
      {
        el: '.hymn-sidebar',
        css: {
          position: 'relative',
          display: 'flex',
          'flex-direction': 'column',
          'padding-top': '0px',
          'padding-left': '0px',
          'border-right': '1px solid #e7eeec',
          'background-color': '#f7faf9',
          'overflow-x': 'hidden',
        },
      },
      {
        el: '.hymn-sidebar-resizer',
        css: {
          position: 'absolute',
          'z-index': '2',
          top: '0px',
          right: '-4px',
          width: '8px',
          height: '900px',
          'border-right': `1px solid ${transparent}`,
          'background-color': transparent,
          cursor: 'col-resize',
        },
      },
      {
        el: '.hymn-sidebar-head',
        css: {
          height: '90px',
          'padding-top': '18px',
          'padding-right': '12px',
          'padding-bottom': '12px',
          'border-bottom': '1px solid #e7eeec',
        },
      },
      {
        el: '.search',
        css: {
          'flex-grow': '1',
          'max-width': '570px',
          height: '50px',
          'column-gap': '7px',
          'padding-left': '15px',
          'padding-right': '9px',
          'border-top': '1px solid #dce6e4',
          'border-top-left-radius': '50px',
          'background-color': white,
        },
      },
      { el: '.search svg', css: { width: '13px', height: '24px', color: '#789093' } },
      {
        el: '.search input',
        css: {
          'font-size': '12px',
          'font-weight': '400',
          'font-family': '"DM Sans", sans-serif',
          color: '#234349',
          'border-top-width': '0px',
          'outline-style': 'none',
        },
      },
      { el: '.search input', pseudo: '::placeholder', css: { color: '#9aabad', opacity: '1' } },
      { el: '.hymn-sidebar-list', css: { height: '810px', 'overflow-y': 'auto' } },
      {
        el: '.hymn-sidebar-item.selected',
        css: {
          display: 'grid',
          // 29px, then the rest of the 260px panel less its 1px border and 24px padding.
          'grid-template-columns': '29px 206px',
          width: '259px',
          'min-height': '59px',
          'padding-top': '11px',
          'padding-left': '12px',
          'border-bottom': '1px solid #e7eeec',
          'background-color': '#e7f1ef',
          color: '#234349',
          'text-align': 'left',
          'transition-property': 'background',
          'transition-duration': '0.15s',
          'transition-timing-function': 'ease',
        },
      },
      { el: '.hymn-sidebar-item:not(.selected)', css: { 'background-color': transparent } },
      {
        el: '.hymn-sidebar-item > span',
        css: {
          display: 'flex',
          'justify-content': 'center',
          height: '25px',
          'padding-left': '8px',
          'border-top-left-radius': '6px',
          'background-color': '#e5f0ee',
          color: '#789699',
          'font-size': '11px',
          'font-weight': '700',
        },
      },
      { el: '.hymn-sidebar-item > div', css: { 'min-width': '0px', 'margin-left': '15px' } },
      {
        el: '.hymn-sidebar-item b',
        css: {
          display: 'block',
          'overflow-x': 'hidden',
          'text-overflow': 'ellipsis',
          'white-space': 'nowrap',
          'font-size': '13px',
          'font-weight': '600',
        },
      },
      {
        el: '.hymn-sidebar-item small',
        css: {
          display: 'block',
          'text-overflow': 'ellipsis',
          'white-space': 'nowrap',
          'margin-top': '3px',
          color: '#819799',
          'font-size': '10px',
          'font-weight': '400',
        },
      },
      {
        el: '.hymn-detail',
        css: { display: 'flex', 'flex-direction': 'column', 'flex-grow': '1', 'max-width': '860px', color: '#19363c' },
      },
      {
        el: '.hymn-detail-header',
        css: {
          display: 'flex',
          'align-items': 'flex-start',
          'justify-content': 'space-between',
          'column-gap': '14px',
          height: '90px',
          'padding-top': '0px',
          'padding-left': '42px',
          'padding-bottom': '22px',
          'border-bottom': '1px solid #e7eeec',
        },
      },
      {
        el: '.hymn-detail-header h1',
        css: {
          'margin-top': '9px',
          'margin-bottom': '5px',
          color: '#17363b',
          'font-family': 'Inter, serif',
          'font-weight': '600',
          'font-size': '32px',
          'line-height': 'normal',
        },
      },
      { el: '.hymn-detail-header p', css: { 'margin-top': '0px', color: '#789093', 'font-size': '11px' } },
      {
        // Hymn 1 is one of the default favourites.
        el: '.detail-favorite.active',
        css: {
          width: '38px',
          height: '38px',
          'border-top': '1px solid #dfe8e6',
          'border-top-left-radius': '10px',
          'background-color': '#e5f0ee',
          color: '#c46d65',
        },
      },
      { el: '.detail-favorite.active svg', css: { width: '17px', height: '17px', fill: '#c46d65', stroke: '#c46d65' } },
      {
        el: '.hymn-detail-lyrics',
        css: {
          display: 'flex',
          'flex-direction': 'column',
          'justify-content': 'safe center',
          'align-items': 'center',
          'padding-top': '28px',
          'padding-bottom': '40px',
          'overflow-y': 'auto',
          'overflow-x': 'hidden',
        },
      },
      {
        el: '.hymn-detail-lyrics p',
        css: {
          'margin-top': '0px',
          'margin-bottom': '8px',
          'font-size': '16px',
          'font-weight': '400',
          'line-height': '24px',
          'user-select': 'none',
        },
      },
      { el: '.hymn-verse + .hymn-verse', css: { 'margin-top': '30px' } },
      {
        el: '.hymn-detail-footer',
        css: {
          display: 'flex',
          'justify-content': 'space-between',
          'column-gap': '16px',
          'padding-top': '18px',
          'border-top': '1px solid #e7eeec',
        },
      },
      {
        el: '.present',
        css: {
          'column-gap': '7px',
          'padding-top': '11px',
          'padding-left': '17px',
          'border-top-left-radius': '8px',
          'background-color': '#065160',
          color: white,
          'font-size': '10px',
          'font-weight': '700',
          cursor: 'pointer',
        },
      },
      { el: '.present svg', css: { width: '14px' } },
    ],
  },
  {
    name: 'a hymn with a chorus that is not a favourite',
    enter: (page) => openHymnNumbered(page, 3),
    rows: [
      {
        el: '.hymn-chorus',
        css: { 'margin-top': '28px', 'margin-left': '10px', 'padding-left': '16px', 'border-left': '2px solid #fbb040' },
      },
      { el: '.hymn-chorus p', css: { 'font-size': '16px', 'font-weight': '700', 'margin-bottom': '8px' } },
      {
        el: '.hymn-chorus small',
        css: {
          display: 'block',
          'margin-bottom': '8px',
          color: '#fbb040',
          'font-family': '"DM Sans", sans-serif',
          'font-weight': '700',
          'font-size': '12px',
          'line-height': 'normal',
          'letter-spacing': '2px',
        },
      },
      { el: '.detail-favorite', css: { 'background-color': white, color: '#789093' } },
      { el: '.detail-favorite svg', css: { fill: 'none', stroke: '#789093' } },
    ],
  },
  {
    name: 'a list item and the resize handle under the pointer',
    enter: async (page) => {
      await page.locator('.hymn-sidebar-item').nth(1).hover();
      await settle(page);
    },
    rows: [
      { el: '.hymn-sidebar-item:nth-child(2)', css: { 'background-color': '#e7f1ef' } },
      { el: '.hymn-sidebar-item:nth-child(3)', css: { 'background-color': transparent } },
      { el: '.hymn-sidebar-resizer', css: { 'border-right-color': transparent, 'background-color': transparent } },
    ],
  },
  {
    name: 'the resize handle under the pointer',
    enter: async (page) => {
      const panel = await box(page, '.hymn-sidebar');
      await page.mouse.move(panel.x + panel.width - 2, 400);
    },
    rows: [{ el: '.hymn-sidebar-resizer', css: { 'border-right-color': '#438e91', 'background-color': '#438e9118' } }],
  },
  {
    name: 'a resize drag under way, pointer away from the handle',
    enter: async (page) => {
      const panel = await box(page, '.hymn-sidebar');
      await page.mouse.move(panel.x + panel.width - 2, 400);
      await page.mouse.down();
      await page.mouse.move(300, 500);
    },
    rows: [
      { el: '.shell.resizing-sidebar', css: { 'transition-property': 'none', cursor: 'col-resize' } },
      { el: '.present', css: { cursor: 'col-resize' } },
      { el: '.hymn-sidebar-item', css: { cursor: 'col-resize' } },
      { el: '.search input', css: { cursor: 'col-resize' } },
      { el: '.hymn-sidebar-resizer', css: { 'border-right-color': '#438e91', 'background-color': '#438e9118' } },
    ],
  },
  {
    name: 'the navigation sidebar collapsed',
    enter: async (page) => {
      await page.locator('.sidebar-toggle').click();
      await page.locator('.nav-sidebar.collapsed').waitFor();
    },
    rows: [
      {
        el: '.nav-sidebar.collapsed',
        css: { 'padding-top': '30px', 'padding-right': '12px', 'padding-bottom': '22px', 'padding-left': '12px' },
      },
      {
        el: '.collapsed .brand',
        css: { 'justify-content': 'center', 'padding-left': '0px', 'padding-right': '0px', height: '60px', 'flex-basis': '60px' },
      },
      {
        el: '.collapsed .brand > div',
        css: {
          'max-width': '0px',
          opacity: '0',
          transform: 'matrix(1, 0, 0, 1, -8, 0)',
          'transition-duration': '0.18s, 0.1s, 0.18s',
          'transition-delay': '0s, 0s, 0s',
        },
      },
      { el: '.collapsed .brandmark', css: { 'flex-grow': '0', 'flex-shrink': '0', 'flex-basis': '50px' } },
      {
        el: '.collapsed nav button.active',
        css: {
          // The 72px column less 2 × 12px padding and the 1px border.
          width: '47px',
          'justify-content': 'center',
          'column-gap': '0px',
          'padding-left': '0px',
          'padding-right': '0px',
          'font-size': '0px',
          'background-color': '#0b6874',
        },
      },
      { el: '.collapsed nav button svg', css: { width: '18px', height: '18px', 'flex-basis': '18px', 'flex-shrink': '0' } },
      { el: '.collapsed .aside-bottom > button', css: { width: '47px', 'font-size': '0px', 'padding-left': '0px' } },
      { el: '.collapsed nav em', css: { display: 'none' } },
    ],
  },
  {
    name: 'the settings page with one switch off',
    enter: async (page) => {
      await page.locator('.aside-bottom > button').click();
      await page.locator('.settings-switch').first().click();
      await page.locator('.settings-switch:not(.on)').waitFor();
    },
    rows: [
      { el: '.aside-bottom > button.active', css: { 'background-color': '#e5f0ee', color: '#065160' } },
      { el: '.aside-bottom > button.active svg', css: { fill: '#06516022', stroke: '#065160' } },
      { el: 'nav button', css: { 'background-color': transparent, color: '#b4d4d1' } },
      { el: '.settings-page', css: { 'max-width': '860px', color: '#19363c' } },
      {
        el: '.settings-header',
        css: {
          display: 'flex',
          'align-items': 'flex-start',
          'justify-content': 'space-between',
          'column-gap': '14px',
          'padding-top': '18px',
          'padding-right': '0px',
          'padding-bottom': '28px',
          'padding-left': '0px',
          'border-bottom': '1px solid #e7eeec',
        },
      },
      {
        el: '.settings-header h1',
        css: {
          'margin-top': '8px',
          'margin-bottom': '5px',
          color: '#17363b',
          'font-family': 'Inter, serif',
          'font-weight': '600',
          'font-size': '32px',
          'line-height': 'normal',
        },
      },
      { el: '.settings-header p', css: { 'margin-top': '0px', color: '#789093', 'font-size': '12px' } },
      {
        el: '.settings-back',
        css: {
          width: '38px',
          height: '38px',
          'border-top': '1px solid #dfe8e6',
          'border-top-left-radius': '10px',
          'background-color': white,
          color: '#789093',
        },
      },
      { el: '.settings-back svg', css: { width: '17px', height: '17px' } },
      { el: '.settings-list', css: { 'border-top': '1px solid #e7eeec' } },
      {
        el: '.settings-row',
        css: {
          display: 'flex',
          'align-items': 'center',
          'justify-content': 'space-between',
          'column-gap': '20px',
          'padding-top': '22px',
          'padding-bottom': '22px',
          'border-bottom': '1px solid #e7eeec',
        },
      },
      { el: '.settings-row b', css: { display: 'block', 'font-size': '13px', 'font-weight': '700' } },
      { el: '.settings-row small', css: { display: 'block', 'margin-top': '5px', color: '#819799', 'font-size': '11px' } },
      {
        el: '.settings-switch.on',
        css: {
          position: 'relative',
          width: '42px',
          height: '24px',
          'padding-top': '3px',
          'padding-left': '3px',
          'border-top-width': '0px',
          'border-top-left-radius': '99px',
          'background-color': '#0b6874',
          'transition-property': 'background',
          'transition-duration': '0.2s',
          'transition-timing-function': 'ease',
        },
      },
      {
        el: '.settings-switch.on span',
        css: {
          display: 'block',
          width: '18px',
          height: '18px',
          'border-top-left-radius': '50%',
          'background-color': white,
          'box-shadow': '#19363c33 0px 1px 3px 0px',
          transform: 'matrix(1, 0, 0, 1, 18, 0)',
          'transition-property': 'transform',
          'transition-duration': '0.2s',
        },
      },
      { el: '.settings-switch:not(.on)', css: { 'background-color': '#d6dfdd' } },
      { el: '.settings-switch:not(.on) span', css: { transform: 'none' } },
    ],
  },
  {
    name: 'an empty list',
    enter: async (page) => {
      await page.locator('.search input').click();
      await page.keyboard.type('zzzzzz');
    },
    rows: [
      { el: '.hymn-sidebar-empty', css: { 'padding-top': '20px', 'padding-left': '14px', color: '#819799', 'font-size': '11px' } },
    ],
  },
  {
    name: 'the history section',
    enter: async (page) => {
      await openHymnNumbered(page, 3);
      await page.locator('nav button').nth(2).click();
      await page.locator('.hymn-history-time').first().waitFor();
    },
    rows: [
      { el: 'nav button.active', css: { 'background-color': '#0b6874', color: white } },
      {
        el: '.hymn-history-time',
        css: {
          display: 'inline-block',
          'margin-top': '7px',
          'padding-top': '3px',
          'padding-left': '6px',
          'border-top-left-radius': '4px',
          'background-color': '#e4e8e7',
          color: '#6f7d7d',
          'font-size': '9px',
          'line-height': '9px',
        },
      },
    ],
  },
  {
    name: 'the presentation on its first slide',
    enter: async (page) => {
      await openHymnNumbered(page, 3);
      await page.locator('.present').click();
      await page.locator('.presentation').waitFor();
    },
    rows: [
      {
        el: '.presentation',
        css: {
          position: 'fixed',
          top: '0px',
          right: '0px',
          bottom: '0px',
          left: '0px',
          display: 'flex',
          'flex-direction': 'column',
          'background-color': '#064d59',
          color: white,
        },
      },
      {
        el: '.phead',
        css: { display: 'flex', 'align-items': 'center', 'justify-content': 'space-between', height: '80px', 'padding-left': '42px' },
      },
      { el: '.pbrand', css: { display: 'flex', 'column-gap': '10px', 'font-family': '"Playfair Display"', 'font-size': '18px' } },
      { el: '.pbrand img', css: { width: '23px', height: '23px', 'object-fit': 'contain' } },
      { el: '.controls', css: { display: 'flex', 'column-gap': '7px' } },
      {
        el: '.controls button',
        css: {
          width: '26px',
          height: '26px',
          'border-top': '1px solid #ffffff28',
          'border-top-left-radius': '5px',
          'background-color': '#ffffff0c',
          color: white,
        },
      },
      { el: '.controls svg', css: { width: '16px' } },
      {
        el: '.controls span',
        css: { 'font-family': '"Playfair Display"', 'font-size': '12px', 'font-weight': '400', 'padding-left': '4px' },
      },
      {
        el: '.pbody',
        css: {
          'flex-grow': '1',
          'justify-content': 'center',
          'align-items': 'center',
          'text-align': 'center',
          'padding-top': '30px',
          'padding-left': '30px',
        },
      },
      {
        el: '.lyrics',
        css: { 'font-weight': '1000', 'font-size': '38px', 'line-height': '51.3px', 'margin-top': '0px', 'border-top-width': '0px' },
      },
      { el: '.lyrics p', css: { 'margin-top': '7px', 'margin-left': '7px' } },
      {
        el: '.pfoot',
        css: { 'justify-content': 'space-between', height: '70px', 'padding-left': '42px', 'border-bottom-width': '0px' },
      },
      {
        el: '.pfoot > button:first-child',
        css: {
          opacity: '0.35',
          cursor: 'default',
          'column-gap': '8px',
          'background-color': transparent,
          color: '#bdd1cf',
          'font-size': '11px',
        },
      },
      { el: '.pfoot > button:last-child', css: { opacity: '1', cursor: 'pointer', color: '#bdd1cf' } },
      { el: '.pfoot > button svg', css: { width: '15px' } },
      { el: '.slide-indicators', css: { display: 'flex', 'column-gap': '7px' } },
      {
        el: '.slide-indicators button.current',
        css: { width: '18px', height: '5px', 'border-top-left-radius': '5px', 'background-color': white },
      },
      { el: '.slide-indicators button:not(.current)', css: { width: '5px', height: '5px', 'background-color': '#ffffff45' } },
    ],
  },
  {
    name: 'the presentation on a chorus slide',
    enter: async (page) => {
      await openHymnNumbered(page, 3);
      await page.locator('.present').click();
      await page.locator('.presentation').waitFor();
      await page.keyboard.press('ArrowRight');
      await page.locator('.lyrics.presentation-chorus').waitFor();
    },
    rows: [
      {
        el: '.lyrics.presentation-chorus',
        css: { 'margin-top': '24px', 'padding-top': '14px', 'border-top': '1px solid #ffffff2b' },
      },
      { el: '.pfoot > button:first-child', css: { opacity: '1', cursor: 'pointer' } },
    ],
  },
];

describe('style sheet in Chromium', () => {
  let session: AppSession;
  let page: Page;
  const requested: string[] = [];

  beforeAll(async () => {
    session = await openApp({ open: false });
    page = session.page;
    session.context.on('request', (request) => requested.push(request.url()));
    await gotoApp(page);
  });
  afterAll(async () => {
    await session.close();
  });

  describe.each(scenes)('$name', (scene) => {
    it('has the computed styles of the design', async () => {
      await page.setViewportSize(viewport);
      await gotoApp(page);
      if (scene.enter) await scene.enter(page);
      await settle(page);
      for (const row of scene.rows) {
        const label = `${row.el}${row.pseudo ?? ''}`;
        expect(await computed(page, row), label).toEqual(row.css);
      }
      await page.mouse.up();
    });
  });

  it.each([
    { width: 1150, side: '28px' },
    { width: 1151, side: '42px' },
    { width: 1440, side: '42px' },
  ])('gives the content $side of side padding at a $width px wide viewport', async ({ width, side }) => {
    await page.setViewportSize({ width, height: viewport.height });
    await gotoApp(page);
    const row: Row = {
      el: '.content',
      css: { 'padding-left': side, 'padding-right': side, 'padding-top': '28px', 'padding-bottom': '32px' },
    };
    expect(await computed(page, row)).toEqual(row.css);
  });

  describe('layout', () => {
    it('keeps the settings button at the foot of the navigation sidebar', async () => {
      await page.setViewportSize(viewport);
      await gotoApp(page);
      // The index document has no doctype: everything here is laid out in quirks mode.
      expect(await page.evaluate(() => document.compatMode)).toBe('BackCompat');
      const sidebar = await box(page, '.nav-sidebar');
      const settings = await box(page, '.aside-bottom > button');
      expect(settings.y + settings.height).toBeCloseTo(sidebar.y + sidebar.height - 22, 0);
    });

    it('centres each icon in the full-width buttons of a collapsed sidebar', async () => {
      await page.setViewportSize(viewport);
      await gotoApp(page);
      await page.locator('.sidebar-toggle').click();
      await settle(page);
      for (const selector of ['nav button:nth-child(1)', 'nav button:nth-child(2)', '.aside-bottom > button']) {
        const button = await box(page, selector);
        const icon = await box(page, `${selector} svg`);
        expect(icon.x + icon.width / 2, selector).toBeCloseTo(button.x + button.width / 2, 0);
        expect(icon.width, selector).toBe(18);
      }
    });

    it('keeps titles on one line and the number badge in its 29px column in the narrowest panel', async () => {
      await page.setViewportSize(viewport);
      await gotoApp(page);
      const panel = await box(page, '.hymn-sidebar');
      await page.mouse.move(panel.x + panel.width - 2, 400);
      await page.mouse.down();
      await page.mouse.move(250, 400);
      await page.mouse.up();
      await settle(page);
      const items = await page.evaluate(() =>
        [...document.querySelectorAll('.hymn-sidebar-item')].map((item) => {
          const title = item.querySelector('b')!;
          return {
            itemLeft: item.getBoundingClientRect().left,
            textLeft: item.querySelector('div')!.getBoundingClientRect().left,
            titleHeight: title.getBoundingClientRect().height,
            clipped: title.scrollWidth > title.clientWidth,
          };
        }),
      );
      expect(items).toHaveLength(193);
      // Some titles do not fit at 220px: they are cut, not wrapped.
      expect(items.some((item) => item.clipped)).toBe(true);
      for (const item of items) {
        // One line of 13px text; a hymn with an empty title has an empty, flat title.
        if (item.titleHeight > 0) expect(item.titleHeight).toBeCloseTo(19.5, 0);
        expect(item.textLeft - item.itemLeft).toBe(12 + 29 + 15);
      }
    });

    it.each([
      { hymn: 1, fits: true },
      { hymn: 78, fits: false },
    ])('places the lyrics of hymn $hymn so that every line can be reached', async ({ hymn, fits }) => {
      await page.setViewportSize(viewport);
      await gotoApp(page);
      if (hymn !== 1) await openHymnNumbered(page, hymn);
      const area = page.locator('.hymn-detail-lyrics');
      await area.evaluate((node) => node.scrollTo(0, 0));
      const geometry = await area.evaluate((node) => {
        const verses = node.querySelectorAll('.hymn-verse');
        const rect = node.getBoundingClientRect();
        return {
          scrollHeight: node.scrollHeight,
          clientHeight: node.clientHeight,
          scrollWidth: node.scrollWidth,
          clientWidth: node.clientWidth,
          gapAbove: verses[0]!.getBoundingClientRect().top - (rect.top + 28),
          gapBelow: rect.bottom - 40 - verses[verses.length - 1]!.getBoundingClientRect().bottom,
        };
      });
      expect(geometry.scrollWidth).toBe(geometry.clientWidth);
      if (fits) {
        expect(geometry.scrollHeight).toBe(geometry.clientHeight);
        expect(geometry.gapAbove).toBeGreaterThan(20);
        expect(geometry.gapAbove).toBeCloseTo(geometry.gapBelow, 0);
      } else {
        expect(geometry.scrollHeight).toBeGreaterThan(geometry.clientHeight);
        // The first verse starts right under the area's top padding, not above it.
        expect(geometry.gapAbove).toBeCloseTo(0, 0);
        await area.evaluate((node) => node.scrollTo(0, node.scrollHeight));
        const lastBottom = await area.evaluate(
          (node) => [...node.querySelectorAll('.hymn-verse')].at(-1)!.getBoundingClientRect().bottom,
        );
        const areaBottom = (await box(page, '.hymn-detail-lyrics')).y + (await box(page, '.hymn-detail-lyrics')).height;
        expect(lastBottom).toBeLessThanOrEqual(areaBottom - 40 + 0.5);
      }
    });

    it('lets no text be selected by dragging over it', async () => {
      await page.setViewportSize(viewport);
      await gotoApp(page);
      for (const selector of ['.hymn-detail-lyrics', '.hymn-sidebar-list', '.hymn-detail-header']) {
        const area = await box(page, selector);
        await page.mouse.move(area.x + 5, area.y + 5);
        await page.mouse.down();
        await page.mouse.move(area.x + area.width - 5, area.y + area.height - 5, { steps: 8 });
        await page.mouse.up();
        expect(await page.evaluate(() => String(window.getSelection())), selector).toBe('');
      }
    });
  });

  describe('type faces', () => {
    const faces = [
      { family: 'DM Sans', weight: '400', style: 'normal' },
      { family: 'DM Sans', weight: '500', style: 'normal' },
      { family: 'DM Sans', weight: '600', style: 'normal' },
      { family: 'DM Sans', weight: '700', style: 'normal' },
      { family: 'Playfair Display', weight: '600', style: 'normal' },
      { family: 'Playfair Display', weight: '600', style: 'italic' },
      { family: 'Inter', weight: '100 900', style: 'normal' },
      { family: 'Inter', weight: '100 900', style: 'italic' },
      { family: 'Roboto', weight: '100 900', style: 'normal' },
      { family: 'Roboto', weight: '100 900', style: 'italic' },
    ];

    it('declares exactly the faces of the design, each for Latin and Latin Extended, with swap', async () => {
      await page.setViewportSize(viewport);
      await gotoApp(page);
      const declared = await page.evaluate(async () => {
        await document.fonts.ready;
        return [...document.fonts].map((face) => ({
          family: face.family.replace(/^"|"$/g, ''),
          weight: face.weight,
          style: face.style,
          display: face.display,
          range: face.unicodeRange,
        }));
      });
      const expected = faces.flatMap((face) =>
        ['latin', 'latin-ext'].map((subset) => ({ ...face, display: 'swap', subset })),
      );
      // The Latin range opens with U+0000-00FF, the Latin Extended one with U+0100-02BA.
      const subsetOf = (range: string): string =>
        /^U\+0+-0*FF,/i.test(range) ? 'latin' : /^U\+0*100-0*2BA,/i.test(range) ? 'latin-ext' : range;
      const got = declared.map(({ range, ...face }) => ({ ...face, subset: subsetOf(range) }));
      const order = (a: { family: string; weight: string; style: string; subset: string }) =>
        `${a.family}|${a.weight}|${a.style}|${a.subset}`;
      expect(got.map(order).sort()).toEqual(expected.map(order).sort());
      expect(new Set(got.map((face) => face.display))).toEqual(new Set(['swap']));
    });

    it.each(faces.flatMap((face) => (face.weight === '100 900' ? ['100', '900'] : [face.weight]).map((weight) => ({ ...face, weight }))))(
      'loads $family $weight $style from the app',
      async ({ family, weight, style }) => {
        const font = `${style} ${weight} 16px "${family}"`;
        const loaded = await page.evaluate(async (fontQuery) => {
          const faces = await document.fonts.load(fontQuery);
          return { count: faces.length, statuses: faces.map((face) => face.status), check: document.fonts.check(fontQuery) };
        }, font);
        expect(loaded.count).toBeGreaterThan(0);
        expect(loaded.statuses.every((status) => status === 'loaded')).toBe(true);
        expect(loaded.check).toBe(true);
      },
    );

    it('imports the two font sheets first, from the app’s own /fonts/', async () => {
      const rules = await page.evaluate(() => {
        const sheet = [...document.styleSheets].find((s) => s.href?.includes('/assets/'))!;
        return [...sheet.cssRules].slice(0, 3).map((rule) =>
          rule instanceof CSSImportRule
            ? { href: new URL(rule.href, location.href).pathname, faces: rule.styleSheet?.cssRules.length ?? 0 }
            : { href: null, faces: 0 },
        );
      });
      expect(rules[0]!.href).toBe('/fonts/dm-sans-playfair-display.css');
      expect(rules[1]!.href).toBe('/fonts/inter-roboto.css');
      expect(rules[0]!.faces).toBe(12);
      expect(rules[1]!.faces).toBe(8);
      expect(rules[2]!.href).toBeNull();
    });

    /** A picture of a line of text drawn with the given font and extra style. */
    const shots = async (font: string, extra = ''): Promise<Buffer> => {
      await page.evaluate(
        ({ fontShorthand, more }) => {
          let probe = document.getElementById('font-probe');
          if (!probe) {
            probe = document.createElement('div');
            probe.id = 'font-probe';
            probe.textContent = 'Hallelujah, Wuyelelo!';
            document.body.append(probe);
          }
          // The font shorthand resets font-variation-settings, so the extra style comes after it.
          probe.style.cssText = `position:fixed;left:0;top:0;z-index:99;background:#fff;color:#000;padding:4px;font:${fontShorthand};${more}`;
        },
        { fontShorthand: font, more: extra },
      );
      await page.evaluate(() => document.fonts.ready);
      return page.locator('#font-probe').screenshot();
    };

    it('serves Inter with its optical size axis', async () => {
      const text = await shots('600 32px Inter', 'font-variation-settings: "opsz" 14');
      const display = await shots('600 32px Inter', 'font-variation-settings: "opsz" 32');
      expect(text.equals(display)).toBe(false);
      await page.evaluate(() => document.getElementById('font-probe')?.remove());
    });

    it('draws weight 1000 with the 700 face and no synthetic italic', async () => {
      const heavy = await shots('1000 38px "DM Sans"');
      const bold = await shots('700 38px "DM Sans"');
      const semibold = await shots('600 38px "DM Sans"');
      const italic = await shots('italic 400 38px "DM Sans"');
      const upright = await shots('400 38px "DM Sans"');
      expect(heavy.equals(bold)).toBe(true);
      expect(bold.equals(semibold)).toBe(false);
      // DM Sans is served upright only: with font synthesis off, italic text stays upright.
      expect(italic.equals(upright)).toBe(true);
      await page.evaluate(() => document.getElementById('font-probe')?.remove());
    });

    it('fetched everything from the app’s own origin', () => {
      const origin = new URL(appUrl()).origin;
      expect(requested.length).toBeGreaterThan(0);
      expect(requested.filter((url) => new URL(url).origin !== origin)).toEqual([]);
      const paths = requested.map((url) => new URL(url).pathname);
      expect(paths).toContain('/fonts/dm-sans-playfair-display.css');
      expect(paths).toContain('/fonts/inter-roboto.css');
      expect(paths.filter((path) => path.startsWith('/fonts/') && path.endsWith('.woff2')).length).toBeGreaterThan(0);
    });
  });
});
