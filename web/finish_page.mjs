// Finishes the page's folder after the link: a precompressed copy of each file a
// browser downloads beside it (NAME.br, NAME.gz), for a server that sends them.
//   node web/finish_page.mjs PAGE_DIR
import { readFileSync, writeFileSync } from 'node:fs';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [dir] = process.argv.slice(2);
const COMPRESSED = ['index.html', 'index.js', 'index.wasm', 'index.data'];

for (const name of COMPRESSED) {
  const bytes = readFileSync(`${dir}/${name}`);
  writeFileSync(`${dir}/${name}.gz`, gzipSync(bytes, { level: 9 }));
  writeFileSync(`${dir}/${name}.br`, brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
