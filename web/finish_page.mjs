// Finishes the page's folder after the link:
// - the icons, cut from the title's cottage (a shot of the title at twice the stage's
//   size), at the sizes home screens and tabs ask for, and favicon.ico;
// - the manifest and the service worker, its version the hash of this build's files;
// - a precompressed copy of each file a browser downloads beside it (NAME.br, NAME.gz),
//   for a server that sends them.
//   node web/finish_page.mjs PAGE_DIR TITLE_SHOT
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { readPng } from '../tests/web/png.mjs';
import { resample } from '../tests/web/compare.mjs';
import { encodePng } from './png_write.mjs';

const [dir, titleShot] = process.argv.slice(2);
const source = `${dirname(fileURLToPath(import.meta.url))}/page`;

// The cottage on the title, in stage units: its roof, its window and its door.
const COTTAGE = { x: 452, y: 132, size: 256 };
const ICONS = [512, 192, 180, 32];  // the manifest's, Apple's home screen, the tab's

function cutSquare(picture, { x, y, size }) {
  const scale = picture.width / 800, side = Math.round(size * scale);
  const x0 = Math.round(x * scale), y0 = Math.round(y * scale), rgba = Buffer.alloc(side * side * 4);
  for (let row = 0; row < side; row++)
    picture.rgba.copy(rgba, row * side * 4, ((y0 + row) * picture.width + x0) * 4,
                      ((y0 + row) * picture.width + x0 + side) * 4);
  return { width: side, height: side, rgba };
}

// An .ico that holds one PNG (every browser reads those).
function icoOf(png, size) {
  const head = Buffer.alloc(22);
  head.writeUInt16LE(1, 2);  // an icon
  head.writeUInt16LE(1, 4);  // one image
  head.set([size, size, 0, 0], 6);
  head.writeUInt16LE(1, 10);  // planes
  head.writeUInt16LE(32, 12);  // bits a pixel
  head.writeUInt32LE(png.length, 14);
  head.writeUInt32LE(22, 18);
  return Buffer.concat([head, png]);
}

const cottage = cutSquare(readPng(titleShot), COTTAGE);
for (const size of ICONS) {
  const png = encodePng(resample(cottage, size, size));
  writeFileSync(`${dir}/icon-${size}.png`, png);
  if (size === 32) writeFileSync(`${dir}/favicon.ico`, icoOf(png, size));
}
copyFileSync(`${source}/manifest.webmanifest`, `${dir}/manifest.webmanifest`);

// What the worker keeps; its version changes with any of them.
const KEPT = ['./', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest', 'favicon.ico',
              ...ICONS.map((s) => `icon-${s}.png`)];
const hash = createHash('sha256');
for (const name of KEPT) hash.update(readFileSync(`${dir}/${name === './' ? 'index.html' : name}`));
const worker = readFileSync(`${source}/sw.js`, 'utf8')
  .replace("'VERSION'", `'${hash.digest('hex').slice(0, 16)}'`)
  .replace('FILES_LIST', JSON.stringify(KEPT));
writeFileSync(`${dir}/sw.js`, worker);

for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest', 'sw.js']) {
  const bytes = readFileSync(`${dir}/${name}`);
  writeFileSync(`${dir}/${name}.gz`, gzipSync(bytes, { level: 9 }));
  writeFileSync(`${dir}/${name}.br`, brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
