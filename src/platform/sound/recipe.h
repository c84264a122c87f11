#pragma once
// A sound recipe as read from content/sounds/NAME.json: voices (one sound event each,
// optionally repeated) and, for music, tracks of notes played by an instrument voice.

#include <cstdint>
#include <string>
#include <vector>

namespace pv {

enum class Wave { Sine, Square, Triangle, Saw, Pluck, WhiteNoise, PinkNoise, BrownNoise };

enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct Partial {
  double ratio = 1;  // of the voice frequency; need not be whole (bells, metal)
  double gain = 1;
};

struct FilterSpec {
  FilterType type = FilterType::None;
  double freq = 1000;  // cutoff or centre, Hz
  double to = 0;       // cutoff at the end of the sweep; 0 keeps freq
  double time = 0;     // sweep length in seconds; 0 sweeps over the whole voice
  double q = 0.707;
};

struct Envelope {
  // Adsr: linear attack, decay to sustain, hold while the note is held, release after.
  // Decay: attack, then exponential fall with time constant `decay`, cut at the note end.
  enum class Kind { Adsr, Decay };
  Kind kind = Kind::Adsr;
  double attack = 0.005;
  double decay = 0;
  double sustain = 1;
  double release = 0.01;
};

// Copies of a voice at regular times with seeded random variation: rain of bubbles,
// hammer blows, a harp glissando (`step` semitones up per copy).
struct Repeat {
  int count = 1;
  double every = 0;   // seconds between copies
  double jitter = 0;  // random shift of each copy's time, +- seconds
  double pitch = 0;   // random detune of each copy, +- semitones
  double step = 0;    // semitones added per copy
  double gain = 0;    // random gain reduction of each copy, 0..1
};

struct Voice {
  double at = 0;   // start, seconds
  double dur = 0;  // held length, seconds (the release comes after)
  Wave wave = Wave::Sine;
  double freq = 440;
  double to = 0;                             // pitch at the end of the sweep; 0 keeps freq
  double sweepTime = 0;                      // 0 sweeps over the whole voice
  double duty = 0.5;                         // square waves
  double damping = 0.996;                    // plucked strings: how fast the string dies
  std::vector<Partial> partials;             // sine only; empty means the plain sine
  double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  double wobble = 0;                         // slow random pitch drift, semitones (creaks)
  double tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
  FilterSpec filter;
  Envelope env;
  double gain = 1;
  double pan = 0;  // -1 left .. 1 right
  Repeat repeat;
};

struct Note {
  double beat = 0;            // start, in beats from the loop start
  double beats = 1;           // length, in beats
  std::vector<double> freqs;  // one for a note, more for a chord; `x` uses the voice's own
};

struct Track {
  std::string name;
  Voice instrument;
  double gate = 0.9;  // held part of each note's length
  std::vector<Note> notes;
};

struct Recipe {
  std::string name;
  std::string file;
  double peak = 0.89;  // the loudest sample after normalising, below full scale
  uint32_t seed = 1;
  std::vector<Voice> voices;
  // Music: a loop of `bars` bars; sound that rings past the end wraps to the start.
  double tempo = 0;  // beats a minute
  int beatsPerBar = 4;
  int bars = 0;
  std::vector<Track> tracks;

  bool loops() const { return bars > 0; }
  double loopSeconds() const { return loops() ? bars * beatsPerBar * 60.0 / tempo : 0; }
};

}  // namespace pv
