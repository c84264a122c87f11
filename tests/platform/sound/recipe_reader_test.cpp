// Reading recipes: good ones give the values written, bad ones stop with
// "file:line: sound: what is wrong" pointing at the faulty line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/sound/recipe_reader.h"
#include "platform/sound/sound_bank.h"

namespace pv::testing {
namespace {

// One faulty recipe and the error it must give. The text is handed to readRecipe as written, and
// no file is opened.
struct BadRecipe {
  // Serves as the printed value, the failure label and, with its punctuation replaced, the test's
  // name, so no two cases may differ in punctuation alone.
  const char* what;
  const char* text;
  int line;
  const char* message;  // part of the message after "file:line: sound: "
};

// A case passes only if the line is exact, so rewrapping a recipe's text means recounting its
// line. Totals follow from the notes: "track too short" asks for 2 bars of 4 beats, 8 in all, and
// C2/4 G2/3 gives 4 + 3 = 7.
const BadRecipe kBadRecipes[] = {
    {"syntax error", R"({
  "voices": [
    { "wave": "sine", "dur": 0.1 }
    { "wave": "sine", "dur": 0.2 }
  ]
})",
     4, "syntax error"},
    {"unclosed", R"({ "voices": [
  { "wave": "sine", "dur": 0.1 }
)",
     2, "unexpected end of input"},
    {"misspelt key", R"({
  "voices": [
    { "wave": "sine",
      "frq": 440, "dur": 0.1 }
  ]
})",
     4, "unknown key \"frq\""},
    {"key of control characters, quoted escaped", R"({ "voices": [
  { "wave": "sine", "dur": 0.1, "a\u0001\u0085": 1 } ] })",
     2, "unknown key \"a\\u0001\\u0085\" (known:"},
    {"track name quoted escaped", R"({ "tempo": 120, "bars": 2, "tracks": [
  { "name": "b\u0007", "instrument": { "wave": "pluck" },
    "notes": "C2/4 G\u00852/3" } ] })",
     3, "track \"b\\u0007\": note \"G\\u00852/3\": unknown pitch \"G\\u00852\""},
    {"unknown wave", R"({ "voices": [
  // a comment line before it
  { "wave": "sinus", "dur": 0.1 } ] })",
     3, "wave must be one of"},
    {"frequency out of range", R"({ "voices": [ { "wave": "sine", "dur": 0.1,
  "freq": -5 } ] })",
     2, "freq is -5, must be within"},
    {"missing dur", R"({ "voices": [
  {},
  { "wave": "saw" } ] })",
     2, "voice needs dur"},
    {"short adsr", R"({ "voices": [ { "wave": "sine", "dur": 0.1,
  /* attack, decay, sustain -- release forgotten */
  "adsr": [0.01, 0.1, 0.5] } ] })",
     3, "adsr [attack, decay, sustain, release] must be a list of 4 numbers"},
    {"partial above Nyquist", R"({ "voices": [ { "wave": "sine", "dur": 0.1, "freq": 5000,
  "partials": [
    [1, 1],
    [5, 0.5] ] } ] })",
     4, "partial above the Nyquist frequency"},
    {"filter type", R"({ "voices": [ { "wave": "noise", "dur": 0.1,
  "filter": { "type": "lowpas", "freq": 500 } } ] })",
     2, "type must be one of bandpass, highpass, lowpass"},
    {"bad pitch", R"({ "tempo": 120, "bars": 1, "tracks": [ { "instrument": { "wave": "sine" },
  "notes": [
    "C4 D4",
    "H4/2" ] } ] })",
     4, "track #1: note \"H4/2\": unknown pitch \"H4\""},
    {"track too short", R"({ "tempo": 120, "bars": 2, "tracks": [
  { "name": "bass", "instrument": { "wave": "pluck" },
    "notes": "C2/4 G2/3" } ] })",
     3, "track \"bass\" lasts 7 beats, the loop 8"},
    {"bar line off the bar", R"({ "tempo": 120, "beatsPerBar": 3, "bars": 2, "tracks": [
  { "instrument": { "wave": "sine" }, "notes": "C4/2 | D4/4" } ] })",
     2, "bar line after 2 beats"},
    {"music without tempo", R"({ "bars": 2,
  "tracks": [] })",
     2, "music needs tempo"},
    {"instrument with dur", R"({ "tempo": 60, "bars": 1, "tracks": [
  { "instrument": { "wave": "sine",
                    "dur": 1 }, "notes": "x/4" } ] })",
     3, "unknown key \"dur\""},
    {"nothing to play", "{ \"peak\": 0.5 }", 1, "a sound needs voices or tracks"},
    {"not an object", "[1, 2]", 1, "the recipe must be an object"},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadRecipe; without
// it a failing case is printed as raw bytes.
void PrintTo(const BadRecipe& c, std::ostream* os) {
  *os << c.what;
}

class BadRecipes : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipes, StopWithFileLineAndWhat) {
  const BadRecipe& c = GetParam();
  try {
    // The path is only a label for the message. The last argument is the sound's name, which the
    // message repeats after the line number.
    readRecipe(c.text, "content/sounds/thud.json", "thud");
    FAIL() << "accepted: " << c.what;
  } catch (const RecipeError& e) {
    // For the misspelt key this is "content/sounds/thud.json:4: thud: ".
    std::string prefix = "content/sounds/thud.json:" + std::to_string(c.line) + ": thud: ";
    std::string message = e.what();
    EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // Names quoted from a recipe may hold control characters; they have to come out escaped, or
    // they could break the message up.
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
  }
}

// GoogleTest takes only letters, digits and underscores in a test name, so "bar line off the bar"
// becomes bar_line_off_the_bar.
INSTANTIATE_TEST_SUITE_P(Cases, BadRecipes, ::testing::ValuesIn(kBadRecipes), [](const auto& info) {
  std::string name = info.param.what;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// The text opens with a comment ahead of the object and has another between two keys, so both
// comment styles must be skipped. The second voice writes almost nothing, which leaves its other
// values at their defaults.
TEST(Recipes, ValuesAsWrittenWithCommentsAndDefaults) {
  Recipe r = readRecipe(R"(// a test sound
{
  "seed": 4, /* fixed noise */
  "voices": [
    { "at": 0.5, "wave": "square", "freq": 220, "to": 110, "glide": 0.2, "dur": 0.3,
      "duty": 0.25, "adsr": [0.01, 0.1, 0.5, 0.2], "gain": 0.7, "pan": -0.5,
      "filter": { "type": "bandpass", "freq": 800, "to": 1600, "q": 3 },
      "repeat": { "count": 3, "every": 0.1, "step": 2 } },
    { "wave": "noise", "dur": 0.05, "decay": 0.01 }
  ]
})",
                        "x.json", "x");
  // Stops the test here on a wrong count, as the lines below index both voices.
  ASSERT_EQ(r.voices.size(), 2u);
  const Voice& v = r.voices[0];
  EXPECT_EQ(r.seed, 4u);
  EXPECT_EQ(v.wave, Wave::Square);
  EXPECT_DOUBLE_EQ(v.at, 0.5);
  EXPECT_DOUBLE_EQ(v.to, 110);
  // Written as "glide" in the recipe.
  EXPECT_DOUBLE_EQ(v.sweepTime, 0.2);
  EXPECT_DOUBLE_EQ(v.duty, 0.25);
  // The key chosen sets the kind of envelope: "adsr" here, "decay" in the second voice.
  EXPECT_EQ(v.env.kind, Envelope::Kind::Adsr);
  EXPECT_DOUBLE_EQ(v.env.sustain, 0.5);
  EXPECT_DOUBLE_EQ(v.env.release, 0.2);
  EXPECT_EQ(v.filter.type, FilterType::Bandpass);
  EXPECT_DOUBLE_EQ(v.filter.to, 1600);
  EXPECT_EQ(v.repeat.count, 3);
  EXPECT_DOUBLE_EQ(v.repeat.step, 2);
  const Voice& n = r.voices[1];
  EXPECT_EQ(n.env.kind, Envelope::Kind::Decay);
  EXPECT_DOUBLE_EQ(n.env.decay, 0.01);
  // Neither this gain nor the peak below is in the text: both are defaults.
  EXPECT_DOUBLE_EQ(n.gain, 1);
  EXPECT_DOUBLE_EQ(r.peak, 0.89);
  EXPECT_FALSE(r.loops());
}

// Beats run on across bar lines and across the strings of the list. A4 fills beats 0 to 2, the
// rest moves on to 3 without making a note, the chord takes 3 to 3.5 and x/2.5 ends at 6, the full
// two bars.
TEST(Recipes, NotesChordsRestsAndHits) {
  Recipe r = readRecipe(R"({ "tempo": 120, "beatsPerBar": 3, "bars": 2, "tracks": [
      { "instrument": { "wave": "sine", "freq": 100 },
        "notes": ["A4/2 r/1 |", "C4+E4+G4/0.5 x/2.5 |"] } ] })",
                        "m.json", "m");
  EXPECT_TRUE(r.loops());
  // 2 bars of 3 beats at 120 beats a minute: 6 * 0.5 s.
  EXPECT_DOUBLE_EQ(r.loopSeconds(), 3.0);
  const auto& notes = r.tracks[0].notes;
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_DOUBLE_EQ(notes[0].beat, 0);
  EXPECT_NEAR(notes[0].freqs[0], 440.0, 1e-9);
  EXPECT_DOUBLE_EQ(notes[1].beat, 3);
  ASSERT_EQ(notes[1].freqs.size(), 3u);
  // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626.
  EXPECT_NEAR(notes[1].freqs[0], 261.626, 1e-3);
  EXPECT_NEAR(notes[1].freqs[2], 391.995, 1e-3);
  EXPECT_DOUBLE_EQ(notes[2].beat, 3.5);
  EXPECT_DOUBLE_EQ(notes[2].beats, 2.5);
  EXPECT_DOUBLE_EQ(notes[2].freqs[0], 100);  // x: the instrument's own pitch
}

// A folder of recipe files, removed at the end.
class RecipeFolder : public ::testing::Test {
 protected:
  // The test's name in the path keeps tests of this fixture apart when they run at once, and
  // clearing first removes what an interrupted run left behind.
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("pv-sound-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const std::string& file, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // bank reads it.
    std::ofstream(dir_ / file) << text;
  }
  std::filesystem::path dir_;
};

TEST_F(RecipeFolder, BankNamesSoundsAfterTheirFiles) {
  write("tick.json", R"({ "voices": [ { "wave": "sine", "dur": 0.05 } ] })");
  write("hum.json", R"({ "voices": [ { "wave": "triangle", "freq": 110, "dur": 0.5 } ] })");
  write("notes.txt", "not a recipe");
  SoundBank bank = SoundBank::load(dir_.string());
  EXPECT_EQ(bank.names(), (std::set<std::string>{"hum", "tick"}));
  EXPECT_TRUE(bank.has("tick"));
  EXPECT_FALSE(bank.has("notes"));
  // An unknown name gives null, not an exception.
  EXPECT_EQ(bank.pcm("nothing"), nullptr);
  ASSERT_NE(bank.pcm("hum"), nullptr);
  EXPECT_NEAR(bank.pcm("hum")->seconds(), 0.5 + 0.01 + 0.02, 0.001);  // held, release, tail
}

// One bad file fails the whole load, even with a good one beside it.
TEST_F(RecipeFolder, BankStopsAtABadFileWithItsPath) {
  write("good.json", R"({ "voices": [ { "wave": "sine", "dur": 0.05 } ] })");
  write("bad.json", "{ \"voices\": [\n  { \"wave\": \"sine\", \"dur\": 0 } ] }");
  try {
    SoundBank::load(dir_.string());
    FAIL() << "bad recipe accepted";
  } catch (const RecipeError& e) {
    // rfind with position 0 tries only the start of the message, so this is a "begins with" test.
    EXPECT_EQ(std::string(e.what()).rfind((dir_ / "bad.json").string() + ":2: bad: dur is 0", 0),
              0u)
        << e.what();
  }
}

// The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
// exception; if nothing is thrown, EXPECT_THROW fails by itself.
TEST_F(RecipeFolder, MissingFolderOrFileSaysWhich) {
  std::string missing = (dir_ / "none").string();
  EXPECT_THROW(
      {
        try {
          SoundBank::load(missing);
        } catch (const RecipeError& e) {
          EXPECT_EQ(std::string(e.what()).rfind(missing + ": cannot read the sound folder", 0), 0u);
          throw;
        }
      },
      RecipeError);
  EXPECT_THROW(
      {
        try {
          loadRecipe(missing + ".json");
        } catch (const RecipeError& e) {
          EXPECT_EQ(std::string(e.what()), missing + ".json:1: cannot read the sound recipe");
          throw;
        }
      },
      RecipeError);
}

// A gain of 0 is within range, so reading and adding succeed; the error comes only when pcm
// renders the sound. By then there is no line to point at, but the path given to readRecipe is
// still named.
TEST(Recipes, SilenceIsAnErrorNamingFileAndSound) {
  SoundBank bank;
  bank.add(readRecipe(R"({ "voices": [ { "wave": "sine", "dur": 0.1, "gain": 0 } ] })",
                      "content/sounds/hush.json", "hush"));
  try {
    bank.pcm("hush");
    FAIL() << "silence accepted";
  } catch (const RecipeError& e) {
    EXPECT_EQ(std::string(e.what()), "content/sounds/hush.json: hush: renders only silence");
  }
}

}  // namespace
}  // namespace pv::testing
