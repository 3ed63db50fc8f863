// @vitest-environment jsdom
import '@testing-library/jest-dom/vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { HymnDetail } from './HymnDetail';
import { testHymns } from './testHymns';

afterEach(cleanup);

const byId = (id: number) => testHymns.find((h) => h.id === id)!;
const verseBlocks = () =>
  [...document.querySelectorAll('.hymn-detail-lyrics > .hymn-verse')].map((v) => ({
    lines: [...v.querySelectorAll(':scope > p')].map((p) => p.textContent),
    chorus: v.querySelector('.hymn-chorus')
      ? [...v.querySelectorAll('.hymn-chorus > *')].map((e) => `${e.tagName.toLowerCase()}:${e.textContent}`)
      : null,
  }));

describe('HymnDetail', () => {
  it.each([
    {
      name: 'three verses and a chorus: the chorus once, inside the first verse',
      id: 1,
      expected: [
        { lines: ['alpha one', 'alpha two'], chorus: ['small:Wuyelelo', 'p:chorus one', 'p:chorus two'] },
        { lines: ['beta line'], chorus: null },
        { lines: ['gamma line'], chorus: null },
      ],
    },
    { name: 'no chorus: no chorus block', id: 2, expected: [{ lines: ['morning line'], chorus: null }] },
    {
      name: 'an empty first verse still gives its block, with the chorus after it',
      id: 3,
      expected: [
        { lines: [], chorus: ['small:Wuyelelo', 'p:lone chorus'] },
        { lines: ['after empty verse'], chorus: null },
      ],
    },
    {
      name: 'one verse with a chorus',
      id: 4,
      expected: [{ lines: ['evening only verse'], chorus: ['small:Wuyelelo', 'p:evening chorus'] }],
    },
  ])('$name', ({ id, expected }) => {
    render(<HymnDetail hymn={byId(id)} favorites={[]} toggleFavorite={() => {}} present={() => {}} />);
    expect(verseBlocks()).toEqual(expected);
  });

  it('shows no chorus when there is no verse', () => {
    const hymn = { ...byId(4), verses: [] };
    render(<HymnDetail hymn={hymn} favorites={[]} toggleFavorite={() => {}} present={() => {}} />);
    expect(document.querySelector('.hymn-verse, .hymn-chorus')).toBeNull();
    expect(screen.queryByText('Wuyelelo')).toBeNull();
  });

  it('shows title and category, an empty heading for an empty title, and no hymn number', () => {
    const view = render(<HymnDetail hymn={byId(2)} favorites={[]} toggleFavorite={() => {}} present={() => {}} />);
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Bright Morning');
    expect(document.querySelector('.hymn-detail-header p')).toHaveTextContent('Sacred Songs');
    view.rerender(<HymnDetail hymn={byId(3)} favorites={[]} toggleFavorite={() => {}} present={() => {}} />);
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('');
    expect(document.querySelector('.hymn-detail-header')!.textContent).toBe('Hino 33 — Graça');
  });

  it('marks a favourite by id and reports the shown hymn to the toggle and the present button', () => {
    const toggleFavorite = vi.fn();
    const present = vi.fn();
    const view = render(<HymnDetail hymn={byId(4)} favorites={['4', 1]} toggleFavorite={toggleFavorite} present={present} />);
    const heart = document.querySelector('.hymn-detail-header > button')!;
    expect(heart.className).toBe('detail-favorite');
    view.rerender(<HymnDetail hymn={byId(4)} favorites={[1, 4]} toggleFavorite={toggleFavorite} present={present} />);
    expect(heart.className).toBe('detail-favorite active');
    fireEvent.click(heart);
    expect(toggleFavorite).toHaveBeenCalledWith(4);
    fireEvent.click(screen.getByRole('button', { name: 'Projectar' }));
    expect(present).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('button', { name: 'Projectar' }).textContent).toBe(' Projectar');
  });

  it('replaces the verse elements on a change of hymn but keeps the lyrics area', () => {
    const view = render(<HymnDetail hymn={byId(5)} favorites={[]} toggleFavorite={() => {}} present={() => {}} />);
    const area = document.querySelector('.hymn-detail-lyrics');
    const firstVerse = document.querySelector('.hymn-verse');
    const sameShape = { ...byId(5), id: 99 };
    view.rerender(<HymnDetail hymn={sameShape} favorites={[]} toggleFavorite={() => {}} present={() => {}} />);
    expect(document.querySelector('.hymn-detail-lyrics')).toBe(area);
    expect(document.querySelector('.hymn-verse')).not.toBe(firstVerse);
    expect(document.querySelector('.hymn-verse')).toHaveTextContent('river one');
  });
});
