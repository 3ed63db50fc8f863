// @vitest-environment jsdom
import '@testing-library/jest-dom/vitest';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { domAnimation, LazyMotion } from 'framer-motion';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Section } from '../state/types';
import { NavSidebar } from './NavSidebar';

afterEach(cleanup);

function renderNav(section: Section, navCollapsed = false, favoritesCount = 2) {
  const setSection = vi.fn();
  const toggleNavCollapsed = vi.fn();
  render(
    <LazyMotion features={domAnimation} strict>
      <NavSidebar
        section={section}
        setSection={setSection}
        navCollapsed={navCollapsed}
        toggleNavCollapsed={toggleNavCollapsed}
        favoritesCount={favoritesCount}
      />
    </LazyMotion>,
  );
  return { setSection, toggleNavCollapsed };
}

const allButtonClasses = () =>
  [...document.querySelectorAll('nav > button, .aside-bottom > button')].map((b) => b.getAttribute('class'));

describe('NavSidebar', () => {
  it.each<[Section, (string | null)[]]>([
    ['library', ['active', '', '', '']],
    ['favorites', ['', 'active', '', '']],
    ['history', ['', '', 'active', '']],
    ['settings', ['', '', '', 'active']],
  ])('marks exactly one button active in the %s section', (section, classes) => {
    renderNav(section);
    expect(allButtonClasses()).toEqual(classes);
  });

  it('lists the sections with their labels, the badge on favourites, and the settings button', () => {
    renderNav('library', false, 3);
    const nav = screen.getByRole('navigation');
    expect(within(nav).getAllByRole('button').map((b) => b.textContent)).toEqual([' Hinos', ' Favoritos3', ' Histórico']);
    expect(nav.querySelector('em')!.parentElement).toHaveTextContent('Favoritos');
    expect(screen.getByRole('button', { name: 'Settings' }).textContent).toBe(' Settings');
    expect(document.querySelector('.brand b')).toHaveTextContent('Korvandiste');
    expect(document.querySelector('.brandmark img')).toHaveAttribute('alt', '');
  });

  it('leaves the badge out when there are no favourites', () => {
    renderNav('library', false, 0);
    expect(screen.getByRole('navigation').querySelector('em')).toBeNull();
  });

  it.each([
    [false, 'nav-sidebar', 'Collapse navigation sidebar'],
    [true, 'nav-sidebar collapsed', 'Expand navigation sidebar'],
  ])('collapsed %s: class %s, toggle %s, labels still in the markup', (collapsed, asideClass, toggleName) => {
    const { toggleNavCollapsed } = renderNav('library', collapsed);
    expect(document.querySelector('aside')).toHaveAttribute('class', asideClass);
    fireEvent.click(screen.getByRole('button', { name: toggleName }));
    expect(toggleNavCollapsed).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('navigation').textContent).toBe(' Hinos Favoritos2 Histórico');
  });

  it('reports the clicked section, also the one already current', () => {
    const { setSection } = renderNav('favorites');
    fireEvent.click(screen.getByRole('button', { name: /Favoritos/ }));
    fireEvent.click(screen.getByRole('button', { name: /Histórico/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Settings' }));
    expect(setSection.mock.calls).toEqual([['favorites'], ['history'], ['settings']]);
  });
});
