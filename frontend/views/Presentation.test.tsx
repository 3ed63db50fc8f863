// @vitest-environment jsdom
import '@testing-library/jest-dom/vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { domAnimation, LazyMotion, MotionGlobalConfig } from 'framer-motion';
import { useState } from 'react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import type { Hymn } from '../data/types';
import { Presentation } from './Presentation';
import { testHymns } from './testHymns';

const [threeVersesWithChorus, oneVerse, , oneVerseWithChorus] = testHymns as [Hymn, Hymn, Hymn, Hymn];

beforeAll(() => {
  MotionGlobalConfig.skipAnimations = true;
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function Harness({ hymn, initialSize = 38, close = () => {} }: { hymn: Hymn; initialSize?: number; close?: () => void }) {
  const [size, setSize] = useState(initialSize);
  return (
    <LazyMotion features={domAnimation} strict>
      <Presentation hymn={hymn} size={size} setSize={setSize} close={close} />
    </LazyMotion>
  );
}

function pressKey(key: string, modifiers: KeyboardEventInit = {}): KeyboardEvent {
  const event = new KeyboardEvent('keydown', { key, cancelable: true, bubbles: true, ...modifiers });
  act(() => {
    window.dispatchEvent(event);
  });
  return event;
}

const indicators = () => screen.getAllByRole('button', { name: /^Go to / });
const currentIndicator = () => indicators().find((b) => b.classList.contains('current'));
const lyrics = () => document.querySelector('.pbody .lyrics');

describe('Presentation', () => {
  it('labels one indicator per slide and marks the current one', () => {
    render(<Harness hymn={threeVersesWithChorus} />);
    expect(indicators().map((b) => b.getAttribute('aria-label'))).toEqual([
      'Go to verse 1',
      'Go to chorus after verse 1',
      'Go to verse 2',
      'Go to chorus after verse 2',
      'Go to verse 3',
    ]);
    expect(indicators().map((b) => b.getAttribute('class'))).toEqual(['current', null, null, null, null]);
    expect([...lyrics()!.querySelectorAll('p')].map((p) => p.textContent)).toEqual(['alpha one', 'alpha two']);
  });

  it('walks the slides with the keys and shows the chorus with its own class', async () => {
    render(<Harness hymn={threeVersesWithChorus} />);
    pressKey('ArrowRight');
    await waitFor(() => expect(lyrics()).toHaveTextContent('chorus onechorus two'));
    expect(lyrics()).toHaveClass('lyrics', 'presentation-chorus');
    expect(currentIndicator()).toHaveAccessibleName('Go to chorus after verse 1');
    pressKey('ArrowRight');
    await waitFor(() => expect(lyrics()).toHaveTextContent('beta line'));
    expect(lyrics()!.className).toBe('lyrics');
    pressKey('ArrowLeft');
    await waitFor(() => expect(currentIndicator()).toHaveAccessibleName('Go to chorus after verse 1'));
  });

  it.each([
    { name: 'Escape', key: 'Escape', modifiers: {} },
    { name: 'ArrowLeft on the first slide', key: 'ArrowLeft', modifiers: {} },
    { name: 'ArrowRight', key: 'ArrowRight', modifiers: {} },
    { name: 'ArrowLeft with Shift and Control', key: 'ArrowLeft', modifiers: { shiftKey: true, ctrlKey: true } },
    { name: 'Escape with Alt', key: 'Escape', modifiers: { altKey: true } },
  ])('prevents the default action of $name', ({ key, modifiers }) => {
    render(<Harness hymn={threeVersesWithChorus} />);
    expect(pressKey(key, modifiers).defaultPrevented).toBe(true);
  });

  it.each(['Enter', ' ', 'ArrowUp', 'ArrowDown', 'Tab', 'a', 'PageDown', 'Home'])('leaves the key %j alone', (key) => {
    const close = vi.fn();
    render(<Harness hymn={threeVersesWithChorus} close={close} />);
    expect(pressKey(key).defaultPrevented).toBe(false);
    expect(close).not.toHaveBeenCalled();
    expect(currentIndicator()).toHaveAccessibleName('Go to verse 1');
  });

  it('closes on Escape whatever the modifiers', () => {
    const close = vi.fn();
    render(<Harness hymn={threeVersesWithChorus} close={close} />);
    pressKey('Escape', { metaKey: true });
    expect(close).toHaveBeenCalledTimes(1);
  });

  it('stops at both ends, still preventing the keys, with the buttons disabled there', async () => {
    render(<Harness hymn={threeVersesWithChorus} />);
    const previous = screen.getByRole('button', { name: 'Previous' });
    const next = screen.getByRole('button', { name: 'Next' });
    expect(previous).toBeDisabled();
    expect(next).toBeEnabled();
    expect(pressKey('ArrowLeft').defaultPrevented).toBe(true);
    expect(currentIndicator()).toHaveAccessibleName('Go to verse 1');

    fireEvent.click(indicators()[4]!);
    await waitFor(() => expect(lyrics()).toHaveTextContent('gamma line'));
    expect(next).toBeDisabled();
    expect(previous).toBeEnabled();
    expect(pressKey('ArrowRight').defaultPrevented).toBe(true);
    expect(currentIndicator()).toHaveAccessibleName('Go to verse 3');
  });

  it.each([
    ['a single verse', oneVerse],
    ['a single verse with a chorus', oneVerseWithChorus],
  ])('disables both moves for %s', (_, hymn) => {
    render(<Harness hymn={hymn} />);
    expect(indicators()).toHaveLength(1);
    expect(screen.getByRole('button', { name: 'Previous' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Next' })).toBeDisabled();
  });

  it('steps the font size by 4 px between 26 and 88 px without replacing the slide', () => {
    render(<Harness hymn={threeVersesWithChorus} />);
    const [minus, plus] = screen.getAllByRole('button').filter((b) => b.closest('.controls'));
    const container = lyrics();
    expect(container).toHaveStyle({ fontSize: '38px' });
    const sizes: string[] = [];
    for (let i = 0; i < 14; i++) {
      fireEvent.click(plus!);
      sizes.push((lyrics() as HTMLElement).style.fontSize);
    }
    expect(sizes.slice(11)).toEqual(['86px', '88px', '88px']);
    for (let i = 0; i < 20; i++) fireEvent.click(minus!);
    expect(lyrics()).toHaveStyle({ fontSize: '26px' });
    expect(lyrics()).toBe(container);
  });

  it('starts again at the first slide when the hymn changes', async () => {
    const view = render(<Harness hymn={threeVersesWithChorus} />);
    pressKey('ArrowRight');
    pressKey('ArrowRight');
    await waitFor(() => expect(currentIndicator()).toHaveAccessibleName('Go to verse 2'));
    view.rerender(<Harness hymn={testHymns[4]!} />);
    await waitFor(() => expect(lyrics()).toHaveTextContent('river one'));
    expect(currentIndicator()).toHaveAccessibleName('Go to verse 1');
  });

  it('adds one key listener while shown and removes that same listener when it goes away', () => {
    const add = vi.spyOn(window, 'addEventListener');
    const remove = vi.spyOn(window, 'removeEventListener');
    const view = render(<Harness hymn={threeVersesWithChorus} />);
    const added = add.mock.calls.filter(([type]) => type === 'keydown');
    expect(added).toHaveLength(1);
    expect(remove.mock.calls.filter(([type]) => type === 'keydown')).toHaveLength(0);
    view.unmount();
    expect(remove.mock.calls.filter(([type]) => type === 'keydown').map(([, fn]) => fn)).toEqual([added[0]![1]]);
  });
});
