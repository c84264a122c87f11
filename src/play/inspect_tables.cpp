/*
 * Maps items and frames to what the inspect window does with them, and decides what pressing an
 * icon means. pressRuleFor first classifies the item through the view and paper tables, then
 * matches its class and two flags against the press rows. A null or empty result means that no row
 * applies, which the press handler takes as leave to drag the icon.
 */
#include "play/inspect_tables.h"

#include <algorithm>

namespace pv {
namespace {

// The result points into the given vector, so that vector must outlive it; the static tables here
// do.
template <class Row, class Pred>
const Row* find(const std::vector<Row>& rows, Pred pred) {
  auto it = std::find_if(rows.begin(), rows.end(), pred);
  return it == rows.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<InspectView>& inspectViews() {
  static const std::vector<InspectView> rows = {
      {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {10, 8}, {11, 9},
  };
  return rows;
}

const std::vector<PaperPiece>& paperPieces() {
  // In the order the places are tried and the starter's icon is looked for.
  static const std::vector<PaperPiece> rows = {
      {6, "i55"},
      {7, "i56"},
      {8, "i57"},
      {9, "i58"},
  };
  return rows;
}

const std::vector<ClueFrame>& clueFrames() {
  static const std::vector<ClueFrame> rows = {
      {5, "Clue1_Saw"},
      {8, "Clue2_Saw"},
      {9, "Clue3_Saw"},
  };
  return rows;
}

const std::vector<ClosingFrame>& closingFrames() {
  // No view lies on these frames; the credits view must not either, or closing it would
  // give up an item.
  static const std::vector<ClosingFrame> rows = {
      {20, "t39", 1},
      {70, "t32", 6},
      {60, "t35", 5},
  };
  return rows;
}

const std::vector<PressRow>& pressRows() {
  using I = PressedIcon;
  using R = PressRule;
  // An empty condition accepts either value. No paper row accepts innerwindow as true, so the
  // pieces then get no press rule and can be dragged.
  static const std::vector<PressRow> rows = {
      // icon     innerwindow   innerwindow1  rule
      {I::View, std::nullopt, std::nullopt, R::OpenView},
      {I::Paper, false, false, R::FirstPaper},
      {I::Paper, false, true, R::LaterPaper},
  };
  return rows;
}

const InspectView* inspectViewFor(int item) {
  return find(inspectViews(), [item](const InspectView& v) { return v.item == item; });
}

const PaperPiece* paperPieceFor(int item) {
  return find(paperPieces(), [item](const PaperPiece& p) { return p.item == item; });
}

const ClosingFrame* closingFrameAt(int frame) {
  return find(closingFrames(), [frame](const ClosingFrame& c) { return c.frame == frame; });
}

std::optional<PressRule> pressRuleFor(int item, bool innerwindow, bool innerwindow1) {
  const std::optional<PressedIcon> icon = inspectViewFor(item)  ? PressedIcon::View
                                          : paperPieceFor(item) ? PressedIcon::Paper
                                                                : std::optional<PressedIcon>();
  // An item in neither table, such as 12, has no press rule whatever the flags say.
  if (!icon) return std::nullopt;
  auto holds = [](std::optional<bool> want, bool is) { return !want || *want == is; };
  const PressRow* row = find(pressRows(), [&](const PressRow& r) {
    return r.icon == *icon && holds(r.innerwindow, innerwindow) &&
           holds(r.innerwindow1, innerwindow1);
  });
  // Item 7 with innerwindow false and innerwindow1 true skips the first two rows and gives
  // LaterPaper.
  return row ? std::optional<PressRule>(row->rule) : std::nullopt;
}

}  // namespace pv
