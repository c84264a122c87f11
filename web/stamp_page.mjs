// Stamps a finished page folder as one build: its version (a hash of the files the
// service worker keeps, the page's own version left out of it) goes into the page and
// the worker, and a brotli and a gzip copy go beside each file a browser downloads (made
// again only for a file newer than its copies).
//   node web/stamp_page.mjs PAGE_DIR
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

export const ICONS = [512, 192, 180, 32];  // the manifest's, Apple's home screen, the tab's

// What the worker keeps; its version changes with any of them.
const KEPT = ['./', 'index.js', 'index.wasm', 'index.data', 'sound_worklet.js', 'manifest.webmanifest',
              'favicon.ico', ...ICONS.map((s) => `icon-${s}.png`)];
const COMPRESSED = ['index.html', 'index.js', 'index.wasm', 'index.data', 'sound_worklet.js',
                    'manifest.webmanifest', 'sw.js'];
const BUILD = /(<meta name="plumvale-build" content=")[^"]*(")/;

function compress(file) {
  const made = statSync(file).mtimeMs;
  const fresh = (copy) => existsSync(copy) && statSync(copy).mtimeMs >= made;
  if (fresh(`${file}.br`) && fresh(`${file}.gz`)) return;
  const bytes = readFileSync(file);
  writeFileSync(`${file}.gz`, gzipSync(bytes, { level: 9 }));
  writeFileSync(`${file}.br`, brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}

export function stampPage(dir) {
  const page = readFileSync(`${dir}/index.html`, 'utf8');
  if (!BUILD.test(page)) throw new Error(`${dir}/index.html: no plumvale-build line`);
  const hash = createHash('sha256');
  for (const name of KEPT) {
    hash.update(name === './' ? page.replace(BUILD, '$1$2') : readFileSync(`${dir}/${name}`));
  }
  const version = hash.digest('hex').slice(0, 16);
  const stamped = page.replace(BUILD, `$1${version}$2`);
  if (stamped !== page) writeFileSync(`${dir}/index.html`, stamped);
  const source = `${dirname(fileURLToPath(import.meta.url))}/page/sw.js`;
  writeFileSync(`${dir}/sw.js`, readFileSync(source, 'utf8')
    .replace("'VERSION'", `'${version}'`)
    .replace('FILES_LIST', JSON.stringify(KEPT)));
  for (const name of COMPRESSED) compress(`${dir}/${name}`);
  return version;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  if (process.argv.length !== 3) {
    console.error('usage: node web/stamp_page.mjs PAGE_DIR');
    process.exit(2);
  }
  console.log(stampPage(process.argv[2]));
}
