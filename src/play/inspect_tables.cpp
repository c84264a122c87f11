/*
 * Answers what a pressed icon or a shown frame means to the inspect window. Views, papers and
 * clues are gathered from the current level's pick-up rows on first use and kept per level;
 * closing frames and press rules are fixed rows. `pressRuleFor` sorts the item into view or paper,
 * then takes the first press row that fits.
 */
#include "play/inspect_tables.h"

#include <algorithm>
#include <map>

#include "state/level.h"

namespace pv {
namespace {

// The result points into `rows`, so the vector must outlast it; null when no row fits.
template <class Row, class Pred>
const Row* find(const std::vector<Row>& rows, Pred pred) {
  auto it = std::find_if(rows.begin(), rows.end(), pred);
  return it == rows.end() ? nullptr : &*it;
}

// The views, papers and clues of one level's pick-ups, made once.
struct FromLevel {
  std::vector<InspectView> views;
  std::vector<PaperPiece> papers;  // in the order the places are tried and the starter's
                                   // icon is looked for
  std::vector<ClueFrame> clues;
};

// Keyed by the level's address. A map leaves its entries in place when others are added, so
// references given out for one level stay good after another level is made.
const FromLevel& fromLevel() {
  static std::map<const Level*, FromLevel> made;
  const Level& level = Level::current();
  auto it = made.find(&level);
  if (it != made.end()) return it->second;
  FromLevel out;
  for (const LevelRow* row : level.rows(RowKind::Pickup)) {
    if (row->use == ItemUse::View) out.views.push_back({row->item, row->view});
    if (row->use == ItemUse::View && row->clue) out.clues.push_back({row->view, *row->clue});
    // The marker is read unchecked, so a paper row must have one.
    if (row->use == ItemUse::Paper) out.papers.push_back({row->item, *row->marker});
  }
  return made.emplace(&level, std::move(out)).first->second;
}

}  // namespace

const std::vector<InspectView>& inspectViews() {
  return fromLevel().views;
}

const std::vector<PaperPiece>& paperPieces() {
  return fromLevel().papers;
}

const std::vector<ClueFrame>& clueFrames() {
  return fromLevel().clues;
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
  // The view table is asked first, so an item in both would count as a view; an item in neither
  // gets no rule and drags.
  const std::optional<PressedIcon> icon = inspectViewFor(item)  ? PressedIcon::View
                                          : paperPieceFor(item) ? PressedIcon::Paper
                                                                : std::optional<PressedIcon>();
  if (!icon) return std::nullopt;
  auto holds = [](std::optional<bool> want, bool is) { return !want || *want == is; };
  // A wanted value of none fits either flag. For a paper piece with the flags false and true, the
  // view row fails on the icon, the next on `innerwindow1`, and the third gives LaterPaper. With
  // `innerwindow` true no paper row fits, so the piece drags.
  const PressRow* row = find(pressRows(), [&](const PressRow& r) {
    return r.icon == *icon && holds(r.innerwindow, innerwindow) &&
           holds(r.innerwindow1, innerwindow1);
  });
  return row ? std::optional<PressRule>(row->rule) : std::nullopt;
}

}  // namespace pv
