// The icon set's per-glyph modules carry no type declarations of their own; each exports
// one icon component as its default.
declare module 'lucide-react/dist/esm/icons/*' {
  import type { LucideIcon } from 'lucide-react';
  const icon: LucideIcon;
  export default icon;
}
