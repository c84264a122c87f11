/*
 * Measures each clip class once, by a depth-first walk over its layers and keys, and throws at the
 * first cycle or exceeded limit. The stack holds the chain of classes being measured, while the
 * state and size maps are shared by all roots, so a class placed in many places is not walked
 * again. A class's size is final only when its last layer is done, and then passes to the class
 * that placed it.
 */
#include "platform/core/placement_check.h"

#include <algorithm>
#include <vector>

#include "platform/core/json_lines.h"

namespace pv {
namespace {

// What a class makes when shown: how deep its placements go, and an upper bound of the
// objects alive at once (each layer shows one key at a time).
struct Size {
  int depth = 1;
  double objects = 1;
};

// A class in the middle of being measured; layer and key say where the walk resumes once a placed
// class has been finished.
struct Visit {
  explicit Visit(const ClipClass* c) : cls(c) {}
  const ClipClass* cls;
  size_t layer = 0, key = 0;
  double layerMost = 0;  // the largest key of the current layer so far
  Size size;
};

[[noreturn]] void fail(const SourceLocation& where, const std::string& what) {
  throw ContentError(where.str() + ": " + what);
}

}  // namespace

void checkPlacements(const std::map<std::string, std::unique_ptr<ClipClass>>& classes) {
  enum class State { New, Open, Done };
  std::map<const ClipClass*, State> state;
  std::map<const ClipClass*, Size> sizes;
  // Throws std::out_of_range for a missing name, so the references must have been checked before.
  auto find = [&](const std::string& name) { return classes.at(name).get(); };

  for (const auto& [name, root] : classes) {
    if (state[root.get()] == State::Done) continue;
    // Depth first without recursion: a long chain of classes must not use up the stack.
    std::vector<Visit> stack{Visit{root.get()}};
    state[root.get()] = State::Open;
    while (!stack.empty()) {
      Visit& v = stack.back();
      if (v.layer == v.cls->layers.size()) {
        // Copied because pop_back destroys the visit that v refers to.
        const Visit done = v;
        state[done.cls] = State::Done;
        sizes[done.cls] = done.size;
        stack.pop_back();
        if (done.size.depth > kMaxPlacementDepth)
          fail(done.cls->where, "class " + done.cls->name + " places clips " +
                                    std::to_string(done.size.depth) + " deep, more than the " +
                                    std::to_string(kMaxPlacementDepth) + " allowed");
        if (done.size.objects > kMaxObjects)
          fail(done.cls->where, "class " + done.cls->name + " makes more than " +
                                    std::to_string(static_cast<long>(kMaxObjects)) +
                                    " objects at once");
        if (!stack.empty()) {
          Visit& parent = stack.back();
          // The parent stopped at this key without advancing, so it takes in the result here and
          // then moves on.
          parent.layerMost = std::max(parent.layerMost, done.size.objects);
          parent.size.depth = std::max(parent.size.depth, done.size.depth + 1);
          ++parent.key;
        }
        continue;
      }
      const Layer& layer = v.cls->layers[v.layer];
      if (v.key == layer.keys.size()) {
        // Layers add up while the keys within one compete: keys of 5 and 3 objects, then a layer
        // with one of 4, make 1 + 5 + 4 = 10. The cap keeps the sum from growing without bound yet
        // still above the limit.
        v.size.objects = std::min(v.size.objects + v.layerMost, kMaxObjects + 1);
        v.layerMost = 0;
        ++v.layer;
        v.key = 0;
        continue;
      }
      const Keyframe& k = layer.keys[v.key];
      if (!k.place) {
        ++v.key;
        continue;
      }
      const ClipClass* placed = find(k.place->className);
      switch (state[placed]) {
        case State::Done:
          v.layerMost = std::max(v.layerMost, sizes[placed].objects);
          v.size.depth = std::max(v.size.depth, sizes[placed].depth + 1);
          ++v.key;
          break;
        // An open class is still on the stack, so reaching it again closes a cycle. With A, B on
        // the stack and B placing A, the message shows "A > B > A".
        case State::Open: {
          std::string chain;
          auto from = std::find_if(stack.begin(), stack.end(),
                                   [&](const Visit& s) { return s.cls == placed; });
          for (auto it = from; it != stack.end(); ++it) chain += it->cls->name + " > ";
          fail(k.place->where,
               "class " + placed->name + " places itself (" + chain + placed->name + ")");
        }
        case State::New:
          state[placed] = State::Open;
          // May move the stack's storage and leave v dangling, so v is not used after this; the
          // next round fetches it afresh.
          stack.push_back(Visit{placed});
          break;
      }
    }
  }
}

}  // namespace pv
