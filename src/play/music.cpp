/*
 * Keeps one on/off state for the looping track and mirrors it on the button, frame 1 for on and 2
 * for off; without a button only the sound changes.
 */
#include "play/music.h"

#include "platform/core/clip.h"
#include "platform/core/sound.h"

namespace pv {

void Music::start() {
  sval_ = 0.3;
  bgsoundon_ = true;
  playLoop();
}

void Music::toggle(Clip* button) {
  if (bgsoundon_) {
    bgsoundon_ = false;
    if (button) button->gotoAndStop(2);
    sound_.stopAll();
  } else {
    bgsoundon_ = true;
    sval_ = 0.3;
    playLoop();
    if (button) button->gotoAndStop(1);
  }
}

void Music::stopAll() {
  sound_.stopAll();
}

void Music::playLoop() {
  gsoundval_ = sval_;
  sound_.playMusic(gsound_, kLoops, gsoundval_);
}

}  // namespace pv
