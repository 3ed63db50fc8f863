import type { Plugin } from 'vite';
import { validateCatalogue } from '../frontend/data/validateCatalogue';

const catalogueFile = /[\\/]catalogue\.json$/;

/**
 * Stops the build when the hymn catalogue (any module named catalogue.json) is not valid
 * JSON or not a well-formed list of hymn records, naming each faulty record and member.
 */
export function catalogueCheck(): Plugin {
  return {
    name: 'korvandiste-catalogue-check',
    enforce: 'pre',
    transform(code, id) {
      const file = id.split('?')[0];
      if (!catalogueFile.test(file)) return null;
      let document: unknown;
      try {
        document = JSON.parse(code);
      } catch (error) {
        this.error(`${file}: not valid JSON: ${(error as Error).message}`);
      }
      try {
        validateCatalogue(document);
      } catch (error) {
        this.error(`${file}: ${(error as Error).message}`);
      }
      return null;
    },
  };
}
