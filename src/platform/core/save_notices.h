#pragma once
// What the save store tells the player on screen when their progress cannot be kept, on
// top of its line on the error stream: a short kind and the words to show. The store
// calls a sink of this interface; the app shows the words in the root clip's notice
// banner and traces them. The store knows nothing of clips, the screens nothing of SQLite.

#include <string>

namespace pv {

enum class SaveNotice {
  NotKept,          // there is no place to save: nothing of this run is kept
  ContinueNotKept,  // the save can be read but not written: Continue works, nothing new is kept
  MovedAside,       // the save was damaged: kept aside, a new game starts
  DiskFull,         // a change did not reach the disk for lack of room; retried
  NotSaved,         // a change did not reach the disk for another reason; retried
  WrittenAnew,      // the save was deleted, moved or replaced while the game ran: written again
  SavedAgain,       // what was waiting reached the disk after all
};

// The kind's name in the trace ("disk_full") and its words for the player.
const char* saveNoticeName(SaveNotice kind);
const char* saveNoticeText(SaveNotice kind);

class SaveNotices {
 public:
  virtual ~SaveNotices() = default;
  virtual void notice(SaveNotice kind, const std::string& text) = 0;
};

}  // namespace pv
