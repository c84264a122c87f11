// The page in Debian's Chromium, played with touch as on a phone held in landscape: New
// game, Play, the knife taken from the desk, the page loaded again, Continue (and Play
// with the mouse), the knife must be back in the bag, and a finger drags it onto the
// chillies. Each step waits until a part of the page looks like the same part of the
// native build's shot of that moment.
//   node smoke.mjs URL NATIVE_SHOTS_DIR OUT_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { readPng } from './png.mjs';

const [url, nativeDir, outDir] = process.argv.slice(2);
if (!url || !nativeDir || !outDir) {
  console.error('usage: node smoke.mjs URL NATIVE_SHOTS_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

// Parts of the 800 x 480 stage: [x0, y0, x1, y1].
const PART = {
  newGame: [150, 268, 232, 298],
  continueButton: [150, 172, 232, 202],
  play: [600, 395, 712, 433],
  clock: [405, 120, 470, 200],
  bagBox1: [715, 72, 775, 135],
  chillies: [20, 345, 190, 405],
};
// Mean difference of the channel values in a part, out of 255. The page draws with
// pixman's C paths and the browser scales its canvas; the native shot is 800 x 480:
// measured, the same picture gives 0.0 at this window's size (the canvas draws 800 x 480)
// and 6.6 to 10.6 when the browser scales the stage to 1000 x 600; the knife against an
// empty bag box gives 37.5.
const SAME = 12;

const native = (name) => readPng(`${nativeDir}/${name}`);

function partDifference(a, b, part) {
  const sx = a.width / 800, sy = a.height / 480, tx = b.width / 800, ty = b.height / 480;
  let sum = 0, count = 0;
  for (let y = part[1]; y < part[3]; y++) {
    for (let x = part[0]; x < part[2]; x++) {
      const i = (Math.floor(y * sy) * a.width + Math.floor(x * sx)) * 4;
      const j = (Math.floor(y * ty) * b.width + Math.floor(x * tx)) * 4;
      for (let k = 0; k < 3; k++) sum += Math.abs(a.rgba[i + k] - b.rgba[j + k]);
      count += 3;
    }
  }
  return sum / count;
}

const failures = [];
function check(what, ok, detail) {
  console.log(`  ${ok ? 'ok' : 'FAILED'}: ${what} (${detail})`);
  if (!ok) failures.push(what);
}

const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });
// A landscape window taller than 5 x 3: the stage keeps its aspect, bars above and below.
const context = await browser.newContext({ viewport: { width: 800, height: 560 }, hasTouch: true });
const page = await context.newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(e.message));

let step = 0;
async function canvasShot(name) {
  const file = `${outDir}/${String(step).padStart(2, '0')}-${name}.png`;
  const box = await page.locator('#canvas').boundingBox();
  await page.screenshot({ path: file, clip: box });
  return readPng(file);
}

// Waits until the part looks like the native shot's part; returns the last page shot.
async function waitFor(name, part, reference, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  let shot, difference;
  step++;
  do {
    await page.waitForTimeout(250);
    shot = await canvasShot(name);
    difference = partDifference(shot, reference, part);
  } while (difference > SAME && Date.now() < until);
  check(`${name} is shown`, difference <= SAME, `difference ${difference.toFixed(1)}`);
  if (difference > SAME) throw new Error(`gave up waiting for ${name}`);
  return shot;
}

async function pagePoint(x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + (x * box.width) / 800, y: box.y + (y * box.height) / 480 };
}

async function tapStage(x, y) {
  const p = await pagePoint(x, y);
  await page.touchscreen.tap(p.x, p.y);
}

async function clickStage(x, y) {
  const p = await pagePoint(x, y);
  await page.mouse.click(p.x, p.y);
}

// One finger down on the first point, over to the second in six moves, lifted there.
async function dragStage(from, to) {
  const cdp = await context.newCDPSession(page);
  const touch = async (type, p) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [p] });
  const a = await pagePoint(...from), b = await pagePoint(...to);
  await touch('touchStart', a);
  for (let i = 1; i <= 6; i++) {
    await page.waitForTimeout(35);
    await touch('touchMove', { x: a.x + ((b.x - a.x) * i) / 6, y: a.y + ((b.y - a.y) * i) / 6 });
  }
  await touch('touchEnd', b);
  await cdp.detach();
}

async function newPage() {
  await page.goto(url);
  const loading = await page.locator('#loading').getAttribute('role', { timeout: 1000 }).catch(() => 'gone');
  check('the page shows its loading card', loading === 'progressbar', `role ${loading}`);
}

try {
  await newPage();
  const box = await page.locator('#canvas').boundingBox();
  check('the stage is letterboxed at 5 x 3 in the middle',
        Math.abs(box.width - 800) < 1 && Math.abs(box.height - 480) < 1 && Math.abs(box.y - 40) < 1,
        `${box.width} x ${box.height} at ${box.x}, ${box.y}`);
  await waitFor('title', PART.newGame, native('title.png'));
  const buffer = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  console.log(`  the canvas draws ${buffer[0]} x ${buffer[1]} pixels`);
  check('no debug console on the page', (await page.locator('textarea, #output').count()) === 0, 'looked for one');

  await tapStage(191, 283);  // New game
  await waitFor('how_to_play', PART.play, native('how_to_play.png'));
  await tapStage(656, 414);  // Play
  const room = await waitFor('first_room', PART.clock, native('first_room.png'));
  check('the bag starts empty', partDifference(room, native('first_room.png'), PART.bagBox1) <= SAME, 'box 1');
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  check('the sound runs after the first taps', audio === 'running', `audio context ${audio}`);

  await tapStage(272, 306);  // the desk
  await page.waitForTimeout(600);
  await tapStage(250, 204);  // the knife
  await waitFor('knife_taken', PART.bagBox1, native('taken.png'));
  // No wait for the copy to IndexedDB: the page is left at once, as a player may; the
  // copy after the store's write must be on its way (the one when the page is hidden
  // comes too late, as seen with the copy after writes taken out).

  await newPage();
  await waitFor('title_with_continue', PART.continueButton, native('title_with_continue.png'));
  await tapStage(191, 187);  // Continue
  await waitFor('continued_how_to_play', PART.play, native('how_to_play.png'));
  await clickStage(656, 414);  // Play, with the mouse this time
  const continued = await waitFor('continued_room', PART.clock, native('continued.png'));
  const inBag = partDifference(continued, native('continued.png'), PART.bagBox1);
  const empty = partDifference(continued, native('first_room.png'), PART.bagBox1);
  check('after the reload the knife is in the bag', inBag <= SAME && empty > SAME,
        `difference ${inBag.toFixed(1)} to the knife, ${empty.toFixed(1)} to an empty box`);
  await page.screenshot({ path: `${outDir}/page.png` });

  await dragStage([745, 106], [103, 379]);  // the knife from the bag onto the chillies
  const dropped = await waitFor('knife_dropped', PART.chillies, native('dropped.png'));
  const emptied = partDifference(dropped, native('first_room.png'), PART.bagBox1);
  check('the dragged knife left the bag', emptied <= SAME, `difference ${emptied.toFixed(1)} to an empty box`);
} catch (e) {
  check('the smoke test ran to its end', false, e.message);
} finally {
  check('no script errors on the page', errors.length === 0, errors.join('; ') || 'none');
  await browser.close();
}

console.log(`browser: ${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
process.exit(failures.length ? 1 : 0);
