#pragma once
// The note strings of music tracks: "C5/2 A4 Bb4+D5/0.5 r/1 x/1 |" -- pitch or chord
// (notes joined by +), r a rest, x a hit at the instrument's own pitch, then /beats
// (1 when left out); | marks a bar line and must fall on a whole bar.

#include <string>
#include <vector>

#include "platform/sound/recipe.h"

namespace pv {

// Frequency in Hz of a note name such as "A4", "C#5", "Bb3"; throws std::invalid_argument.
double noteFrequency(const std::string& name);

// Appends the notes of `text` to `notes`, starting at `beat`; returns the beat after the
// last note. Throws std::invalid_argument naming the faulty token.
double parseNotes(const std::string& text, double beat, int beatsPerBar, double ownFreq,
                  std::vector<Note>& notes);

}  // namespace pv
