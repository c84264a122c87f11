/*
 * Treats each dial's current frame as its digit and compares the whole set with the row's answer.
 * Opening wires every dial to one press handler, which turns that dial, recounts the matches and,
 * on a full match with the preconditions met, saves the flag, takes the used items and starts the
 * delayed close. The panel keeps references into its row, so the row must outlive it.
 */
#include "rooms/dial_panel.h"

#include "platform/core/fault.h"
#include "state/gamevar.h"

namespace pv {
namespace {

std::string dialName(int k) {
  return "dd" + std::to_string(k);
}

}  // namespace

void turnDial(Clip& dial) {
  dial.gotoAndStop(dial.currentFrame() == dial.totalFrames() ? 1 : dial.currentFrame() + 1);
}

DialPanel::DialPanel(Engine& engine, const ClipClass& cls, const DialPanelRow& row)
    : Panel(engine, cls), ansArr(row.ansArr), len(static_cast<int>(row.ansArr.size())), row_(row) {}

void DialPanel::opened() {
  if (flag(row_.solved)) {
    gotoAndStop(kLast);
    return;
  }
  for (int k = 1; k <= len; ++k)
    if (auto dial = requiredChild(*this, dialName(k))) {
      dial->stop();
      dial->setButtonMode(true);
      onPress(*dial, "pressfunc", [this, k] { pressfunc(k); });
    }
}

bool DialPanel::ready() const {
  for (Flag f : row_.precondition)
    if (!flag(f)) return false;
  return true;
}

void DialPanel::pressfunc(int k) {
  // Presses still arrive between solving and the delayed close; this test makes them do nothing.
  if (flag(row_.solved)) return;
  auto dial = requiredChild(*this, dialName(k));
  if (!dial) return;
  turnDial(*dial);
  playsound("buttonlock");
  // Counted afresh on each press: for answers {3, 1}, dd1 on frame 3 and dd2 on frame 1 give 2,
  // which equals len.
  int right = 0;
  for (int i = 1; i <= len; ++i)
    if (auto d = requiredChild(*this, dialName(i)); d && d->currentFrame() == ansArr[i - 1])
      ++right;
  if (right != len || !ready()) return;
  save(row_.solved, true);
  // This also drops the holder, so the later close() has no mark left to clear.
  releaseZoom();
  for (int item : row_.itemsRemoved) removeItem(item);
  showSolved(kCallMs, row_.roomObject, 2);
}

RoomClass roomClassOf(const DialPanelRow& row) {
  RoomClass rc{
      row.className,
      "dial panel",
      DialPanel::kLast,
      {{"exitbtn", 2, 2}},
      {row.solved.name()},
      [&row](Engine& e, const ClipClass& c) { return std::make_shared<DialPanel>(e, c, row); }};
  for (size_t k = 1; k <= row.ansArr.size(); ++k) rc.children.push_back({dialName(k), 2, 2});
  for (Flag f : row.precondition) rc.flags.push_back(f.name());
  return rc;
}

}  // namespace pv
