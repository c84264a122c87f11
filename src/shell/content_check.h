#pragma once
// Checks that the content gives the application screens what their scripts rely on:
// the root's labels on their frames, the clip classes made by code, the children the
// scripts reach by name on the frames they run, and every sound the game plays. A fault
// throws ContentError "file:line: what".

#include <set>
#include <string>

#include "shell/sound_names.h"

namespace pv {

class Library;

void checkShellContent(const Library& library);
// The notice banner (or the hint card, made the same way): its labels, and the text shape
// whose words it replaces.
void checkNoticeBanner(const Library& library, const char* className = "NoticeBanner");
// `sounds` are the names the sound folder defines; `folder` names it in the message.
void checkSounds(const std::set<std::string>& sounds, const std::string& folder);

}  // namespace pv
