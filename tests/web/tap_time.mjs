// The time from a tap to the new frame on the canvas, on an emulated phone at a device
// pixel ratio of 1 and of 3 (the same 844 x 390 CSS pixels), printed for each tap: from
// the touch event's own time to the browser's next frame after the canvas took the
// picture in which the tapped change shows (a part of the stage that differs from
// before the tap). A figure, not a pass or a fail, on a shared machine.
//   node tap_time.mjs URL NATIVE_SHOTS_DIR OUT_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { PART, tapStage, waitForShot } from './stage.mjs';

const [url, nativeDir, outDir] = process.argv.slice(2);
if (!url || !nativeDir || !outDir) {
  console.error('usage: node tap_time.mjs URL NATIVE_SHOTS_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const RATIOS = [1, 3];
// Each tap, the screen it is made on, and the part of the stage its change shows in.
const TAPS = [
  { name: 'New game', tap: [191, 283], on: 'title', part: PART.newGame, watch: PART.play },
  { name: 'Play', tap: [656, 414], on: 'how_to_play', part: PART.play, watch: PART.clock },
  { name: 'the desk', tap: [272, 306], on: 'first_room', part: PART.clock, watch: [200, 150, 360, 260] },
];

const failures = [];
function check(what, ok, detail) {
  console.log(`  ${ok ? 'ok' : 'FAILED'}: ${what} (${detail})`);
  if (!ok) failures.push(what);
}

// In the page: at each touch, the watched part of the canvas as it is; after each
// picture the canvas takes, whether that part has changed, and then the next frame;
// the time the canvas took to take the pictures is part of what is printed.
function measureTaps() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.plumvaleTap = { watch: null, results: [] };
  let pending = null;
  const pixels = (ctx, [x0, y0, x1, y1]) => {
    const sx = ctx.canvas.width / 800, sy = ctx.canvas.height / 480;
    return ctx.getImageData(Math.round(x0 * sx), Math.round(y0 * sy), Math.round((x1 - x0) * sx),
                            Math.round((y1 - y0) * sy)).data;
  };
  const changed = (a, b) => {
    let off = 0;
    for (let i = 0; i < a.length; i += 4) off += Math.abs(a[i] - b[i]) > 40 ? 1 : 0;
    return off > a.length / 4 / 20;  // a twentieth of the part
  };
  document.addEventListener('touchstart', (e) => {
    const watch = window.plumvaleTap.watch, canvas = document.getElementById('canvas');
    if (!watch) return;
    const ctx = canvas.getContext('2d', { alpha: false });
    pending = { start: e.timeStamp, watch, before: pixels(ctx, watch), pictures: 0, putMs: 0 };
  }, true);
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const begun = performance.now();
    put.apply(this, args);
    if (!pending) return;
    const p = pending;
    p.putMs += performance.now() - begun;
    p.pictures++;
    if (!changed(p.before, pixels(this, p.watch))) return;
    pending = null;
    const shown = performance.now();
    requestAnimationFrame(() => window.plumvaleTap.results.push({
      ms: performance.now() - p.start, toPicture: shown - p.start, pictures: p.pictures, putMs: p.putMs,
    }));
  };
}

const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });
try {
  for (const ratio of RATIOS) {
    const context = await browser.newContext({
      viewport: { width: 844, height: 390 }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    await page.addInitScript(measureTaps);
    try {
      await page.goto(url);
      for (const t of TAPS) {
        await waitForShot(page, {
          file: `${outDir}/ratio${ratio}-${t.on}.png`, reference: `${nativeDir}/${t.on}.png`, part: t.part,
          what: `ratio ${ratio}: ${t.on}`, check,
        });
        await page.waitForTimeout(500);  // the screen settled
        const count = await page.evaluate((watch) => { window.plumvaleTap.watch = watch; return window.plumvaleTap.results.length; }, t.watch);
        await tapStage(page, t.tap);
        await page.waitForFunction((n) => window.plumvaleTap.results.length > n, count, { timeout: 10000 });
        const r = await page.evaluate(() => { window.plumvaleTap.watch = null; return window.plumvaleTap.results.at(-1); });
        const buffer = await page.evaluate(() => `${Module.canvas.width} x ${Module.canvas.height}`);
        console.log(`  tap to frame at ratio ${ratio} (${buffer}): ${t.name}: ${Math.round(r.ms)} ms` +
                    ` (the picture at ${Math.round(r.toPicture)} ms, ${r.pictures} pictures after the tap,` +
                    ` ${r.putMs.toFixed(1)} ms of them in putImageData)`);
      }
    } catch (e) {
      check(`ratio ${ratio}: the taps ran to their end`, false, e.message);
    } finally {
      await context.close();
    }
  }
} finally {
  await browser.close();
}
console.log(`browser: ${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed (tap to frame)`);
process.exit(failures.length ? 1 : 0);
