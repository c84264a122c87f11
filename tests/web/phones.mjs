// The page on emulated phones and a tablet (Chromium's device emulation: the device
// pixel ratio, a mobile viewport, touch). On each, the canvas must draw at its own
// device pixels, look like the native build's shots made at that scale, be as sharp,
// and answer a finger on the buttons where they are seen: the taps go where the buttons
// are drawn in the canvas's shot, not where a stage fitted to the canvas would have them.
// A phone held upright shows the card that asks to turn it, and the game goes on where
// it was once the phone is turned back.
//   node phones.mjs URL NATIVE_SCALED_DIR OUT_DIR
// NATIVE_SCALED_DIR/<scale>/ holds the native shots of title.script at --shot-scale 2, 3.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { drawnBox, partDifference, resample, sharpness } from './compare.mjs';
import { readPng } from './png.mjs';

const [url, nativeDir, outDir] = process.argv.slice(2);
if (!url || !nativeDir || !outDir) {
  console.error('usage: node phones.mjs URL NATIVE_SCALED_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const BACKGROUND = [0x4a, 0x25, 0x45];  // the page's own, around the stage
// Parts of the 800 x 480 stage: [x0, y0, x1, y1].
const PART = {
  titleWord: [220, 20, 580, 110],
  newGame: [150, 268, 232, 298],
  play: [600, 395, 712, 433],
  clock: [405, 120, 470, 200],
};
const BUTTON = { newGame: [191, 283], play: [656, 414] };  // their middles
// Out of 255, as in smoke.mjs. Measured: the page against the native shot made at a
// larger scale and brought to the page's size gives 2.6 to 7.1; "How to play" against
// the title at a ratio of 3, 53.
const SAME = 12;
// The page's sharpness over the native one's. Measured: 0.89 to 1.05 when the canvas
// draws at its own pixels; the native title brought to CSS pixels and stretched three
// times, 0.55.
const SHARP = 0.8;

const DEVICES = [
  { name: 'phone_landscape', viewport: { width: 844, height: 390 }, ratio: 3, scale: 3 },
  { name: 'phone_2.625', viewport: { width: 892, height: 412 }, ratio: 2.625, scale: 3 },
  { name: 'phone_1.5', viewport: { width: 640, height: 360 }, ratio: 1.5, scale: 2 },
  { name: 'tablet', viewport: { width: 1180, height: 820 }, ratio: 2, scale: 2 },
];

const failures = [];
function check(what, ok, detail) {
  console.log(`  ${ok ? 'ok' : 'FAILED'}: ${what} (${detail})`);
  if (!ok) failures.push(what);
}

const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });

// One emulated device with its page; shots are in device pixels.
async function openDevice(device, viewport = device.viewport) {
  const context = await browser.newContext({
    viewport, deviceScaleFactor: device.ratio, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url);
  let step = 0;
  const native = {};
  const nativeShot = (name) => (native[name] ??= readPng(`${nativeDir}/${device.scale}/${name}.png`));
  return {
    page, context, errors,
    // The canvas's part of the screen, and where that is in device pixels.
    async shot(name) {
      const file = `${outDir}/${device.name}-${String(++step).padStart(2, '0')}-${name}.png`;
      const clip = await page.locator('#canvas').boundingBox();
      await page.screenshot({ path: file, clip });
      const r = device.ratio;
      return { picture: readPng(file), at: { x: Math.round(clip.x * r), y: Math.round(clip.y * r) } };
    },
    // Waits until the drawn stage's part looks like the native shot's; returns the
    // stage as drawn (cut from the screen shot) and where it was found.
    async waitFor(name, part, timeoutMs = 30000) {
      const until = Date.now() + timeoutMs;
      let found;
      do {
        await page.waitForTimeout(250);
        const { picture, at } = await this.shot(name);
        const inCanvas = drawnBox(picture, BACKGROUND, 10);
        const stage = inCanvas && cut(picture, inCanvas);
        const box = inCanvas && { ...inCanvas, x: inCanvas.x + at.x, y: inCanvas.y + at.y };
        const reference = stage && resample(nativeShot(name), stage.width, stage.height);
        found = { box, stage, reference, difference: stage ? partDifference(stage, reference, part) : 255 };
      } while (found.difference > SAME && Date.now() < until);
      check(`${device.name}: ${name} is shown`, found.difference <= SAME,
            `difference ${found.difference.toFixed(1)}`);
      if (found.difference > SAME) throw new Error(`gave up waiting for ${name}`);
      return found;
    },
    // A finger on a point of the stage as it is drawn in the screen shot.
    async tap(box, [x, y]) {
      const r = device.ratio;
      await page.touchscreen.tap((box.x + (x * box.width) / 800) / r, (box.y + (y * box.height) / 480) / r);
    },
  };
}

function cut(picture, box) {
  const rgba = Buffer.alloc(box.width * box.height * 4);
  for (let y = 0; y < box.height; y++)
    picture.rgba.copy(rgba, y * box.width * 4, ((box.y + y) * picture.width + box.x) * 4,
                      ((box.y + y) * picture.width + box.x + box.width) * 4);
  return { width: box.width, height: box.height, rgba };
}

// The canvas's buffer against its CSS size times the ratio, as the device shows it.
async function checkBuffer(device, page) {
  const [w, h, cssW, cssH] = await page.evaluate(() => {
    const c = Module.canvas, r = c.getBoundingClientRect();
    return [c.width, c.height, r.width, r.height];
  });
  const ok = w === Math.floor(cssW * device.ratio) && h === Math.floor(cssH * device.ratio);
  check(`${device.name}: the canvas draws at its device pixels`, ok,
        `${w} x ${h} for ${cssW} x ${cssH} CSS pixels at ratio ${device.ratio}`);
}

async function playDevice(device) {
  const d = await openDevice(device);
  try {
    const title = await d.waitFor('title', PART.newGame);
    await checkBuffer(device, d.page);
    const page = sharpness(title.stage, PART.titleWord), native = sharpness(title.reference, PART.titleWord);
    check(`${device.name}: the title is as sharp as the native shot at its size`, page / native >= SHARP,
          `sharpness ${page.toFixed(1)} against ${native.toFixed(1)}`);
    await d.tap(title.box, BUTTON.newGame);
    const howTo = await d.waitFor('how_to_play', PART.play);
    await d.tap(howTo.box, BUTTON.play);
    await d.waitFor('first_room', PART.clock);
  } catch (e) {
    check(`${device.name}: played to its end`, false, e.message);
  } finally {
    check(`${device.name}: no script errors`, d.errors.length === 0, d.errors.join('; ') || 'none');
    await d.context.close();
  }
}

// Upright first: the card, not the stage. Turned, the title; a tap on New game, upright
// again, the card; turned back, "How to play" is still there and Play answers.
async function turnPhone() {
  const device = DEVICES[0];
  const landscape = device.viewport, portrait = { width: landscape.height, height: landscape.width };
  const d = await openDevice(device, portrait);
  const card = d.page.locator('#turn');
  const cardCovers = async (name) => {
    const box = await card.boundingBox();
    const covers = !!box && box.width >= portrait.width && box.height >= portrait.height;
    await d.page.screenshot({ path: `${outDir}/${device.name}-${name}.png` });
    return { covers, detail: box ? `${box.width} x ${box.height}` : 'not shown' };
  };
  try {
    await d.page.waitForFunction(() => Module.calledRun === true, null, { timeout: 30000 });
    let seen = await cardCovers('upright_at_start');
    check('upright at the start: the card covers the page', seen.covers, seen.detail);
    check('the card asks to turn the phone', /Turn your phone/.test(await card.innerText()), 'its heading');
    await d.page.setViewportSize(landscape);
    const title = await d.waitFor('title', PART.newGame);
    check('turned: no card', !(await card.isVisible()), 'hidden');
    await d.tap(title.box, BUTTON.newGame);
    await d.waitFor('how_to_play', PART.play);
    await d.page.setViewportSize(portrait);
    await d.page.waitForTimeout(500);
    seen = await cardCovers('upright_again');
    check('upright again: the card covers the page', seen.covers, seen.detail);
    await d.page.setViewportSize(landscape);
    const back = await d.waitFor('how_to_play', PART.play);
    await checkBuffer(device, d.page);
    await d.tap(back.box, BUTTON.play);
    await d.waitFor('first_room', PART.clock);
  } catch (e) {
    check('the turned phone played to its end', false, e.message);
  } finally {
    check('turned phone: no script errors', d.errors.length === 0, d.errors.join('; ') || 'none');
    await d.context.close();
  }
}

try {
  for (const device of DEVICES) await playDevice(device);
  await turnPhone();
} finally {
  await browser.close();
}
console.log(`browser: ${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed (phones)`);
process.exit(failures.length ? 1 : 0);
