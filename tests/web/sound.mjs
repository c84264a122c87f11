// The page's sound on an emulated phone: silent until the first tap, then samples going
// out through an AudioWorklet, with no word in the console about ScriptProcessorNode.
// A browser without AudioWorklet gets SDL's ScriptProcessorNode instead, and there the
// console's deprecation warning shows that the watch on the console would see one.
//   node sound.mjs URL NATIVE_SHOTS_DIR OUT_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { PART, tapStage, waitForShot } from './stage.mjs';

const [url, nativeDir, outDir] = process.argv.slice(2);
if (!url || !nativeDir || !outDir) {
  console.error('usage: node sound.mjs URL NATIVE_SHOTS_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const CASES = [
  { name: 'with AudioWorklet', hide: false, kind: 'AudioWorklet', warned: false },
  { name: 'without AudioWorklet', hide: true, kind: 'ScriptProcessor', warned: true },
];
// New game, Play, the desk, the knife (a pick-up's sound), on the 800 x 480 stage, each
// once the screen it is on is shown (or a while after the one before).
const STEPS = [
  { tap: [191, 283], on: 'title', part: PART.newGame },
  { tap: [656, 414], on: 'how_to_play', part: PART.play },
  { tap: [272, 306], on: 'first_room', part: PART.clock },
  { tap: [250, 204], after: 600 },
];

const failures = [];
function check(what, ok, detail) {
  console.log(`  ${ok ? 'ok' : 'FAILED'}: ${what} (${detail})`);
  if (!ok) failures.push(what);
}

const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });

// Every console line, log entry and reported issue of the page, as text.
async function watchConsole(context, page) {
  const lines = [];
  page.on('console', (m) => lines.push(`console ${m.type()}: ${m.text()}`));
  const cdp = await context.newCDPSession(page);
  cdp.on('Log.entryAdded', ({ entry }) => lines.push(`log ${entry.source} ${entry.level}: ${entry.text}`));
  cdp.on('Audits.issueAdded', ({ issue }) => lines.push(`issue ${issue.code}: ${JSON.stringify(issue.details)}`));
  await cdp.send('Log.enable');
  await cdp.send('Audits.enable');
  return lines;
}

async function play(test) {
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  if (test.hide) await page.addInitScript(() => { delete window.AudioWorkletNode; });
  const lines = await watchConsole(context, page);
  try {
    await page.goto(url);
    const kind = test.hide ? 'without' : 'with';
    for (const [i, step] of STEPS.entries()) {
      if (step.on) {
        await waitForShot(page, {
          file: `${outDir}/${kind}-${step.on}.png`, reference: `${nativeDir}/${step.on}.png`, part: step.part,
          what: `${test.name}: ${step.on}`, check,
        });
      } else {
        await page.waitForTimeout(step.after);
      }
      if (i === 0) {
        const before = await page.evaluate(() => ({ ...Module.plumvaleSound }));
        check(`${test.name}: no sound before the first tap`, before.played === 0, `${before.played} frames`);
      }
      await tapStage(page, step.tap);
    }
    await page.waitForTimeout(300);
    const early = await page.evaluate(() => ({ ...Module.plumvaleSound }));
    await page.waitForTimeout(1000);
    const late = await page.evaluate(() => ({ ...Module.plumvaleSound, rate: Module.SDL2.audioContext.sampleRate }));
    check(`${test.name}: the sound goes through ${test.kind}`, late.kind === test.kind, late.kind);
    // A second of sound is most of a second's frames (the blocks go in steps).
    const flowed = late.played - early.played;
    check(`${test.name}: samples go on flowing after the first tap`, early.played > 0 && flowed > late.rate / 2,
          `${early.played} frames, ${flowed} more in the next second at ${late.rate} Hz`);
    if (test.kind === 'AudioWorklet')
      check(`${test.name}: the room's sounds are heard`, late.audible > 0, `${late.audible} frames not silent`);
    const warnings = lines.filter((l) => /ScriptProcessor/i.test(l));
    check(`${test.name}: ${test.warned ? 'the' : 'no'} ScriptProcessorNode warning`,
          (warnings.length > 0) === test.warned, warnings[0] || 'none');
  } catch (e) {
    check(`${test.name}: ran to its end`, false, e.message);
  } finally {
    writeFileSync(`${outDir}/${test.hide ? 'without' : 'with'}-console.log`, lines.join('\n') + '\n');
    check(`${test.name}: no script errors`, errors.length === 0, errors.join('; ') || 'none');
    await context.close();
  }
}

try {
  for (const test of CASES) await play(test);
} finally {
  await browser.close();
}
console.log(`browser: ${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed (sound)`);
process.exit(failures.length ? 1 : 0);
