#include "platform/render/view_art.h"

#include <vector>

namespace pv {
namespace {

// Nested clips in content go at most this deep (the loader's own limit).
constexpr int kDeepest = 32;

cairo_matrix_t toCairo(const Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

// `local` placed inside `parent`, in the order the renderer's Cairo walk composes them.
cairo_matrix_t within(const Matrix& local, const cairo_matrix_t& parent) {
  const cairo_matrix_t l = toCairo(local);
  cairo_matrix_t m;
  cairo_matrix_multiply(&m, &l, &parent);
  return m;
}

// A placement at `frame` of its layer, a tweened key's mixed as the timeline mixes it.
Transform placementAt(const Layer& layer, int keyIndex, int frame) {
  const Keyframe& key = layer.keys[keyIndex];
  Transform t = key.place->transform;
  if (!key.tween || keyIndex + 1 >= static_cast<int>(layer.keys.size()) ||
      !layer.keys[keyIndex + 1].place)
    return t;
  const Keyframe& next = layer.keys[keyIndex + 1];
  const Transform& b = next.place->transform;
  const double k = static_cast<double>(frame - key.at) / (next.at - key.at);
  auto mix = [k](double from, double to) { return from + (to - from) * k; };
  t.x = mix(t.x, b.x);
  t.y = mix(t.y, b.y);
  t.scaleX = mix(t.scaleX, b.scaleX);
  t.scaleY = mix(t.scaleY, b.scaleY);
  t.rotation = mix(t.rotation, b.rotation);
  t.alpha = mix(t.alpha, b.alpha);
  return t;
}

void collect(const Library& library, const ClipClass& cls, int frame, const cairo_matrix_t& device,
             int depth, std::vector<ArtAhead>& out) {
  if (depth > kDeepest) return;
  for (const Layer& layer : cls.layers) {
    const int keyIndex = layer.keyAt(frame);
    if (keyIndex < 0) continue;
    const Keyframe& key = layer.keys[keyIndex];
    if (key.shapes) out.push_back(ArtAhead{key.shapes, device});
    if (!key.place) continue;
    const Transform t = placementAt(layer, keyIndex, frame);
    // Translucent art is pictured as a group, not leaf by leaf.
    if (!t.visible || !(t.alpha >= 1)) continue;
    const ClipClass* child = library.find(key.place->className);
    if (!child) continue;
    collect(library, *child, 1,
            within(Matrix::fromTransform(t.x, t.y, t.scaleX, t.scaleY, t.rotation), device),
            depth + 1, out);
  }
}

}  // namespace

std::vector<ArtAhead> viewArt(const Library& library, const Clip& clip, int frame, int width,
                              int height) {
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* o = &clip; o; o = o->parent()) chain.push_back(o);
  cairo_matrix_t device;
  cairo_matrix_init_scale(&device, width / Stage::kWidth, height / Stage::kHeight);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!(*it)->visible() || !((*it)->alpha() >= 1)) return {};
    device = within((*it)->localMatrix(), device);
  }
  std::vector<ArtAhead> art;
  if (frame >= 1 && frame <= clip.clipClass().frames)
    collect(library, clip.clipClass(), frame, device, 0, art);
  return art;
}

}  // namespace pv
