import type { Plugin } from 'vite';

/**
 * Rewrites the built index document into its minimal three-line form: the module script,
 * the style sheet, and the root element, each on a line of its own. No doctype and no
 * head or body elements: the web view supplies those.
 */
export function minimalIndexDocument(): Plugin {
  return {
    name: 'korvandiste-minimal-index',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(html) {
        const scripts = [...html.matchAll(/<script\b[^>]*\bsrc="([^"]+)"[^>]*><\/script>/g)].map((m) => m[1]);
        const sheets = [...html.matchAll(/<link\b[^>]*\brel="stylesheet"[^>]*\bhref="([^"]+)"[^>]*>/g)].map((m) => m[1]);
        if (scripts.length !== 1) {
          throw new Error(`index document: expected one module script, found ${scripts.length}`);
        }
        if (!/<div id="root"><\/div>/.test(html)) {
          throw new Error('index document: the root element is missing');
        }
        const lines = [`<script type="module" crossorigin src="${scripts[0]}"></script>`];
        for (const href of sheets) lines.push(`<link rel="stylesheet" crossorigin href="${href}">`);
        lines.push('<div id="root"></div>');
        return lines.join('\n') + '\n';
      },
    },
  };
}
