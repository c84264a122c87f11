// The plain OVER loops against pixman itself (the native build's, with its SIMD paths):
// every pixel the same, for a solid colour and for an image at one alpha, over pixels of
// every kind (clear, opaque, translucent, saturated).

#include <gtest/gtest.h>
#include <pixman.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/plain_over.h"

namespace pv::testing {
namespace {

// Premultiplied pixels: a few that matter, then random ones.
std::vector<uint32_t> pixels(unsigned seed, int count) {
  std::vector<uint32_t> out = {0x00000000u, 0xff000000u, 0xffffffffu, 0x80808080u,
                               0x01010101u, 0xfe7f00feu, 0x40003f10u, 0xff123456u};
  std::mt19937 random(seed);
  while (static_cast<int>(out.size()) < count) {
    const uint32_t a = random() & 0xff;
    uint32_t p = a << 24;
    for (int shift = 0; shift < 24; shift += 8) p |= (random() % (a + 1)) << shift;
    out.push_back(p);
  }
  return out;
}

pixman_image_t* row(std::vector<uint32_t>& p) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, static_cast<int>(p.size()), 1, p.data(),
                                  static_cast<int>(p.size() * 4));
}

// A colour as pixman takes it, 16 bits a channel, from premultiplied 8-bit channels.
pixman_color_t colour16(uint32_t p) {
  auto c = [&](int shift) { return static_cast<uint16_t>(((p >> shift) & 0xff) * 0x101); };
  return {c(16), c(8), c(0), c(24)};
}

constexpr int kCount = 4096;

TEST(PlainOverTest, ASolidColourOverPixelsIsPixmansOver) {
  for (uint32_t colour : {0x80402010u, 0x33333333u, 0x01000000u, 0xc0c08040u, 0x00000000u}) {
    std::vector<uint32_t> ours = pixels(1, kCount), theirs = ours;
    plain_over::fillRow(ours.data(), kCount, colour);
    const pixman_color_t c = colour16(colour);
    pixman_image_t* fill = pixman_image_create_solid_fill(&c);
    pixman_image_t* dest = row(theirs);
    pixman_image_composite32(PIXMAN_OP_OVER, fill, nullptr, dest, 0, 0, 0, 0, 0, 0, kCount, 1);
    pixman_image_unref(dest);
    pixman_image_unref(fill);
    for (int i = 0; i < kCount; ++i)
      ASSERT_EQ(ours[i], theirs[i]) << std::hex << "colour " << colour << " pixel " << i;
  }
}

TEST(PlainOverTest, AnImageAtOneAlphaOverPixelsIsPixmansOver) {
  for (uint32_t alpha : {0u, 1u, 77u, 128u, 254u, 255u}) {
    std::vector<uint32_t> ours = pixels(2, kCount), theirs = ours, from = pixels(3, kCount);
    plain_over::imageRow(ours.data(), from.data(), kCount, alpha);
    const pixman_color_t m{0, 0, 0, static_cast<uint16_t>(alpha * 0x101)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&m);
    pixman_image_t* source = row(from);
    pixman_image_t* dest = row(theirs);
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, dest, 0, 0, 0, 0, 0, 0, kCount, 1);
    pixman_image_unref(dest);
    pixman_image_unref(source);
    pixman_image_unref(mask);
    for (int i = 0; i < kCount; ++i)
      ASSERT_EQ(ours[i], theirs[i]) << std::hex << "alpha " << alpha << " pixel " << i;
  }
}

}  // namespace
}  // namespace pv::testing
