#include "platform/render/gradient_source.h"

#include <algorithm>
#include <cmath>

namespace pv {
namespace {

constexpr size_t kMaxTables = 4096;

uint32_t premultiplied(double r, double g, double b, double a) {
  auto byte = [](double v) {
    return static_cast<uint32_t>(std::min(1.0, std::max(0.0, v)) * 255 + 0.5);
  };
  return byte(a) << 24 | byte(r * a) << 16 | byte(g * a) << 8 | byte(b * a);
}

}  // namespace

void setCairoGradient(cairo_t* cr, const Paint& paint) {
  cairo_pattern_t* pattern =
      paint.kind == Paint::Kind::Linear
          ? cairo_pattern_create_linear(paint.x0, paint.y0, paint.x1, paint.y1)
          : cairo_pattern_create_radial(paint.cx, paint.cy, 0, paint.cx, paint.cy, paint.radius);
  for (const GradientStop& s : paint.stops)
    cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.color.r, s.color.g, s.color.b,
                                      s.color.a);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

const GradientSource::Table& GradientSource::tableFor(const std::vector<GradientStop>& unsorted) {
  std::string key(reinterpret_cast<const char*>(unsorted.data()),
                  unsorted.size() * sizeof(GradientStop));
  if (auto it = tables_.find(key); it != tables_.end()) return it->second;
  if (tables_.size() >= kMaxTables) tables_.clear();
  Table& table = tables_[key];
  // Stops in offset order (equal offsets keep their order: a hard edge), the ends padded
  // with the first and last colour, as Cairo does.
  std::vector<GradientStop> stops = unsorted;
  std::stable_sort(stops.begin(), stops.end(), [](const GradientStop& a, const GradientStop& b) {
    return a.offset < b.offset;
  });
  size_t next = 0;
  for (int i = 0; i < kTableSize; ++i) {
    const double t = static_cast<double>(i) / (kTableSize - 1);
    while (next < stops.size() && stops[next].offset <= t) ++next;
    Color c;
    if (next == 0) {
      c = stops.front().color;
    } else if (next == stops.size()) {
      c = stops.back().color;
    } else {
      const GradientStop& l = stops[next - 1];
      const GradientStop& r = stops[next];
      const double span = r.offset - l.offset;
      const double k = span > 0 ? (t - l.offset) / span : 1;
      auto mix = [k](double a, double b) { return a + (b - a) * k; };
      c = Color{mix(l.color.r, r.color.r), mix(l.color.g, r.color.g), mix(l.color.b, r.color.b),
                mix(l.color.a, r.color.a)};
    }
    table[static_cast<size_t>(i)] = premultiplied(c.r, c.g, c.b, c.a);
  }
  return table;
}

void GradientSource::paintPath(cairo_t* cr, const Paint& paint, const Rect& userArea,
                               void (*draw)(cairo_t*)) {
  cairo_matrix_t ctm, inv;
  cairo_get_matrix(cr, &ctm);
  inv = ctm;
  const bool invertible = cairo_matrix_invert(&inv) == CAIRO_STATUS_SUCCESS;
  const bool linear = paint.kind == Paint::Kind::Linear;
  const double dx = paint.x1 - paint.x0, dy = paint.y1 - paint.y0, len2 = dx * dx + dy * dy;
  // A linear gradient's t = A*x + B*y + C at device pixel (x, y).
  double A = 0, B = 0, C = 0;
  if (invertible && linear && len2 > 0) {
    A = (inv.xx * dx + inv.yx * dy) / len2;
    B = (inv.xy * dx + inv.yy * dy) / len2;
    C = ((inv.x0 - paint.x0) * dx + (inv.y0 - paint.y0) * dy) / len2;
  }
  // A vector surface (an SVG) keeps Cairo's gradient as a gradient.
  const bool image = cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
  const bool ours = image && invertible && paint.stops.size() >= 2 &&
                    (linear ? len2 > 0 && std::fabs(A) > 1e-12 : paint.radius > 0);
  if (!ours) {
    // Constant along device rows (or degenerate): Cairo's own path is fast and right.
    setCairoGradient(cr, paint);
    draw(cr);
    return;
  }

  // The device pixels of the area, inside the clip.
  double x[4] = {userArea.x, userArea.right(), userArea.x, userArea.right()};
  double y[4] = {userArea.y, userArea.y, userArea.bottom(), userArea.bottom()};
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (int i = 0; i < 4; ++i) {
    cairo_matrix_transform_point(&ctm, &x[i], &y[i]);
    minX = std::min(minX, x[i]), maxX = std::max(maxX, x[i]);
    minY = std::min(minY, y[i]), maxY = std::max(maxY, y[i]);
  }
  double cx1, cy1, cx2, cy2;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  cairo_restore(cr);
  const int left = static_cast<int>(std::floor(std::max(minX - 1, cx1)));
  const int top = static_cast<int>(std::floor(std::max(minY - 1, cy1)));
  const int right = static_cast<int>(std::ceil(std::min(maxX + 1, cx2)));
  const int bottom = static_cast<int>(std::ceil(std::min(maxY + 1, cy2)));
  if (right <= left || bottom <= top) return;
  const int w = right - left, h = bottom - top;
  const int bandRows = static_cast<int>(std::max<size_t>(1, bandPixels_ / static_cast<size_t>(w)));

  const Table& table = tableFor(paint.stops);
  constexpr float last = kTableSize - 1;
  auto lookup = [&](float t) {
    const float i = std::min(last, std::max(0.0f, t * last + 0.5f));
    return table[static_cast<size_t>(i)];
  };
  // Across the rows and the same down the columns (a rectangle shaded left to right):
  // one row is worked out and copied down.
  const bool sameRows = linear && B == 0;
  // Clipping to a band takes the current path, so the shape's path is kept aside.
  cairo_path_t* path = bandRows < h ? cairo_copy_path(cr) : nullptr;
  for (int bandTop = top; bandTop < bottom; bandTop += bandRows) {
    const int rows = std::min(bandRows, bottom - bandTop);
    pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(rows));
    for (int j = 0; j < rows; ++j) {
      uint32_t* row = &pixels_[static_cast<size_t>(j) * w];
      const double py = bandTop + j + 0.5, px = left + 0.5;  // pixel centres
      if (sameRows && j > 0) {
        std::copy(pixels_.begin(), pixels_.begin() + w, row);
      } else if (linear) {
        const float step = static_cast<float>(A);
        float t = static_cast<float>(A * px + B * py + C);
        for (int i = 0; i < w; ++i, t += step) row[i] = lookup(t);
      } else {
        // Distance from the centre in user space, over the radius.
        const double inv_r = 1.0 / paint.radius;
        float ex = static_cast<float>((inv.xx * px + inv.xy * py + inv.x0 - paint.cx) * inv_r);
        float ey = static_cast<float>((inv.yx * px + inv.yy * py + inv.y0 - paint.cy) * inv_r);
        const float sx = static_cast<float>(inv.xx * inv_r),
                    sy = static_cast<float>(inv.yx * inv_r);
        for (int i = 0; i < w; ++i, ex += sx, ey += sy)
          row[i] = lookup(std::sqrt(ex * ex + ey * ey));
      }
    }
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels_.data()), CAIRO_FORMAT_ARGB32, w, rows, w * 4);
    cairo_save(cr);
    // Set with the identity matrix, the source stays locked to device space: a plain copy
    // of whole pixels, with no resampling.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, image, left, bandTop);
    if (path) {
      // One band of a big area: the path painted through the band's rows only.
      cairo_new_path(cr);
      cairo_rectangle(cr, left, bandTop, w, rows);
      cairo_clip(cr);
      cairo_set_matrix(cr, &ctm);
      cairo_append_path(cr, path);
    }
    cairo_set_matrix(cr, &ctm);
    draw(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
  }
  if (path) cairo_path_destroy(path);
}

void GradientSource::trim() {
  if (pixels_.capacity() > bandPixels_) std::vector<uint32_t>().swap(pixels_);
}

}  // namespace pv
