// Comparing the page's shots with the native build's: parts of the 800 x 480 stage, a
// native shot made at a larger scale brought to the page's size, and how sharp a part is.
// A picture is { width, height, rgba } as png.mjs reads it.

// Mean difference of the channel values in a part of the stage ([x0, y0, x1, y1] in
// 800 x 480 units), out of 255; each picture is the whole stage at its own size.
export function partDifference(a, b, part) {
  const sx = a.width / 800, sy = a.height / 480, tx = b.width / 800, ty = b.height / 480;
  const [x0, y0, x1, y1] = [part[0] * sx, part[1] * sy, part[2] * sx, part[3] * sy].map(Math.floor);
  let sum = 0, count = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = (y * a.width + x) * 4;
      const j = (Math.floor((y * ty) / sy) * b.width + Math.floor((x * tx) / sx)) * 4;
      for (let k = 0; k < 3; k++) sum += Math.abs(a.rgba[i + k] - b.rgba[j + k]);
      count += 3;
    }
  }
  return sum / count;
}

// The picture brought to width x height, each new pixel the mean of the old ones it
// covers (what a sharp drawing at that size comes closest to).
export function resample(picture, width, height) {
  const rgba = Buffer.alloc(width * height * 4);
  const fx = picture.width / width, fy = picture.height / height;
  for (let y = 0; y < height; y++) {
    const ya = Math.floor(y * fy), yb = Math.max(ya + 1, Math.floor((y + 1) * fy));
    for (let x = 0; x < width; x++) {
      const xa = Math.floor(x * fx), xb = Math.max(xa + 1, Math.floor((x + 1) * fx));
      const sum = [0, 0, 0, 0];
      for (let v = ya; v < yb; v++)
        for (let u = xa; u < xb; u++)
          for (let k = 0; k < 4; k++) sum[k] += picture.rgba[(v * picture.width + u) * 4 + k];
      const n = (yb - ya) * (xb - xa);
      for (let k = 0; k < 4; k++) rgba[(y * width + x) * 4 + k] = Math.round(sum[k] / n);
    }
  }
  return { width, height, rgba };
}

// How sharp a part is: the root mean square of the steps in brightness from each pixel
// to the next one to the right and below. A stretched picture climbs its edges in more,
// smaller steps (the same rise in all, so a plain mean would not tell).
export function sharpness(picture, part) {
  const sx = picture.width / 800, sy = picture.height / 480;
  const [x0, y0, x1, y1] = [part[0] * sx, part[1] * sy, part[2] * sx, part[3] * sy].map(Math.floor);
  const light = (x, y) => {
    const i = (y * picture.width + x) * 4;
    return 0.3 * picture.rgba[i] + 0.59 * picture.rgba[i + 1] + 0.11 * picture.rgba[i + 2];
  };
  let sum = 0, count = 0;
  for (let y = y0; y < y1 - 1; y++) {
    for (let x = x0; x < x1 - 1; x++) {
      sum += (light(x + 1, y) - light(x, y)) ** 2 + (light(x, y + 1) - light(x, y)) ** 2;
      count++;
    }
  }
  return Math.sqrt(sum / count);
}

// The box of the screen shot that the drawing covers: every row and column that holds
// a pixel unlike the page's own background. In device pixels.
export function drawnBox(shot, background, tolerance = 30) {
  let left = shot.width, right = -1, top = shot.height, bottom = -1;
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) {
      const i = (y * shot.width + x) * 4;
      const off = Math.max(...[0, 1, 2].map((k) => Math.abs(shot.rgba[i + k] - background[k])));
      if (off <= tolerance) continue;
      left = Math.min(left, x);
      right = Math.max(right, x);
      top = Math.min(top, y);
      bottom = Math.max(bottom, y);
    }
  }
  return right < 0 ? null : { x: left, y: top, width: right + 1 - left, height: bottom + 1 - top };
}
