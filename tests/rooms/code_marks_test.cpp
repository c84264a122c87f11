// Every code of the level points at its box by a mark the player sees: the picture on the
// box's panel title is drawn on the box in its room before it is opened and beside the
// code wherever the code is found. A code tied to its box only by its number of digits
// (four-digit codes, six boxes of four dials) is the fault this catches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/core/library.h"
#include "rooms/dial_panel.h"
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
  // The code as the player reads it there: digits, or "" where it is drawn otherwise (discs,
  // medallions, a tally).
  const char* digits = "";
};

// The code panels in the order of the dial panel table, then the hall chest's sequence.
const CodeRow kCodes[] = {
    {"Symbol189copy_265", "Symbol189_243", "Art.Rug", 1},  // 1 2 1 2 1 2 1 2
    {"Symbol29copy_66", "Symbol29_50", "brushes", 41},     // 2 1 2 2 1 2
    {"Symbol33copy_190", "Symbol33_166", "ViewLetter", 1, true, "37524"},
    {"Symbol30copy2_156", "Symbol30_143", "Symbol33_166", 12, true, "2643"},
    {"Symbol38copy_315", "Symbol38_293", "game_41", 7, false, "6395"},
    {"Symbol53copy_292", "Symbol53_274", "PaperAssembly", 1, true, "4263"},
    {"Symbol75copy_229", "Symbol75_210", "fruits", 30, true, "3596"},
    {"Symbol16copy_155", "Symbol16_135", "banana", 30, true, "4725"},
    {"Symbol51copy_316", "Symbol51_13", "Symbol16_135", 14, true, "3462"},
    {"Symbol60copy_68", "Symbol60_55", "ViewDiary", 1},  // 1 2 2 1 2
    {"Symbol20copy2_291", "Symbol20_266", "owlss", 30},  // the owls' tally
};

// A digit written in the art, where it stands on the stage of its class.
struct Written {
  std::string text;
  double x, y;
};

// The digit texts a class draws on a frame, and (with `deep`) those of the clips it places
// there on their first frame, at their places. Type under 20 px is not a code.
void collectDigits(const Library& lib, const ClipClass& cls, int frame, bool deep,
                   const Transform& at, std::vector<Written>& out) {
  for (const Shape* s : testing::shapesOn(cls, frame))
    if (s->kind == Shape::Kind::Text && s->size * at.scaleY >= 20 && !s->text.empty() &&
        s->text.find_first_not_of("0123456789") == std::string::npos)
      out.push_back({s->text, at.x + (s->box.x + s->box.width / 2) * at.scaleX,
                     at.y + (s->box.y + s->box.height / 2) * at.scaleY});
  if (!deep) return;
  for (const Layer& layer : cls.layers) {
    const int k = layer.keyAt(frame);
    if (k < 0 || !layer.keys[static_cast<size_t>(k)].place) continue;
    const Placement& p = *layer.keys[static_cast<size_t>(k)].place;
    if (!p.transform.visible || p.transform.alpha <= 0) continue;
    const ClipClass* child = lib.find(p.className);
    if (!child) continue;
    Transform inner = at;
    inner.x = at.x + p.transform.x * at.scaleX;
    inner.y = at.y + p.transform.y * at.scaleY;
    inner.scaleX = at.scaleX * p.transform.scaleX;
    inner.scaleY = at.scaleY * p.transform.scaleY;
    collectDigits(lib, *child, 1, true, inner, out);
  }
}

// The digits read as a player reads them: rows from the top, each left to right; a digit
// drawn twice within a few pixels (its shadow) is read once.
std::string readDigits(std::vector<Written> written) {
  std::vector<Written> once;
  for (const Written& w : written) {
    const bool shadow = std::any_of(once.begin(), once.end(), [&](const Written& o) {
      return o.text == w.text && std::abs(o.x - w.x) <= 4 && std::abs(o.y - w.y) <= 4;
    });
    if (!shadow) once.push_back(w);
  }
  std::sort(once.begin(), once.end(), [](const Written& a, const Written& b) {
    if (std::abs(a.y - b.y) > 12) return a.y < b.y;
    return a.x < b.x;
  });
  std::string out;
  for (const Written& w : once) out += w.text;
  return out;
}

std::vector<int> asNumbers(const std::string& digits) {
  std::vector<int> out;
  for (char c : digits) out.push_back(c - '0');
  return out;
}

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

// Each code written in digits reads, where it is found, as the answer its panel takes.
TEST_F(CodeMarks, EachCodeWrittenInTheArtIsItsPanelsAnswer) {
  for (const CodeRow& row : kCodes) {
    if (!*row.digits) continue;
    SCOPED_TRACE(row.panel);
    std::vector<Written> written;
    collectDigits(lib_, cls(row.clue), row.clueFrame, row.deep, Transform{}, written);
    EXPECT_NE(readDigits(written).find(row.digits), std::string::npos)
        << row.clue << " on frame " << row.clueFrame << " reads " << readDigits(written) << ", not "
        << row.digits;
    const auto& rows = dialPanelRows();
    const auto panel = std::find_if(rows.begin(), rows.end(), [&](const DialPanelRow& r) {
      return std::string(r.className) == row.panel;
    });
    ASSERT_NE(panel, rows.end()) << "no dial panel " << row.panel;
    EXPECT_EQ(panel->ansArr, asNumbers(row.digits)) << "the panel takes another code";
  }
}

}  // namespace
}  // namespace pv
