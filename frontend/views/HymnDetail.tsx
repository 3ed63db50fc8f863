import type { Hymn } from '../data/types';
import type { FavoriteList } from '../state/types';
import { Heart, Play } from './icons';

export interface HymnDetailProps {
  hymn: Hymn;
  favorites: FavoriteList;
  toggleFavorite: (id: number) => void;
  present: () => void;
}

/** The reading view: title, category, favourite toggle, verses with the chorus after the first, and the present button. */
export function HymnDetail({ hymn, favorites, toggleFavorite, present }: HymnDetailProps) {
  const favorite = favorites.includes(hymn.id);
  return (
    <article className="hymn-detail">
      <header className="hymn-detail-header">
        <div>
          <h1>{hymn.title}</h1>
          <p>{hymn.category}</p>
        </div>
        <button className={favorite ? 'detail-favorite active' : 'detail-favorite'} onClick={() => toggleFavorite(hymn.id)}>
          <Heart />
        </button>
      </header>
      <div className="hymn-detail-lyrics">
        {hymn.verses.map((lines, i) => (
          <div className="hymn-verse" key={`${hymn.id}-verse-${i}`}>
            {lines.map((line, j) => (
              <p key={`${hymn.id}-${i}-${j}`}>{line}</p>
            ))}
            {i === 0 && hymn.chorus.length > 0 && (
              <div className="hymn-chorus">
                <small>Wuyelelo</small>
                {hymn.chorus.map((line, k) => (
                  <p key={`${hymn.id}-chorus-${k}`}>{line}</p>
                ))}
              </div>
            )}
          </div>
        ))}
      </div>
      <footer className="hymn-detail-footer">
        <button className="present" onClick={present}>
          <Play /> Projectar
        </button>
      </footer>
    </article>
  );
}
