/*
 * Turns the JSON text of a sound into a Recipe, or throws a RecipeError with file and line at the
 * first fault. loadRecipe reads the file and passes it to readRecipe, which runs one Reader over
 * it. The Reader parses the text, then indexes its lines, then walks down from recipe() into
 * voices and tracks. Each step carries the JSON pointer of its value, from which fail() finds the
 * line. The cost of the whole is checked last, when every part has been read.
 */
#include "platform/sound/recipe_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/echo.h"
#include "platform/core/json_lines.h"
#include "platform/sound/notes.h"

namespace pv {

namespace {

using json = nlohmann::json;
using Path = json::json_pointer;

const std::map<std::string, Wave> kWaves = {
    {"sine", Wave::Sine},      {"square", Wave::Square},   {"triangle", Wave::Triangle},
    {"saw", Wave::Saw},        {"pluck", Wave::Pluck},     {"noise", Wave::WhiteNoise},
    {"pink", Wave::PinkNoise}, {"brown", Wave::BrownNoise}};

// FilterType::None has no word here: a voice gets it by leaving `filter` out.
const std::map<std::string, FilterType> kFilters = {{"lowpass", FilterType::Lowpass},
                                                    {"highpass", FilterType::Highpass},
                                                    {"bandpass", FilterType::Bandpass}};

// Keys of a voice, and the ones a track's instrument leaves to its notes.
const std::set<std::string> kVoiceKeys = {"at",     "dur",     "wave",    "freq",     "to",
                                          "glide",  "duty",    "damping", "partials", "vibrato",
                                          "wobble", "tremolo", "filter",  "adsr",     "decay",
                                          "attack", "gain",    "pan",     "repeat"};
// voice() takes these out of kVoiceKeys for an instrument, so writing one there is refused as an
// unknown key instead of being ignored.
const std::set<std::string> kNoteKeys = {"at", "dur", "repeat"};
const std::set<std::string> kRecipeKeys = {"peak",        "seed", "voices", "tempo",
                                           "beatsPerBar", "bars", "tracks"};
const std::set<std::string> kTrackKeys = {"name", "instrument", "gate", "notes", "times"};
const std::set<std::string> kFilterKeys = {"type", "freq", "to", "time", "q"};
const std::set<std::string> kRepeatKeys = {"count", "every", "jitter", "pitch", "step", "gain"};

// Half of the 44100 Hz sample rate; a higher frequency cannot be held in the samples and would
// fold back to a lower one.
constexpr double kNyquist = 22050;
// The longest sound, and the most voice time one recipe may render: the game's own
// sounds stay under 40 s and 200 voice seconds.
constexpr double kMaxSoundSeconds = 120;
// Counted in sine seconds: a 10 s voice of 8 partials takes 80 of them.
constexpr double kMaxVoiceSeconds = 2000;
constexpr double kMaxStrikes = 20000;  // voices, repeats and notes; the music has under 1,000

std::string list(const std::set<std::string>& keys) {
  std::string out;
  for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
  return out;
}

template <class T>
std::string list(const std::map<std::string, T>& table) {
  std::set<std::string> keys;
  for (const auto& [k, v] : table) keys.insert(k);
  return list(keys);
}

// Holds references to the caller's strings, so it must not outlive them. read() has to fill lines_
// before anything can call fail().
class Reader {
 public:
  Reader(const std::string& text, const std::string& file, const std::string& name)
      : text_(text), file_(file), name_(name) {}

  Recipe read() {
    json doc;
    try {
      // A parse error brings its own line. fail() cannot be used here, as lines_ is not built
      // until the text is known to parse.
      doc = parseJson(text_, file_);
    } catch (const JsonParseError& e) {
      throw RecipeError(file_ + ":" + std::to_string(e.line) + ": " + name_ + ": " + e.problem);
    }
    lines_ = std::make_unique<JsonLines>(text_);
    Recipe r = recipe(doc, Path());
    checkCost(r);
    return r;
  }

 private:
  // What the recipe asks of the synthesiser at start-up: the samples it holds and the
  // voices it renders. Every number can be within its own range and the whole still ask
  // for gigabytes or minutes.
  void checkCost(const Recipe& r) const {
    // A voice of many partials costs as many sines.
    auto weight = [](const Voice& v) { return std::max<double>(1, v.partials.size()); };
    // Music lasts exactly its loop, since what rings past the end wraps round. For an effect this
    // starts at 0 and grows to the end of its latest voice.
    double seconds = r.loopSeconds(), voiceSeconds = 0, strikes = 0;
    for (const Voice& v : r.voices) {
      const double held = v.dur + v.env.release;
      // The latest start the last copy can have, with the jitter taken at its full length. With at
      // 1, count 5, every 0.5 and jitter 0.1 it is 1 + 4 * 0.5 + 0.1 = 3.1 s.
      const double last = v.at + (v.repeat.count - 1) * v.repeat.every + v.repeat.jitter;
      if (!r.loops()) seconds = std::max(seconds, last + held);
      voiceSeconds += v.repeat.count * held * weight(v);
      strikes += v.repeat.count;
    }
    // An effect has tempo 0, which must not be divided by.
    const double secondsPerBeat = r.tempo > 0 ? 60 / r.tempo : 0;
    for (const Track& t : r.tracks)
      for (const Note& n : t.notes) {
        // At tempo 120 a beat is 0.5 s, so a note of 2 beats with gate 0.9 and release 0.01 sounds
        // for 0.91 s. A chord counts this once for each of its pitches.
        const double held = n.beats * secondsPerBeat * t.gate + t.instrument.env.release;
        voiceSeconds += n.freqs.size() * held * weight(t.instrument);
        strikes += n.freqs.size();
      }
    std::ostringstream what;
    if (seconds > kMaxSoundSeconds)
      what << "the sound lasts " << seconds << " s, more than the " << kMaxSoundSeconds
           << " s allowed";
    else if (voiceSeconds > kMaxVoiceSeconds)
      what << "its voices sound " << voiceSeconds << " s in all, more than the " << kMaxVoiceSeconds
           << " s allowed";
    else if (strikes > kMaxStrikes)
      what << "it strikes " << strikes << " voices and notes, more than the " << kMaxStrikes
           << " allowed";
    if (!what.str().empty()) fail(Path(), what.str());
  }

  // Needs lines_. A path that is not in the text, such as that of a missing key, gets the line of
  // the nearest value around it.
  [[noreturn]] void fail(const Path& at, const std::string& what) const {
    throw RecipeError(file_ + ":" + std::to_string(lines_->line(at)) + ": " + name_ + ": " + what);
  }

  // What a value is called in messages: its key, or its place in a list.
  static std::string label(const Path& at) { return at.empty() ? "the recipe" : at.back(); }

  // Callers run this before they look up a key in `v`. A misspelt key is reported at its own line,
  // with the keys that would be accepted, so it cannot silently leave a default in place.
  const json& object(const json& v, const Path& at, const std::set<std::string>& keys) const {
    if (!v.is_object()) fail(at, label(at) + " must be an object");
    for (auto it = v.begin(); it != v.end(); ++it)
      if (!keys.count(it.key()))
        fail(at / it.key(), "unknown key " + echoed(it.key()) + " (known: " + list(keys) + ")");
    return v;
  }

  // The fallback is returned without a range check, and callers rely on that: `to` falls back to 0
  // although its range starts at 20, so 0 can only mean that the key was left out. Both bounds are
  // allowed values.
  double number(const json& obj, const Path& at, const std::string& key, double fallback, double lo,
                double hi) const {
    if (!obj.contains(key)) return fallback;
    // The lookup on a const object must follow the contains() test, since operator[] does not
    // handle a missing key there.
    const json& v = obj[key];
    if (!v.is_number()) fail(at / key, key + " must be a number");
    double d = v.get<double>();
    if (d < lo || d > hi) {
      std::ostringstream what;
      what << key << " is " << d << ", must be within " << lo << " .. " << hi;
      fail(at / key, what.str());
    }
    return d;
  }

  int whole(const json& obj, const Path& at, const std::string& key, int fallback, int lo,
            int hi) const {
    double d = number(obj, at, key, fallback, lo, hi);
    // number() has already kept d within int bounds, so the cast cannot overflow. 3.0 passes as 3,
    // while 3.5 is refused.
    if (d != double(int(d))) fail(at / key, key + " must be a whole number");
    return int(d);
  }

  template <class T>
  T choice(const json& obj, const Path& at, const std::string& key,
           const std::map<std::string, T>& table, T fallback) const {
    if (!obj.contains(key)) return fallback;
    const json& v = obj[key];
    // A value that is not a string is treated like an unknown word and gets the same message with
    // the list of choices.
    auto it = v.is_string() ? table.find(v.get<std::string>()) : table.end();
    if (it == table.end()) fail(at / key, key + " must be one of " + list(table));
    return it->second;
  }

  // [a, b, ...] of numbers, each within lo .. hi.
  std::vector<double> numbers(const json& v, const Path& at, const std::string& what, size_t count,
                              double lo, double hi) const {
    // One range serves all the values of the list, so a caller whose values differ in range passes
    // the widest and checks the narrower one itself, as tremolo depth and sustain do.
    if (!v.is_array() || v.size() != count)
      fail(at, what + " must be a list of " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (size_t i = 0; i < count; ++i) {
      if (!v[i].is_number()) fail(at / i, what + " must hold numbers");
      double d = v[i].get<double>();
      if (d < lo || d > hi) {
        std::ostringstream msg;
        msg << what << " value " << d << " is not within " << lo << " .. " << hi;
        fail(at / i, msg.str());
      }
      out.push_back(d);
    }
    return out;
  }

  FilterSpec filter(const json& v, const Path& at) const {
    object(v, at, kFilterKeys);
    FilterSpec f;
    if (!v.contains("type")) fail(at, "filter needs a type");
    f.type = choice(v, at, "type", kFilters, FilterType::None);
    f.freq = number(v, at, "freq", f.freq, 20, kNyquist * 0.95);
    // Left out, `to` is 0 and the filter keeps `freq`; a `time` of 0 spreads the sweep over the
    // whole voice.
    f.to = number(v, at, "to", 0, 20, kNyquist * 0.95);
    f.time = number(v, at, "time", 0, 0, 60);
    f.q = number(v, at, "q", f.q, 0.1, 50);
    return f;
  }

  Repeat repeat(const json& v, const Path& at) const {
    object(v, at, kRepeatKeys);
    Repeat r;
    // At least 1, since the count includes the voice itself: a count of 1 is the voice without
    // further copies.
    r.count = whole(v, at, "count", 1, 1, 1000);
    r.every = number(v, at, "every", 0, 0, 60);
    r.jitter = number(v, at, "jitter", 0, 0, 10);
    r.pitch = number(v, at, "pitch", 0, 0, 24);
    r.step = number(v, at, "step", 0, -24, 24);
    r.gain = number(v, at, "gain", 0, 0, 1);
    return r;
  }

  // An effect voice (`note` false) or a track's instrument (`note` true: at and dur come
  // from each note, and freq is the pitch of `x` hits).
  Voice voice(const json& v, const Path& at, bool note) const {
    std::set<std::string> keys = kVoiceKeys;
    if (note)
      for (const auto& k : kNoteKeys) keys.erase(k);
    object(v, at, keys);
    Voice out;
    out.at = number(v, at, "at", 0, 0, 60);
    if (!note && !v.contains("dur")) fail(at, "voice needs dur (seconds)");
    // The fallback 0 is reached by instruments only, as an effect voice without `dur` has just
    // been refused.
    out.dur = number(v, at, "dur", 0, 0.001, 60);
    if (!v.contains("wave")) fail(at, "voice needs a wave (" + list(kWaves) + ")");
    out.wave = choice(v, at, "wave", kWaves, Wave::Sine);
    out.freq = number(v, at, "freq", out.freq, 10, kNyquist * 0.9);
    out.to = number(v, at, "to", 0, 10, kNyquist * 0.9);
    out.sweepTime = number(v, at, "glide", 0, 0, 60);
    if (out.wave == Wave::Pluck && v.contains("to"))
      fail(at / "to", "a plucked string cannot glide");
    out.duty = number(v, at, "duty", out.duty, 0.05, 0.95);
    out.damping = number(v, at, "damping", out.damping, 0.9, 1);
    if (v.contains("partials")) {
      const json& ps = v["partials"];
      Path pat = at / "partials";
      if (out.wave != Wave::Sine) fail(pat, "partials are for sine waves only");
      if (!ps.is_array() || ps.empty()) fail(pat, "partials must be a list of [ratio, gain]");
      for (size_t i = 0; i < ps.size(); ++i) {
        auto rg = numbers(ps[i], pat / i, "partial [ratio, gain]", 2, 0, 64);
        // Uses out.freq, so `freq` must be read before the partials. At 440 Hz a ratio of 50 gives
        // 22000 Hz and passes; 51 gives 22440 Hz and is refused.
        if (rg[0] * out.freq >= kNyquist) fail(pat / i, "partial above the Nyquist frequency");
        out.partials.push_back({rg[0], rg[1]});
      }
    }
    if (v.contains("vibrato")) {
      auto rd = numbers(v["vibrato"], at / "vibrato", "vibrato [rate, depth]", 2, 0, 40);
      out.vibratoRate = rd[0];
      out.vibratoDepth = rd[1];
    }
    out.wobble = number(v, at, "wobble", 0, 0, 24);
    if (v.contains("tremolo")) {
      auto rd = numbers(v["tremolo"], at / "tremolo", "tremolo [rate, depth]", 2, 0, 100);
      // The shared range of 0 .. 100 is meant for the rate, so the depth needs its own limit.
      if (rd[1] > 1) fail(at / "tremolo", "tremolo depth must be within 0 .. 1");
      out.tremoloRate = rd[0];
      out.tremoloDepth = rd[1];
    }
    if (v.contains("filter")) out.filter = filter(v["filter"], at / "filter");
    // Changes out.env in place. A voice with none of the envelope keys keeps the defaults of
    // Envelope: a 5 ms attack, full sustain and a 10 ms release.
    envelope(v, at, out.env);
    out.gain = number(v, at, "gain", 1, 0, 4);
    out.pan = number(v, at, "pan", 0, -1, 1);
    if (v.contains("repeat")) out.repeat = repeat(v["repeat"], at / "repeat");
    return out;
  }

  void envelope(const json& v, const Path& at, Envelope& env) const {
    if (v.contains("adsr") && v.contains("decay"))
      fail(at / "decay", "a voice has either adsr or decay, not both");
    if (v.contains("adsr")) {
      if (v.contains("attack")) fail(at / "attack", "attack is the first value of adsr");
      auto a = numbers(v["adsr"], at / "adsr", "adsr [attack, decay, sustain, release]", 4, 0, 60);
      if (a[2] > 1) fail(at / "adsr", "sustain (third value of adsr) must be within 0 .. 1");
      // The order must match the members of Envelope: kind, attack, decay, sustain, release.
      env = {Envelope::Kind::Adsr, a[0], a[1], a[2], a[3]};
    } else if (v.contains("decay")) {
      // Sustain and release keep their defaults, so checkCost still adds 0.01 s of release to such
      // a voice.
      env.kind = Envelope::Kind::Decay;
      env.decay = number(v, at, "decay", 0, 0.0005, 60);
      // An attack left out becomes 1 ms here, shorter than the 5 ms default of Envelope, which
      // this overwrites.
      env.attack = number(v, at, "attack", 0.001, 0, 60);
    } else if (v.contains("attack")) {
      fail(at / "attack", "attack belongs with decay; use adsr for a held note");
    }
  }

  // `r` must already hold bars and beatsPerBar: the bar lines and the final length check depend on
  // them.
  Track track(const json& v, const Path& at, const Recipe& r, size_t index) const {
    object(v, at, kTrackKeys);
    Track t;
    // A name that is not a string counts as none, and the track is then called by its place: "#1"
    // for index 0.
    const bool named = v.contains("name") && v["name"].is_string();
    t.name = named ? v["name"].get<std::string>() : "#" + std::to_string(index + 1);
    // How messages name the track: its name quoted as input is, or its number.
    const std::string track = "track " + (named ? echoed(t.name) : t.name);
    if (!v.contains("instrument")) fail(at, track + " needs an instrument");
    t.instrument = voice(v["instrument"], at / "instrument", true);
    // A gate above 1 holds a note beyond its written length, into the notes after it.
    t.gate = number(v, at, "gate", t.gate, 0.05, 4);
    int times = whole(v, at, "times", 1, 1, 1000);
    if (!v.contains("notes")) fail(at, track + " needs notes");
    // Notes are one string or a list of strings (a line a phrase), repeated `times`.
    std::vector<std::pair<std::string, Path>> phrases;
    // Each phrase keeps the path of its own string, so a bad note is reported at that line and not
    // at the start of the list.
    const json& notes = v["notes"];
    if (notes.is_string()) {
      phrases.emplace_back(notes.get<std::string>(), at / "notes");
    } else if (notes.is_array()) {
      for (size_t i = 0; i < notes.size(); ++i) {
        if (!notes[i].is_string()) fail(at / "notes" / i, "notes must be strings");
        phrases.emplace_back(notes[i].get<std::string>(), at / "notes" / i);
      }
    } else {
      fail(at / "notes", "notes must be a string or a list of strings");
    }
    // The beat runs on through all phrases and repeats, so the stored notes count from the start
    // of the loop. Bar lines are checked anew each time round: in bars of 4, "A4/4 | A4/2" passes
    // once, but its second round starts at beat 6 and meets the bar line at 10.
    double beat = 0;
    for (int n = 0; n < times; ++n)
      for (const auto& [text, where] : phrases) {
        try {
          beat = parseNotes(text, beat, r.beatsPerBar, t.instrument.freq, t.notes);
        } catch (const std::invalid_argument& e) {
          fail(where, track + ": " + e.what());
        }
      }
    double loopBeats = double(r.bars) * r.beatsPerBar;
    // A track must fill the loop exactly, with rests where it is silent: 8 bars of 4 need 32
    // beats, for example a phrase of 4 beats with `times` 8. The tolerance allows for rounding in
    // lengths such as 0.333333333.
    if (std::abs(beat - loopBeats) > 1e-6) {
      std::ostringstream what;
      what << track << " lasts " << beat << " beats, the loop " << loopBeats;
      fail(at / "notes", what.str());
    }
    return t;
  }

  Recipe recipe(const json& doc, const Path& at) const {
    object(doc, at, kRecipeKeys);
    Recipe r;
    r.name = name_;
    r.file = file_;
    r.peak = number(doc, at, "peak", r.peak, 0.05, 0.97);
    // The upper limit keeps the seed within int, through which whole() passes it.
    r.seed = uint32_t(whole(doc, at, "seed", 1, 0, 1 << 30));
    if (doc.contains("voices")) {
      const json& vs = doc["voices"];
      if (!vs.is_array()) fail(at / "voices", "voices must be a list");
      for (size_t i = 0; i < vs.size(); ++i)
        r.voices.push_back(voice(vs[i], at / "voices" / i, false));
    }
    if (doc.contains("tracks")) {
      // beatsPerBar is not asked for, as it has a default of 4.
      for (const char* key : {"tempo", "bars"})
        if (!doc.contains(key)) fail(at / "tracks", std::string("music needs ") + key);
      r.tempo = number(doc, at, "tempo", 0, 20, 400);
      r.beatsPerBar = whole(doc, at, "beatsPerBar", r.beatsPerBar, 1, 16);
      // With at least 1 bar, loops() is true for every recipe that has a `tracks` key. These three
      // values must be set before the tracks are read.
      r.bars = whole(doc, at, "bars", 0, 1, 1000);
      const json& ts = doc["tracks"];
      if (!ts.is_array()) fail(at / "tracks", "tracks must be a list");
      for (size_t i = 0; i < ts.size(); ++i)
        r.tracks.push_back(track(ts[i], at / "tracks" / i, r, i));
    } else {
      // Without tracks, bars stays 0, so loops() is false and loopSeconds() does not divide by the
      // zero tempo.
      for (const char* key : {"tempo", "beatsPerBar", "bars"})
        if (doc.contains(key)) fail(at / key, std::string(key) + " is for music with tracks");
    }
    // Empty lists count as missing here.
    if (r.voices.empty() && r.tracks.empty()) fail(at, "a sound needs voices or tracks");
    return r;
  }

  const std::string& text_;
  const std::string& file_;
  const std::string& name_;
  // Built in read() once the text has parsed, hence a pointer; null until then.
  std::unique_ptr<JsonLines> lines_;
};

}  // namespace

Recipe readRecipe(const std::string& text, const std::string& file, const std::string& name) {
  return Reader(text, file, name).read();
}

Recipe loadRecipe(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in) throw RecipeError(path + ":1: cannot read the sound recipe");
  // Without a slash, npos + 1 wraps to 0 and the whole path is kept. "content/sounds/pop.json"
  // becomes "pop.json", then "pop"; only the last dot and what follows it are cut.
  std::string stem = path.substr(path.find_last_of('/') + 1);
  stem = stem.substr(0, stem.rfind('.'));
  return readRecipe(text.str(), path, stem);
}

}  // namespace pv
