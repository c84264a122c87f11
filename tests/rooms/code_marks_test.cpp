// Every code of the level points at its box by a mark the player sees: the picture on the
// box's panel title is drawn on the box in its room before it is opened and beside the
// code wherever the code is found. A code tied to its box only by its number of digits
// (four-digit codes, six boxes of four dials) is the fault this catches.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/library.h"
#include "support/game_content.h"

namespace pv {
namespace {

// A glyph as the player sees it: the emoji-presentation selector makes no other picture.
std::string glyph(std::string text) {
  const std::string selector = "\xEF\xB8\x8F";  // U+FE0F
  for (size_t at; (at = text.find(selector)) != std::string::npos;) text.erase(at, 3);
  return text;
}

// The emoji a class draws on a frame; with `deep`, also those of the clips it places there
// (each on its first frame, as it shows when placed), and theirs.
void collectEmoji(const Library& lib, const ClipClass& cls, int frame, bool deep,
                  std::set<std::string>& out) {
  for (const Shape* s : testing::shapesOn(cls, frame))
    if (s->kind == Shape::Kind::Emoji) out.insert(glyph(s->text));
  if (!deep) return;
  for (const Layer& layer : cls.layers) {
    const int k = layer.keyAt(frame);
    if (k < 0 || !layer.keys[static_cast<size_t>(k)].place) continue;
    if (const ClipClass* child = lib.find(layer.keys[static_cast<size_t>(k)].place->className))
      collectEmoji(lib, *child, 1, true, out);
  }
}

struct CodeRow {
  const char* panel;  // the code's panel
  const char* box;    // its hotspot in the room, closed (frame 1)
  const char* clue;   // where the code is seen
  int clueFrame;      // the frame of `clue` that shows it
  bool deep = true;   // the clue's placed clips count (false: a room frame's own art)
};

// The code panels in the order of the dial panel table, then the hall chest's sequence.
const CodeRow kCodes[] = {
    {"Symbol189copy_265", "Symbol189_243", "Art.Rug", 1},       // 1 2 1 2 1 2 1 2
    {"Symbol29copy_66", "Symbol29_50", "brushes", 41},          // 2 1 2 2 1 2
    {"Symbol33copy_190", "Symbol33_166", "ViewLetter", 1},      // 3 7 5 2 4
    {"Symbol30copy2_156", "Symbol30_143", "Symbol33_166", 12},  // 2 6 4 3
    {"Symbol38copy_315", "Symbol38_293", "game_41", 7, false},  // 6 3 9 5
    {"Symbol53copy_292", "Symbol53_274", "PaperAssembly", 1},   // 4 2 6 3
    {"Symbol75copy_229", "Symbol75_210", "fruits", 30},         // 3 5 9 6
    {"Symbol16copy_155", "Symbol16_135", "banana", 30},         // 4 7 2 5
    {"Symbol51copy_316", "Symbol51_13", "Symbol16_135", 14},    // 3 4 6 2
    {"Symbol60copy_68", "Symbol60_55", "ViewDiary", 1},         // 1 2 2 1 2
    {"Symbol20copy2_291", "Symbol20_266", "owlss", 30},         // the owls' tally
};

class CodeMarks : public testing::GameContent {
 protected:
  std::set<std::string> emojiOf(const std::string& name, int frame, bool deep) {
    std::set<std::string> out;
    collectEmoji(lib_, cls(name), frame, deep, out);
    return out;
  }
};

TEST_F(CodeMarks, EachCodeAndItsBoxShowThePictureOfTheBoxsPanel) {
  std::set<std::string> marks;
  for (const CodeRow& row : kCodes) {
    SCOPED_TRACE(row.panel);
    // The panel's own art (frame 2, open) carries one picture: its title's, in its corners too.
    const std::set<std::string> panel = emojiOf(row.panel, 2, false);
    ASSERT_EQ(panel.size(), 1u) << "the panel should show one picture";
    const std::string mark = *panel.begin();
    EXPECT_TRUE(marks.insert(mark).second) << mark << " marks two boxes";
    EXPECT_EQ(emojiOf(row.box, 1, true).count(mark), 1u) << "the closed box lacks " << mark;
    EXPECT_EQ(emojiOf(row.clue, row.clueFrame, row.deep).count(mark), 1u)
        << row.clue << " on frame " << row.clueFrame << " lacks " << mark;
  }
}

}  // namespace
}  // namespace pv
