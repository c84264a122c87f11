// The stage on a page under test: taps at stage points, and waits for a part of the
// canvas to look like a native shot.
import { partDifference } from './compare.mjs';
import { readPng } from './png.mjs';

// Out of 255, as in smoke.mjs: the page's canvas against the native shot of the same screen.
export const SAME = 12;

// Parts of the 800 x 480 stage, [x0, y0, x1, y1], that tell its screens apart.
export const PART = { newGame: [150, 268, 232, 298], play: [600, 395, 712, 433], clock: [405, 120, 470, 200] };

export async function tapStage(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + (x * box.width) / 800, box.y + (y * box.height) / 480);
}

// Shots the canvas into FILE until PART of it looks like the native shot REFERENCE;
// says how it went through check(what, ok, detail), and throws when it never did.
export async function waitForShot(page, { file, reference, part, what, check }, timeoutMs = 30000) {
  const native = readPng(reference), until = Date.now() + timeoutMs;
  let difference;
  do {
    await page.waitForTimeout(250);
    await page.screenshot({ path: file, clip: await page.locator('#canvas').boundingBox() });
    difference = partDifference(readPng(file), native, part);
  } while (difference > SAME && Date.now() < until);
  check(`${what} is shown`, difference <= SAME, `difference ${difference.toFixed(1)}`);
  if (difference > SAME) throw new Error(`gave up waiting for ${what}`);
}
