#include "platform/render/plain_over.h"

namespace pv::plain_over {
namespace {

constexpr uint32_t kRedBlue = 0x00ff00ffu;
constexpr uint32_t kHalf = 0x00800080u;

// The red and blue (or alpha and green) channels, each times a / 255.
uint32_t scaledPair(uint32_t pair, uint32_t a) {
  uint32_t t = (pair & kRedBlue) * a + kHalf;
  return ((t + ((t >> 8) & kRedBlue)) >> 8) & kRedBlue;
}

// Each channel of the pair added, at most 255.
uint32_t addedPair(uint32_t x, uint32_t y) {
  uint32_t t = x + y;
  t |= 0x01000100u - ((t >> 8) & kRedBlue);
  return t & kRedBlue;
}

}  // namespace

uint32_t scaled(uint32_t pixel, uint32_t alpha) {
  return scaledPair(pixel, alpha) | (scaledPair(pixel >> 8, alpha) << 8);
}

uint32_t over(uint32_t source, uint32_t dest) {
  const uint32_t a = source >> 24;
  if (a == 0xff) return source;
  if (source == 0) return dest;
  const uint32_t rest = a ^ 0xff;
  return addedPair(scaledPair(dest, rest), source & kRedBlue) |
         (addedPair(scaledPair(dest >> 8, rest), (source >> 8) & kRedBlue) << 8);
}

void fillRow(uint32_t* row, int count, uint32_t colour) {
  for (int i = 0; i < count; ++i) row[i] = over(colour, row[i]);
}

void imageRow(uint32_t* row, const uint32_t* from, int count, uint32_t alpha) {
  if (alpha == 0) return;
  for (int i = 0; i < count; ++i)
    if (from[i] != 0) row[i] = over(scaled(from[i], alpha), row[i]);  // most of a panel is clear
}

}  // namespace pv::plain_over
