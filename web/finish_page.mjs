// Finishes the page's folder after the link:
// - the wasm's size in the page, for the loading card's bar;
// - the icons, cut from the title's cottage (a shot of the title at twice the stage's
//   size), at the sizes home screens and tabs ask for, and favicon.ico;
// - the manifest and the sound's worklet;
// - then the build's version and the compressed copies (stamp_page.mjs).
//   node web/finish_page.mjs PAGE_DIR TITLE_SHOT
import { copyFileSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { readPng } from '../tests/web/png.mjs';
import { resample } from '../tests/web/compare.mjs';
import { encodePng } from './png_write.mjs';
import { ICONS, stampPage } from './stamp_page.mjs';

const [dir, titleShot] = process.argv.slice(2);
const source = `${dirname(fileURLToPath(import.meta.url))}/page`;

// The cottage on the title, in stage units: its roof, its window and its door.
const COTTAGE = { x: 452, y: 132, size: 256 };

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

// The loading card's bar counts the wasm's bytes against its size.
const page = readFileSync(`${dir}/index.html`, 'utf8');
writeFileSync(`${dir}/index.html`, page.replace("'WASM_BYTES'", String(statSync(`${dir}/index.wasm`).size)));

const cottage = cutSquare(readPng(titleShot), COTTAGE);
for (const size of ICONS) {
  const png = encodePng(resample(cottage, size, size));
  writeFileSync(`${dir}/icon-${size}.png`, png);
  if (size === 32) writeFileSync(`${dir}/favicon.ico`, icoOf(png, size));
}
for (const name of ['manifest.webmanifest', 'sound_worklet.js']) copyFileSync(`${source}/${name}`, `${dir}/${name}`);

stampPage(dir);
