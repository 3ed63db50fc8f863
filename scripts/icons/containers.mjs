// Writers for the two icon containers of the bundle. Both hold PNG files as they are.

/** Width and height from a PNG's IHDR chunk, plus its bit depth and colour type. */
export function pngHeader(png) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (png.length < 33 || !png.subarray(0, 8).equals(signature) || png.toString('latin1', 12, 16) !== 'IHDR') {
    throw new Error('not a PNG file');
  }
  return {
    width: png.readUInt32BE(16),
    height: png.readUInt32BE(20),
    bitDepth: png.readUInt8(24),
    colourType: png.readUInt8(25),
  };
}

/**
 * An Apple icon file: the 'icns' magic and the total length, then one entry per image:
 * a four-character type, the entry's length (header included), the PNG bytes.
 * All lengths are big-endian. `entries` is a list of `{ type, png }`.
 */
export function icnsFile(entries) {
  const parts = entries.map(({ type, png }) => {
    if (!/^[ -~]{4}$/.test(type)) throw new Error(`bad icns type ${JSON.stringify(type)}`);
    const head = Buffer.alloc(8);
    head.write(type, 0, 'latin1');
    head.writeUInt32BE(8 + png.length, 4);
    return Buffer.concat([head, png]);
  });
  const body = Buffer.concat(parts);
  const head = Buffer.alloc(8);
  head.write('icns', 0, 'latin1');
  head.writeUInt32BE(8 + body.length, 4);
  return Buffer.concat([head, body]);
}

/**
 * A Windows icon file with PNG-compressed images: a 6-byte header (reserved 0, type 1,
 * count), one 16-byte directory entry per image, then the images. Little-endian; a side
 * of 256 is written as 0 in the one-byte width and height fields.
 */
export function icoFile(pngs) {
  const header = Buffer.alloc(6);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2);
  header.writeUInt16LE(pngs.length, 4);
  const directory = Buffer.alloc(16 * pngs.length);
  let offset = header.length + directory.length;
  pngs.forEach((png, i) => {
    const { width, height } = pngHeader(png);
    if (width > 256 || height > 256) throw new Error(`ico images are at most 256 px, got ${width}×${height}`);
    const at = 16 * i;
    directory.writeUInt8(width % 256, at);
    directory.writeUInt8(height % 256, at + 1);
    directory.writeUInt8(0, at + 2); // no palette
    directory.writeUInt8(0, at + 3);
    directory.writeUInt16LE(1, at + 4); // colour planes
    directory.writeUInt16LE(32, at + 6); // bits per pixel
    directory.writeUInt32LE(png.length, at + 8);
    directory.writeUInt32LE(offset, at + 12);
    offset += png.length;
  });
  return Buffer.concat([header, directory, ...pngs]);
}
