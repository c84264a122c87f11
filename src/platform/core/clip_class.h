#pragma once
// A clip class as the content library defines it: its frames, labels and the layers
// of keyframes that place children and shapes on those frames.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/shape.h"

namespace pv {

// Where something was written, for error messages and for checks made by later layers.
struct SourceLocation {
  std::string file;
  int line = 0;
  std::string str() const { return file + ":" + std::to_string(line); }
};

struct Transform {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
};

// A child clip placed by a keyframe.
struct Placement {
  std::string className;
  std::string name;  // instance name; may be empty
  Transform transform;
  SourceLocation where;
};

struct Keyframe {
  int at = 1;  // first frame of its span
  std::optional<Placement> place;
  std::shared_ptr<const std::vector<Shape>> shapes;  // null when the key draws nothing
  bool tween = false;  // interpolate the placement linearly to the next key
  // Consecutive keys of a layer that place the same class under the same name form one
  // run: the child they place is one object for the whole run. -1 when nothing is placed.
  int run = -1;
  SourceLocation where;
};

// Keys in frame order; a key lasts until the next key of its layer (an empty key ends a
// span). Layers are listed bottom to top.
struct Layer {
  std::string name;
  std::vector<Keyframe> keys;

  // Index of the key whose span holds `frame`, or -1.
  int keyAt(int frame) const;
};

struct ClipClass {
  std::string name;
  int frames = 1;
  std::map<std::string, int> labels;  // label -> frame
  std::vector<Layer> layers;
  bool buttonMode = false;  // hand cursor
  bool mouseChildren = true;
  std::optional<Rect> clipRect;
  SourceLocation where;

  int frameOf(const std::string& label) const;  // 0 when absent
  std::string labelAt(int frame) const;         // "" when the frame has no label
};

}  // namespace pv
