// A new build reaches a returning player: a phone loads build A (its service worker keeps
// A's files), then the host serves build B (a changed page and script, stamped as a new
// build by web/stamp_page.mjs), and the phone loads the page again: it must run B, keep
// only B's files, and still play B without a network.
//   node update.mjs PAGE_DIR NATIVE_SHOTS_DIR OUT_DIR
import { execFileSync, spawn } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { stampPage } from '../../web/stamp_page.mjs';
import { PART, tapStage, waitForShot } from './stage.mjs';

const [pageDir, nativeDir, outDir] = process.argv.slice(2);
if (!pageDir || !nativeDir || !outDir) {
  console.error('usage: node update.mjs PAGE_DIR NATIVE_SHOTS_DIR OUT_DIR');
  process.exit(2);
}
const root = `${dirname(fileURLToPath(import.meta.url))}/../..`;
rmSync(outDir, { recursive: true, force: true });
mkdirSync(outDir, { recursive: true });

const failures = [];
function check(what, ok, detail) {
  console.log(`  ${ok ? 'ok' : 'FAILED'}: ${what} (${detail})`);
  if (!ok) failures.push(what);
}

// Build B: A with a line added to its script and its page, stamped as a build of its own.
const served = `${outDir}/served`, buildB = `${outDir}/b`;
cpSync(pageDir, served, { recursive: true, preserveTimestamps: true });
cpSync(pageDir, buildB, { recursive: true, preserveTimestamps: true });
appendFileSync(`${buildB}/index.js`, "\nModule.plumvaleBuildMark = 'B';\n");
writeFileSync(`${buildB}/index.html`, readFileSync(`${buildB}/index.html`, 'utf8').replace('</body>', '<!-- B -->\n</body>'));
const versionB = stampPage(buildB);
const versionA = /name="plumvale-build" content="([^"]*)"/.exec(readFileSync(`${pageDir}/index.html`, 'utf8'))[1];

const port = await new Promise((done) => {
  const s = createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => done(p)); });
});
const server = spawn('python3', [`${root}/web/serve.py`, served, String(port)], { stdio: 'ignore' });
const url = `http://127.0.0.1:${port}/`;

const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });

// The build the page runs, read again while it loads itself anew (a reload drops the
// page's script context); undefined until the page answers.
async function runningBuild(page, wanted, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  let seen;
  while (Date.now() < until) {
    seen = await page.evaluate(() => ({
      version: document.querySelector('meta[name="plumvale-build"]').content,
      mark: typeof Module === 'object' ? Module.plumvaleBuildMark || 'A' : undefined,
      controlled: !!navigator.serviceWorker.controller,
      picture: typeof Module === 'object' && Module.plumvaleFirstPictureMs !== undefined,
    })).catch(() => undefined);
    if (seen && seen.version === wanted && seen.controlled && seen.picture) return seen;
    await page.waitForTimeout(250);
  }
  return seen;
}

const keptFiles = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  return { names, files: names.length ? (await (await caches.open(names[0])).keys()).length : 0 };
});

function waitFor(page, name, part, file) {
  return waitForShot(page, { file: `${outDir}/${file}.png`, reference: `${nativeDir}/${name}.png`, part, what: `${file}`, check });
}

const context = await browser.newContext({
  viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});
const page = await context.newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(e.message));
try {
  for (let i = 0; i < 50; i++) {
    if (await fetch(url).then((r) => r.ok, () => false)) break;
    await new Promise((r) => setTimeout(r, 100));
  }
  await page.goto(url);
  const a = await runningBuild(page, versionA);
  check('build A runs and its worker controls the page', a && a.version === versionA && a.mark === 'A' && a.controlled,
        JSON.stringify(a));
  await waitFor(page, 'title', PART.newGame, 'a-title');

  // Over A's files in the same folder (the server keeps to the folder it started in).
  cpSync(buildB, served, { recursive: true, preserveTimestamps: true });
  await page.reload();
  const b = await runningBuild(page, versionB);
  check('after a reload the page runs build B', b && b.version === versionB && b.mark === 'B',
        `${versionA} then ${JSON.stringify(b)}`);
  const kept = await keptFiles(page);
  check("only build B's files are kept", kept.names.length === 1 && kept.names[0] === `plumvale-${versionB}`,
        `${kept.names.join(', ')}: ${kept.files} files`);
  await waitFor(page, 'title', PART.newGame, 'b-title');

  await context.setOffline(true);
  await page.reload();
  const offline = await runningBuild(page, versionB);
  check('offline the page still runs build B', offline && offline.version === versionB && offline.mark === 'B',
        JSON.stringify(offline));
  await waitFor(page, 'title', PART.newGame, 'b-offline-title');
  await tapStage(page, [191, 283]);  // New game
  await waitFor(page, 'how_to_play', PART.play, 'b-offline-how_to_play');
} catch (e) {
  check('the update ran to its end', false, e.message);
} finally {
  check('no script errors', errors.length === 0, errors.join('; ') || 'none');
  await browser.close();
  server.kill();
}
console.log(`browser: ${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed (update)`);
process.exit(failures.length ? 1 : 0);
