// Compares two screenshots of the same moment: the share of channel values that differ
// and the largest difference. Used as a module (compareShots) and from the shell:
//   node shot_diff.mjs NATIVE.png WEB.png   exits 1 when they differ past the tolerance
import { readPng } from './png.mjs';

// The wasm build draws with pixman's plain C paths, the native one with its SIMD paths,
// and reads the page's fonts.conf where the native build reads the desktop's. Measured on
// the test scripts' shots, that leaves at most 0.07 % of the channel values off, by at
// most 2. (Under node with the desktop's fonts.conf, the wasm build's text differed in
// 2 to 4 % of the values, by up to 89: the font configuration, not pixman, made the
// differences seen before.) A missing item, a misplaced object, an emoji drawn by the
// wrong font or another screen changes far more; the traces must be identical anyway.
export const TOLERANCE = { share: 0.005, largest: 16 };

export function compareShots(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return { sameSize: false, share: 1, largest: 255 };
  let differing = 0, largest = 0;
  for (let i = 0; i < a.rgba.length; i++) {
    const d = Math.abs(a.rgba[i] - b.rgba[i]);
    if (d) differing++;
    if (d > largest) largest = d;
  }
  return { sameSize: true, share: differing / a.rgba.length, largest };
}

export function withinTolerance(result) {
  return result.sameSize && result.share <= TOLERANCE.share && result.largest <= TOLERANCE.largest;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [first, second] = process.argv.slice(2);
  if (!first || !second) {
    console.error('usage: node shot_diff.mjs A.png B.png');
    process.exit(2);
  }
  const result = compareShots(readPng(first), readPng(second));
  const ok = withinTolerance(result);
  console.log(`${second}: ${result.sameSize ? '' : 'size differs, '}` +
              `${(result.share * 100).toFixed(2)} % of channel values differ, at most by ` +
              `${result.largest}${ok ? '' : ' (over the tolerance)'}`);
  process.exit(ok ? 0 : 1);
}
