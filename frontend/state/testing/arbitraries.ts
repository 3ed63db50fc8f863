import fc from 'fast-check';

/** Any UTF-16 code unit, lone surrogate halves included. */
export const codeUnit = fc.integer({ min: 0, max: 0xffff }).map((unit) => String.fromCharCode(unit));

/** Text as a storage or a text field may hold it: any code units, or printable characters, or JSON-looking debris. */
export const anyText = fc.oneof(
  fc.string({ unit: codeUnit, maxLength: 40 }),
  fc.string({ unit: 'grapheme', maxLength: 40 }),
  fc.string({ unit: fc.constantFrom('[', ']', '{', '}', '"', ',', ':', '1', 'e', '-', 'null', 'true', ' '), maxLength: 30 }),
);

/**
 * A JSON number literal with the value JSON.parse gives it. Besides ordinary doubles this
 * covers literals that parse to ±Infinity, to −0 or to 0, and integers beyond 2^53.
 */
export const jsonNumber: fc.Arbitrary<{ text: string; value: number }> = fc
  .oneof(
    fc.integer({ min: -3, max: 200 }).map(String),
    fc.double({ noNaN: true, noDefaultInfinity: true }).map((n) => JSON.stringify(n)),
    fc.constantFrom('1e400', '-1e400', '1e-400', '-0', '123456789012345678901234567890', '9007199254740993', '1.5', '0.0'),
  )
  .map((text) => ({ text, value: JSON.parse(text) as number }));

/** A JSON string literal, its content drawn from any code units (JSON.stringify escapes lone surrogates). */
const jsonStringText = fc.oneof(
  fc.string({ unit: codeUnit, maxLength: 12 }),
  fc.constantFrom('__proto__', 'constructor', 'id', 'timestamp', 'toString', ''),
).map((s) => JSON.stringify(s));

/**
 * Valid JSON text of any shape: nested arrays and objects, `null`, booleans, strings,
 * extreme numbers and keys such as `__proto__`, written with or without blanks.
 */
export const jsonText: fc.Arbitrary<string> = fc.letrec<{ value: string }>((tie) => ({
  value: fc.oneof(
    { depthSize: 'small', withCrossShrink: true },
    fc.constantFrom('null', 'true', 'false'),
    jsonNumber.map((n) => n.text),
    jsonStringText,
    fc.array(tie('value'), { maxLength: 5 }).map((items) => `[${items.join(',')}]`),
    fc
      .array(fc.tuple(jsonStringText, tie('value')), { maxLength: 5 })
      .map((members) => `{${members.map(([key, value]) => `${key}:${value}`).join(', ')}}`),
  ),
})).value;
