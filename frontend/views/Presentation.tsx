import { AnimatePresence, m } from 'framer-motion';
import { useEffect, useMemo, useRef, useState } from 'react';
import logoUrl from '../assets/logo.png';
import type { Hymn } from '../data/types';
import { ChevronLeft, ChevronRight, Minus, Plus, X } from './icons';
import { buildSlides, fallbackSlide, largerFont, slideLabel, smallerFont } from './slides';

export interface PresentationProps {
  hymn: Hymn;
  size: number;
  setSize: (size: number) => void;
  close: () => void;
}

const openFade = { duration: 0.3, ease: [0.25, 0.1, 0.35, 1] } as const;
const slideChange = { duration: 0.22, ease: [0, 0, 0.58, 1] } as const;

const previousIndex = (index: number): number => Math.max(0, index - 1);
// Never below 0, so an empty slide list keeps the index at the start.
const nextIndex = (index: number, count: number): number => Math.max(0, Math.min(count - 1, index + 1));

/** The hymn over the whole window, one verse or chorus at a time. */
export function Presentation({ hymn, size, setSize, close }: PresentationProps) {
  const slides = useMemo(() => buildSlides(hymn), [hymn]);
  const [index, setIndex] = useState(0);

  useEffect(() => setIndex(0), [hymn.id]);

  // The key listener lives as long as the view; it reads the latest callbacks from here.
  const latest = useRef({ close, count: slides.length });
  useEffect(() => {
    latest.current = { close, count: slides.length };
  });

  useEffect(() => {
    const onKeyDown = (e: KeyboardEvent) => {
      if (e.key === 'Escape') {
        e.preventDefault();
        latest.current.close();
      } else if (e.key === 'ArrowLeft') {
        e.preventDefault();
        setIndex(previousIndex);
      } else if (e.key === 'ArrowRight') {
        e.preventDefault();
        setIndex((i) => nextIndex(i, latest.current.count));
      }
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, []);

  const slide = slides[index] ?? fallbackSlide;
  const lastIndex = slides.length - 1;

  return (
    <m.div className="presentation" initial={{ opacity: 0 }} animate={{ opacity: 1 }} transition={openFade}>
      <div className="phead">
        <div className="pbrand">
          <img src={logoUrl} alt="" />
        </div>
        <div className="controls">
          <button onClick={() => setSize(smallerFont(size))}>
            <Minus />
          </button>
          <span>Aa</span>
          <button onClick={() => setSize(largerFont(size))}>
            <Plus />
          </button>
          <button onClick={close}>
            <X />
          </button>
        </div>
      </div>
      <div className="pbody">
        <AnimatePresence mode="wait">
          <m.div
            key={`${hymn.id}-${index}`}
            className={slide.type === 'chorus' ? 'lyrics presentation-chorus' : 'lyrics'}
            style={{ fontSize: `${size}px` }}
            initial={{ opacity: 0, y: 16 }}
            animate={{ opacity: 1, y: 0 }}
            exit={{ opacity: 0, y: -16 }}
            transition={slideChange}
          >
            {slide.lines.map((line, i) => (
              <p key={i}>{line}</p>
            ))}
          </m.div>
        </AnimatePresence>
      </div>
      <div className="pfoot">
        <button disabled={index <= 0} onClick={() => setIndex(previousIndex)}>
          <ChevronLeft /> Previous
        </button>
        <div className="slide-indicators">
          {slides.map((s, i) => (
            <button key={i} className={i === index ? 'current' : undefined} aria-label={slideLabel(s)} onClick={() => setIndex(i)} />
          ))}
        </div>
        <button disabled={index >= lastIndex} onClick={() => setIndex((i) => nextIndex(i, slides.length))}>
          Next <ChevronRight />
        </button>
      </div>
    </m.div>
  );
}
