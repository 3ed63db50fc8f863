// @vitest-environment jsdom
import '@testing-library/jest-dom/vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { SettingsPage } from './SettingsPage';

afterEach(cleanup);

const reference = 'Pesquisar por referência';
const lyrics = 'Pesquisar em versos e coro';

describe('SettingsPage', () => {
  it.each([
    { searchReference: true, searchLyrics: false },
    { searchReference: false, searchLyrics: true },
  ])('shows reference $searchReference and lyrics $searchLyrics, each click asking for the opposite', (values) => {
    const setSearchReference = vi.fn();
    const setSearchLyrics = vi.fn();
    render(<SettingsPage {...values} setSearchReference={setSearchReference} setSearchLyrics={setSearchLyrics} onBack={() => {}} />);
    const cases = [
      [reference, values.searchReference, setSearchReference],
      [lyrics, values.searchLyrics, setSearchLyrics],
    ] as const;
    for (const [name, on, setter] of cases) {
      const toggle = screen.getByRole('switch', { name });
      expect(toggle).toHaveAttribute('aria-checked', String(on));
      expect(toggle).toHaveAttribute('class', on ? 'settings-switch on' : 'settings-switch');
      expect(toggle.innerHTML).toBe('<span></span>');
      fireEvent.click(toggle);
      expect(setter).toHaveBeenCalledWith(!on);
    }
  });

  it('has its heading, the row texts and a back button', () => {
    const onBack = vi.fn();
    render(<SettingsPage searchReference searchLyrics setSearchReference={() => {}} setSearchLyrics={() => {}} onBack={onBack} />);
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Definições');
    expect(screen.getByText('Gestão da sua experiência de leitura do Korvandiste.').tagName).toBe('P');
    expect([...document.querySelectorAll('.settings-row small')].map((s) => s.textContent)).toEqual([
      'Inclui a referência do hino nos resultados da pesquisa.',
      'Inclui o texto dos versos e do coro nos resultados da pesquisa.',
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Back to hymns' }));
    expect(onBack).toHaveBeenCalledTimes(1);
  });
});
