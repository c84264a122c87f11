#pragma once
// The seven outbound-link buttons: a tap anywhere on one opens its address in the
// external browser. Which address each class opens is a table row.

#include <string>

#include "platform/core/clip.h"

namespace pv {

class Browser;
class Settings;

struct LinkRow {
  const char* className;
  const char* setting;  // the settings name of its address; the walkthrough reads the record
  bool walkthrough;
};

// The seven rows, in the order of the link table.
extern const LinkRow kLinkRows[7];

class LinkButton : public Clip {
 public:
  LinkButton(Engine& engine, const ClipClass& cls, const LinkRow& row, Browser& browser,
             const Settings& settings);
  // The address opened now: the walkthrough's is read at the moment of the tap.
  std::string address() const;

 private:
  void openAddress();  // `enaClick`

  const LinkRow& row_;
  Browser& browser_;
  const Settings& settings_;
};

}  // namespace pv
