// The page played without a network: loaded once on an emulated phone (the service
// worker keeps its files), the network cut, the page loaded again, the title shown and
// New game answering. Then the page's first picture over a slow line with a slow
// processor (10 Mbit/s, 40 ms each way, the processor 4 times slower): it must come,
// and the time it took is printed (the aim is 3 s; a figure, not a pass or a fail, on a
// shared machine).
//   node offline.mjs URL NATIVE_SHOTS_DIR OUT_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { partDifference } from './compare.mjs';
import { readPng } from './png.mjs';

const [url, nativeDir, outDir] = process.argv.slice(2);
if (!url || !nativeDir || !outDir) {
  console.error('usage: node offline.mjs URL NATIVE_SHOTS_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const PART = { newGame: [150, 268, 232, 298], play: [600, 395, 712, 433] };
const SAME = 12;  // as in smoke.mjs

const failures = [];
function check(what, ok, detail) {
  console.log(`  ${ok ? 'ok' : 'FAILED'}: ${what} (${detail})`);
  if (!ok) failures.push(what);
}

const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function waitFor(page, name, part, timeoutMs = 30000) {
  const reference = readPng(`${nativeDir}/${name}.png`), until = Date.now() + timeoutMs;
  let difference;
  do {
    await page.waitForTimeout(250);
    const file = `${outDir}/${name}.png`;
    await page.screenshot({ path: file, clip: await page.locator('#canvas').boundingBox() });
    difference = partDifference(readPng(file), reference, part);
  } while (difference > SAME && Date.now() < until);
  check(`${name} is shown`, difference <= SAME, `difference ${difference.toFixed(1)}`);
  if (difference > SAME) throw new Error(`gave up waiting for ${name}`);
}

async function offline() {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    await page.goto(url);
    const kept = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
    });
    check('the worker keeps the page\'s files', kept.files.includes('/index.wasm') && kept.files.includes('/index.data'),
          `${kept.names.join(', ')}: ${kept.files.length} files`);
    await context.setOffline(true);
    await page.reload();
    await waitFor(page, 'title', PART.newGame);
    const box = await page.locator('#canvas').boundingBox();
    await page.touchscreen.tap(box.x + (191 * box.width) / 800, box.y + (283 * box.height) / 480);
    await waitFor(page, 'how_to_play', PART.play);
  } catch (e) {
    check('offline: played to its end', false, e.message);
  } finally {
    check('offline: no script errors', errors.length === 0, errors.join('; ') || 'none');
    await context.close();
  }
}

async function slowStart() {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8,
    });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(url);
    await page.waitForFunction(() => Module.plumvaleFirstPictureMs !== undefined, null, { timeout: 60000 });
    const ms = await page.evaluate(() => Module.plumvaleFirstPictureMs);
    check('the first picture comes over a slow line with a slow processor', ms > 0,
          `after ${Math.round(ms)} ms at 10 Mbit/s with the processor 4 times slower`);
  } catch (e) {
    check('the slow start ran to its end', false, e.message);
  } finally {
    await context.close();
  }
}

try {
  await offline();
  await slowStart();
} finally {
  await browser.close();
}
console.log(`browser: ${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed (offline, slow start)`);
process.exit(failures.length ? 1 : 0);
