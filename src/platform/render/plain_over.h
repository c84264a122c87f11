#pragma once
// OVER onto premultiplied 0xAARRGGBB pixels, as pixman's own C combiner works it out, bit
// for bit: a solid colour, and an image at one alpha. Pixman has fast paths for these two
// only in its SIMD code; the browser's pixman, built without SIMD, takes its general path
// for them (a fetch, a mask and a combine for every row), which was most of a frame's time
// when a dimmed backdrop or a fading panel covers a phone's canvas at a ratio of 3.

#include <cstdint>

namespace pv::plain_over {

// Each channel of `pixel` times alpha / 255, rounded as pixman rounds.
uint32_t scaled(uint32_t pixel, uint32_t alpha);

// `source` OVER `dest`.
uint32_t over(uint32_t source, uint32_t dest);

// `count` pixels of `row`: the colour OVER each.
void fillRow(uint32_t* row, int count, uint32_t colour);

// `count` pixels of `row`: `from` at alpha / 255 OVER each (alpha 0 to 255).
void imageRow(uint32_t* row, const uint32_t* from, int count, uint32_t alpha);

}  // namespace pv::plain_over
