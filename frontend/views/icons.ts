// The thirteen glyphs the views show, each imported from its own module so that the
// bundle carries only these and not the whole icon set.
export { default as ArrowLeft } from 'lucide-react/dist/esm/icons/arrow-left';
export { default as ChevronLeft } from 'lucide-react/dist/esm/icons/chevron-left';
export { default as ChevronRight } from 'lucide-react/dist/esm/icons/chevron-right';
export { default as Clock3 } from 'lucide-react/dist/esm/icons/clock-3';
export { default as Heart } from 'lucide-react/dist/esm/icons/heart';
export { default as Library } from 'lucide-react/dist/esm/icons/library';
export { default as Minus } from 'lucide-react/dist/esm/icons/minus';
export { default as PanelLeftClose } from 'lucide-react/dist/esm/icons/panel-left-close';
export { default as Play } from 'lucide-react/dist/esm/icons/play';
export { default as Plus } from 'lucide-react/dist/esm/icons/plus';
export { default as Search } from 'lucide-react/dist/esm/icons/search';
export { default as Settings } from 'lucide-react/dist/esm/icons/settings';
export { default as X } from 'lucide-react/dist/esm/icons/x';
