/*
 * Gives each kind of save notice its fixed name and the text for the player. Both lookups go
 * through one table indexed by the enum's value, and a compile-time check keeps the table and the
 * enum in step.
 */
#include "platform/core/save_notices.h"

namespace pv {

namespace {

struct SaveNoticeRow {
  SaveNotice kind;
  const char* name;
  const char* text;
};

// In the order of the enum.
constexpr SaveNoticeRow kSaveNoticeRows[] = {
    {SaveNotice::NotKept, "not_kept",
     "Your progress cannot be saved here, so this game will not be kept after you quit."},
    {SaveNotice::ContinueNotKept, "continue_not_kept",
     "The save folder is read-only: you can continue your game, but new progress will not "
     "be kept."},
    {SaveNotice::MovedAside, "moved_aside",
     "Your saved game was damaged, so it was put aside and a new game starts."},
    {SaveNotice::DiskFull, "disk_full",
     "The disk is full: your progress is kept for now and saved as soon as there is room."},
    {SaveNotice::NotSaved, "not_saved",
     "Your progress could not be saved just now: the game keeps it and tries again."},
    {SaveNotice::WrittenAnew, "written_anew",
     "Your saved game was moved or deleted while you played: it is saved again, with all "
     "your progress."},
    {SaveNotice::SavedAgain, "saved_again", "Saved again: all your progress is safe."},
};

// Each row's kind must equal its index: with kinds 0, 1, 3 the third row fails, as 3 is not 2. The
// final count catches rows missing at the end, and relies on SavedAgain being the enum's last
// value.
constexpr bool inEnumOrder() {
  int i = 0;
  for (const SaveNoticeRow& r : kSaveNoticeRows)
    if (static_cast<int>(r.kind) != i++) return false;
  return i == static_cast<int>(SaveNotice::SavedAgain) + 1;
}
static_assert(inEnumOrder(), "one row a kind, in the order of the enum");

// Indexes without a range check, so `kind` must be one of the enum's named values.
const SaveNoticeRow& row(SaveNotice kind) {
  return kSaveNoticeRows[static_cast<int>(kind)];
}

}  // namespace

const char* saveNoticeName(SaveNotice kind) {
  return row(kind).name;
}

const char* saveNoticeText(SaveNotice kind) {
  return row(kind).text;
}

}  // namespace pv
