#pragma once
// What the inspect window `iner` shows and does, as data: which icon opens which view,
// the four paper pieces with their starter markers, the views that mark a clue as seen (these
// three from the level's pick-ups),
// the press rules in the order they are tried, and the three further frames the close
// button knows. The window that reads them is in inspect_window.cpp.

#include <optional>
#include <vector>

#include "state/flag_table.h"

namespace pv {

// Pressing icon `i`N opens the window on `frame`.
struct InspectView {
  int item;
  int frame;
};

// Paper piece N fills place `obj`N; its first press with the window closed places it by
// itself and sets its starter marker.
struct PaperPiece {
  int item;
  Flag marker;
};

// Showing `frame` marks `clue` as seen.
struct ClueFrame {
  int frame;
  Flag clue;
};

// Closing the window while it shows `frame`: item N is given up once `taken` is set,
// otherwise the last view's icon shows again.
struct ClosingFrame {
  int frame;
  const char* taken;
  int item;
};

// What a press on an icon does when the window takes it. A press that no row takes drags.
enum class PressRule { OpenView, FirstPaper, LaterPaper };
enum class PressedIcon { View, Paper };
struct PressRow {
  PressedIcon icon;
  std::optional<bool> innerwindow, innerwindow1;  // the value each must have; none: either
  PressRule rule;
};

inline constexpr int kWindowClosedFrame = 1;
inline constexpr int kPaperFrame = 7;
inline constexpr const char* kCreditsLabel = "end";
inline constexpr const char* kCreditsName = "credits";  // also `lastobj` of the credits view
inline constexpr const char* kPapers = "papers";        // the assembly on the paper frame

const std::vector<InspectView>& inspectViews();
const std::vector<PaperPiece>& paperPieces();
const std::vector<ClueFrame>& clueFrames();
const std::vector<ClosingFrame>& closingFrames();
const std::vector<PressRow>& pressRows();

const InspectView* inspectViewFor(int item);
const PaperPiece* paperPieceFor(int item);
const ClosingFrame* closingFrameAt(int frame);
// The first press rule that takes a press on icon `i`N, none for a drag.
std::optional<PressRule> pressRuleFor(int item, bool innerwindow, bool innerwindow1);

}  // namespace pv
