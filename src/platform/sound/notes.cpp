/*
 * Turns note text into pitches and times. parseNotes walks the tokens with a running beat that it
 * takes from the caller and hands back, so phrases can be chained. It leaves lengths to parseBeats
 * and pitches to noteFrequency; what these throw is thrown again with the token in front.
 */
#include "platform/sound/notes.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "platform/core/echo.h"

namespace pv {

namespace {

// Semitones above C of the seven letters.
int letterSemitone(char letter) {
  static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (letter < 'A' || letter > 'G') return -1;
  return kSemitones[letter - 'A'];
}

double parseBeats(const std::string& text) {
  size_t used = 0;
  double beats = 0;
  try {
    beats = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stod stops at the first char it cannot use, so "2x" leaves `used` at 1 of 2. For an empty text
  // `used` equals the size, and the zero beats refuse it.
  if (used != text.size() || !(beats > 0))
    throw std::invalid_argument("bad length " + echoed(text));
  return beats;
}

}  // namespace

double noteFrequency(const std::string& name) {
  int semitone = name.empty() ? -1 : letterSemitone(name[0]);
  if (semitone < 0) throw std::invalid_argument("unknown pitch " + echoed(name));
  size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
  std::string octave = name.substr(i);
  if (octave.empty() || octave.size() > 2 || !std::isdigit(static_cast<unsigned char>(octave[0])) ||
      (octave.size() == 2 && !std::isdigit(static_cast<unsigned char>(octave[1]))))
    throw std::invalid_argument("unknown pitch " + echoed(name));
  // MIDI numbers: A4 gives 12 * 5 + 9 = 69, which is 440 Hz. Cb4 has semitone -1 and gives 59, the
  // B below C4.
  int midi = 12 * (std::stoi(octave) + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double parseNotes(const std::string& text, double beat, int beatsPerBar, double ownFreq,
                  std::vector<Note>& notes) {
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    if (token == "|") {
      double inBar = std::fmod(beat, beatsPerBar);
      // Summed fractions may end just under a bar, where fmod gives nearly beatsPerBar instead of
      // nearly 0, so both count as on the bar.
      if (std::abs(inBar) > 1e-6 && std::abs(inBar - beatsPerBar) > 1e-6) {
        std::ostringstream what;
        what << "bar line after " << beat << " beats, not on a whole bar of " << beatsPerBar;
        throw std::invalid_argument(what.str());
      }
      continue;
    }
    size_t slash = token.find('/');
    std::string pitch = token.substr(0, slash);
    Note note;
    note.beat = beat;
    try {
      note.beats = slash == std::string::npos ? 1 : parseBeats(token.substr(slash + 1));
      if (pitch == "x") {
        note.freqs.push_back(ownFreq);
      } else if (pitch != "r") {
        std::istringstream chord(pitch);
        std::string one;
        while (std::getline(chord, one, '+')) note.freqs.push_back(noteFrequency(one));
      }
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument("note " + echoed(token) + ": " + e.what());
    }
    beat += note.beats;
    // A rest has moved the beat on but leaves no note.
    if (!note.freqs.empty()) notes.push_back(note);
  }
  return beat;
}

}  // namespace pv
