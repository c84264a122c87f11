// The page played without a network: loaded once on an emulated phone (the service
// worker keeps its files), the network cut, the page loaded again, the title shown and
// New game answering. Then the page's first picture over a slow line with a slow
// processor (10 Mbit/s, 40 ms each way, the processor 4 times slower): it must come,
// and the time it took is printed (the aim is 3 s; a figure, not a pass or a fail, on a
// shared machine); the loading card's bar must move forward all the way to it, and the
// card go when it comes.
//   node offline.mjs URL NATIVE_SHOTS_DIR OUT_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { PART, tapStage, waitForShot } from './stage.mjs';

const [url, nativeDir, outDir] = process.argv.slice(2);
if (!url || !nativeDir || !outDir) {
  console.error('usage: node offline.mjs URL NATIVE_SHOTS_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const failures = [];
function check(what, ok, detail) {
  console.log(`  ${ok ? 'ok' : 'FAILED'}: ${what} (${detail})`);
  if (!ok) failures.push(what);
}

const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function waitFor(page, name, part) {
  return waitForShot(page, { file: `${outDir}/${name}.png`, reference: `${nativeDir}/${name}.png`, part, what: name, check });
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
    await tapStage(page, [191, 283]);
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
    // The loading card's bar as the page moves it, and when the card goes.
    await page.addInitScript(() => {
      window.plumvaleBar = [];
      new MutationObserver(() => {
        const card = document.getElementById('loading'), bar = window.plumvaleBar;
        const value = card ? Number(card.getAttribute('aria-valuenow')) : 'gone';
        if (bar[bar.length - 1]?.value !== value) bar.push({ ms: performance.now(), value });
      }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['aria-valuenow'] });
    });
    await page.goto(url);
    let shot = false;
    while (!(await page.evaluate(() => Module.plumvaleFirstPictureMs !== undefined))) {
      const value = await page.evaluate(() => document.getElementById('loading')?.getAttribute('aria-valuenow'));
      if (!shot && Number(value) >= 30) {
        shot = true;
        await page.screenshot({ path: `${outDir}/loading.png` });
      }
      await page.waitForTimeout(100);
    }
    const ms = await page.evaluate(() => Module.plumvaleFirstPictureMs);
    check('the first picture comes over a slow line with a slow processor', ms > 0,
          `after ${Math.round(ms)} ms at 10 Mbit/s with the processor 4 times slower`);
    await page.waitForTimeout(1000);
    const bar = await page.evaluate(() => window.plumvaleBar);
    const values = bar.filter((b) => b.value !== 'gone').map((b) => b.value);
    // Before the parser reaches the card there is none either: gone is once it was there.
    const shownFrom = bar.findIndex((b) => b.value !== 'gone');
    const gone = bar.slice(shownFrom + 1).find((b) => b.value === 'gone');
    const between = values.filter((v) => v > 0 && v < 100);
    check('the loading bar moves forward over the download and the start-up',
          between.length >= 5 && values.every((v, i) => i === 0 || v >= values[i - 1]) && values.at(-1) === 100,
          `${values.length} values: ${values.slice(0, 4).join(', ')} ... ${values.slice(-3).join(', ')}`);
    // The card stays until the first picture is put on the canvas and goes after it; how
    // soon after depends on the machine, so it is told, not held to a bound.
    const put = await page.evaluate(() => Module.plumvaleFirstPutMs);
    check('the loading card goes with the first picture', gone !== undefined && gone.ms >= put,
          gone ? `${Math.round(gone.ms - put)} ms after the picture was put on the canvas` : 'still there');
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
