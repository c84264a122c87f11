/*
 * Describes the level as data: steps, each with the flags it needs, the flags that hold after it
 * and the input that performs it, and the passages between places. buildSteps turns the tables of
 * pickups, uses, slot groups, locks, panels and looks into one list and adds the paper and egg
 * steps itself. Steps are linked through flag names alone, so a flag must be spelled the same
 * where one step yields it and another needs it. The list runs table by table, not in playing
 * order, so whoever plays it has to choose by needs and open passages.
 */
#include "scenario/level_steps.h"

#include <sstream>

namespace pv::testing {
namespace {

Condition on(const std::string& key) {
  return {key, true};
}
// The number becomes a std::string first, so the plus joins text instead of moving the char
// pointer: key("t", 5) is "t5".
std::string key(const char* prefix, int n) {
  return prefix + std::to_string(n);
}
// Item n taken and no longer held: used up, laid or dropped into its place.
std::vector<Condition> usedUp(std::initializer_list<int> items) {
  std::vector<Condition> out;
  for (int n : items) {
    // Both flags are needed: i off alone also holds before the item is picked up, and t on alone
    // still holds while it is in the bag. usedUp({36, 37}) gives t36 on, i36 off, t37 on, i37 off.
    out.push_back(on(key("t", n)));
    out.push_back({key("i", n), false});
  }
  return out;
}
// The left list is taken by value, so it can be extended and returned while the caller's own list
// stays as it was. The win15click row uses this to join used-up items with plain flags.
std::vector<Condition> operator+(std::vector<Condition> a, const std::vector<Condition>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Actions are filled by position: operation, text, item, slots. What an operation has no use for
// stays empty or 0, so a new field in the middle would shift all four makers here.
Action line(const std::string& text) {
  return {Action::Op::Line, text, 0, {}};
}
Action dragTo(int item, const std::string& path) {
  return {Action::Op::DragItemTo, path, item, {}};
}
// Carries the group's whole slot list instead of one target, because the place that takes the item
// depends on what was laid before it.
Action dropInto(int item, const std::vector<Slot>& slots) {
  return {Action::Op::DropIntoSlot, "", item, slots};
}
Action show(int item) {
  return {Action::Op::ShowItem, "", item, {}};
}

// A panel's presses written short: words are object names below `panel` tapped in turn,
// "," waits `pause` ms.
std::vector<Action> presses(const std::string& panel, const std::string& words, int pause) {
  // Words are split at white space alone, so a comma must stand apart: "h8," would be tapped as an
  // object of that name. With panel "pz30.board" and pause 400, "m2 h8 , h3" becomes tap
  // pz30.board.m2, tap pz30.board.h8, wait 400, tap pz30.board.h3. A list without commas never
  // reads the pause, which is why such rows give 0.
  std::vector<Action> out;
  std::istringstream in(words);
  for (std::string w; in >> w;) {
    if (w == ",")
      out.push_back(line("wait " + std::to_string(pause)));
    else
      out.push_back(line("tap " + panel + "." + w));
  }
  return out;
}

struct Pickup {
  int item;
  const char* cls;
  // The place the player must be in, spelled as in levelPassages. A name that no passage leads to
  // would leave the step out of reach.
  const char* where;
  std::vector<Condition> needs;
};

// Where each item lies and what must open before it can be taken.
const std::vector<Pickup>& pickups() {
  // Needs hold just the direct condition; longer chains follow from the other tables. Item 18
  // needs 48 used up, 48 needs 47 used up, and 47 needs 42 used up, so 42 has to be found first
  // although row 18 does not say so. Getting into the room is not listed either, since the
  // passages cover that.
  static const std::vector<Pickup> rows = {
      {1, "Symbol126_212", "zoomshelf", {}},
      {2, "Symbol123_226", "zoomdesk", {on("clickNum6_Corrected")}},
      {3, "Symbol145_281", "pg4", {on("clickNum1_Corrected")}},
      {4, "Symbol121_188", "zoomshelf", {on("clickNum7_Corrected")}},
      {5, "Symbol113_139", "pg4", {on("clickNum4_Corrected")}},
      {6, "Symbol115_134", "zoomrug", {}},
      {7, "Symbol120_187", "pg2", {on("clickNum2_Corrected")}},
      {8, "Symbol137_260", "pg2", usedUp({36, 37})},
      {9, "Symbol155_11", "pg3", usedUp({29, 30, 31, 32})},
      {10, "Symbol148_286", "pg4", usedUp({45})},
      {11, "Symbol141_232", "pg7", {on("win15click")}},
      {12, "Symbol108_57", "pg5", {}},
      {13, "Symbol134_242", "zoomwindow", {}},
      {14, "Symbol156_16", "pg2", usedUp({51})},
      {15, "Symbol114_141", "pg6", usedUp({40})},
      {16, "Symbol136_258", "pg3", {}},
      {17, "Symbol152_295", "pg6", {on("clickNum14_Corrected")}},
      {18, "Symbol122_170", "pg6", usedUp({48})},
      {19, "Symbol119_168", "pg6", {on("win10click")}},
      {20, "Symbol147_273", "pg5", usedUp({50})},
      {21, "Symbol111_145", "pg5", {}},
      {22, "Symbol107_54", "pg4", {}},
      {23, "Symbol133_241", "pg6", usedUp({40})},
      {24, "Symbol143_276", "pg6", usedUp({15, 16, 17, 18})},
      {25, "Symbol158_29", "pg1", usedUp({33, 34, 35})},
      {26, "Symbol117_164", "pg6", {on("clickNum10_Corrected")}},
      {27, "Symbol125_209", "pg7", {on("clickNum9_Corrected")}},
      {28, "Symbol139_253", "pg7", usedUp({12})},
      {29, "Symbol2_63", "zoomclock", {on("clickNum13_Corrected")}},
      {30, "Symbol129_218", "pg2", {}},
      {31, "Symbol109_59", "pg3", usedUp({52})},
      {32, "Symbol131_245", "pg3", {}},
      {33, "Symbol116_162", "zoomwindow", {on("win8click")}},
      {34, "Symbol135_257", "zoomchest", {on("win9click")}},
      {35, "Symbol150_268", "pg5", usedUp({19, 20, 21})},
      {36, "Symbol146_283", "pg5", {on("win14click")}},
      {37, "Symbol140_251", "pg3", usedUp({52})},
      {38, "Symbol112_147", "pg5", {on("clickNum12_Corrected")}},
      {39, "Symbol130_197", "pg5", {on("clickNum8_Corrected")}},
      {40, "Symbol110_154", "pg5", usedUp({50})},
      {41, "Symbol142_289", "pg2", usedUp({51})},
      {42, "Symbol106_52", "pg5", {}},
      {43, "Symbol132_247", "pg6", usedUp({38, 39})},
      {44, "Symbol153_296", "pg3", {on("clickNum3_Corrected")}},
      {45, "Symbol138_261", "pg6", {}},
      {46, "Symbol124_207", "zoomdesk", {}},
      {47, "Symbol159_31", "pg5", usedUp({42})},
      {48, "Symbol127_216", "pg5", usedUp({47})},
      {49, "Symbol154_25", "pg4", usedUp({45})},
      {50, "Symbol144_277", "pg5", usedUp({42})},
      {51, "Symbol151_269", "zoomchest", {on("win9click")}},
      {52, "Symbol105_48", "pg2", {on("clickNum5_Corrected")}},
      {53, "Symbol157_36", "pg1", usedUp({46})},
  };
  return rows;
}

// Items used on a target by dragging them onto it.
struct Use {
  int item;
  const char* target;
  const char* where;
};
const std::vector<Use>& uses() {
  // Several items may share a target: 33, 34 and 35 each have their own row for buggs, so they can
  // be used in any order, and item 25 waits for all three.
  static const std::vector<Use> rows = {
      {46, "chillys", "pg1"}, {53, "doors2", "pg1"}, {51, "lockss", "pg2"},
      {41, "balls", "pg2"},   {52, "boxsd1", "pg3"}, {45, "srewdrives", "pg4"},
      {44, "brushes", "pg4"}, {49, "doors5", "pg4"}, {42, "leafs", "pg5"},
      {47, "axesd", "pg5"},   {50, "boxs5", "pg5"},  {48, "hammers", "pg6"},
      {40, "redds", "pg6"},   {12, "waters", "pg7"}, {33, "buggs", "pg1"},
      {34, "buggs", "pg1"},   {35, "buggs", "pg1"},
  };
  return rows;
}

// Slot groups: their room, their items and their places. An item fills the first empty
// place (in the order listed) whose box its icon overlaps, so each point is over one place
// and it may overlap the next; the hutch shows each animal in its own place, so there an
// item is laid over a place named after an item not yet laid.
struct Group {
  const char* where;
  std::vector<int> items;
  // Each slot is an object name and the point where the item is dropped. The order matters, as the
  // first empty overlapped place wins, so keep it when editing the points.
  std::vector<Slot> slots;
};
const std::vector<Group>& groups() {
  static const std::vector<Group> rows = {
      {"pg1", {13, 14}, {{"h13", 294, 369}, {"h14", 243, 369}}},  // fruit bowl
      {"pg6",
       {15, 16, 17, 18},
       {{"h15", 146, 92}, {"h16", 234, 92}, {"h17", 146, 158}, {"h18", 234, 158}}},      // frame
      {"pg5", {19, 20, 21}, {{"h19", 140, 112}, {"h20", 210, 112}, {"h21", 280, 112}}},  // masks
      {"pg4",
       {22, 23, 24, 25},
       {{"h22", 300, 369}, {"h23", 344, 369}, {"h24", 388, 369}, {"h25", 432, 369}}},  // tray
      {"pg7", {26, 27, 28}, {{"h26", 488, 50}, {"h27", 558, 48}, {"h28", 628, 50}}},   // owls
      {"pg3",
       {29, 30, 31, 32},
       {{"h29", 158, 239}, {"h30", 254, 239}, {"h31", 158, 317}, {"h32", 254, 317}}},  // hutch
      {"pg2", {36, 37}, {{"h36", 136, 118}, {"h37", 199, 118}}},                       // jewel case
      {"pg6", {38, 39}, {{"h38", 198, 365}, {"h39", 128, 423}}},                       // hive
  };
  return rows;
}

// Locks opened by a tap.
struct ClickLock {
  const char* cls;
  const char* where;
  const char* flag;
};
const std::vector<ClickLock>& clickLocks() {
  // These rows carry no needs: once the place can be reached, one tap sets the flag. Other rows
  // then wait for it, as items 34 and 51 both do for win9click.
  static const std::vector<ClickLock> rows = {
      {"Symbol84_149", "zoomwindow", "win8click"}, {"Symbol92_223", "zoomchest", "win9click"},
      {"Symbol8copy13_71", "pg2", "win11click"},   {"Symbol88_33", "pg6", "win10click"},
      {"Symbol27_81", "pg5", "win4click"},         {"Symbol27copy_83", "pg5", "win5click"},
      {"Symbol27copy2_84", "pg5", "win6click"},    {"Symbol27copy3_85", "pg5", "win7click"},
      {"Symbol30copy_75", "pg5", "win2click"},     {"Symbol2copy48_73", "pg6", "win1click"},
      {"Symbol118_78", "zoomclock", "win3click"},
  };
  return rows;
}

// Panels: the hotspot that opens them, what the player must know or hold first (the items
// they remove), and the presses that solve them (boards: "," lets a token slide, 400 ms).
struct PanelRow {
  const char* hotspot;
  // The prefix for the names in the solution. It is not unique, since pz10 occurs in several
  // places, so a row is told apart by its place and flag. Token boards sit one level deeper, hence
  // pz20.board.
  const char* panel;
  const char* where;
  const char* flag;
  std::vector<Condition> needs;
  // Presses count from the panel's starting state, so a changed start layout needs a new solution.
  // A name is repeated to press it again: clickNum6_Corrected takes dd1 twice, dd2 four times, dd3
  // eight times and dd4 five times.
  const char* solution;
  int pause;
};
const std::vector<PanelRow>& panels() {
  // Board solutions follow three move rules. Where a token is selected and then sent to a hole, it
  // stays selected, so "m2 h8 , h3" moves token 2 twice, and "m7 h8" can follow because hole 8 is
  // free again. A swap ends with nothing selected, so both tokens are named each time, as in "m1
  // m2 , m1 m6". A slide names just the token. The waits matter because a press during a running
  // move is ignored.
  static const std::vector<PanelRow> rows = {
      {"pz1", "pz10", "zoomshelf", "clickNum7_Corrected", {on("Clue4_Saw")}, "dd2 dd4 dd6 dd8", 0},
      {"pz1",
       "pz10",
       "zoomdesk",
       "clickNum6_Corrected",
       {on("Clue6_Saw")},
       "dd1 dd1 dd2 dd2 dd2 dd2 dd3 dd3 dd3 dd3 dd3 dd3 dd3 dd3 dd4 dd4 dd4 dd4 dd4",
       0},
      {"pz1",
       "pz10",
       "pg2",
       "clickNum5_Corrected",
       {on("win11click"), on("i1")},
       "dd1 dd1 dd2 dd2 dd2 dd2 dd2 dd2 dd3 dd3 dd3 dd3 dd4 dd5 dd5 dd5",
       0},
      {"pz2", "pz20", "pg2", "clickNum2_Corrected", {on("Clue1_Saw"), on("i4")}, "dd2 dd3 dd5", 0},
      {"pz1",
       "pz10",
       "pg3",
       "clickNum3_Corrected",
       {on("clickNum5_Corrected")},
       "dd1 dd2 dd2 dd2 dd2 dd2 dd3 dd3 dd3 dd4 dd4",
       0},
      {"pz1", "pz10", "pg4", "clickNum1_Corrected", usedUp({44}), "dd1 dd3 dd4 dd6", 0},
      {"pz2",
       "pz20",
       "pg4",
       "clickNum4_Corrected",
       {on("Clue5_Saw")},
       "dd1 dd1 dd1 dd2 dd2 dd2 dd2 dd2 dd2 dd3 dd4 dd4 dd4 dd4",
       0},
      {"pz2",
       "pz20",
       "pg6",
       "clickNum10_Corrected",
       {on("clickNum4_Corrected")},
       "dd1 dd1 dd2 dd2 dd2 dd3 dd3 dd3 dd3 dd3 dd4",
       0},
      {"pz1",
       "pz10",
       "pg7",
       "clickNum9_Corrected",
       {on("t6")},
       "dd1 dd1 dd1 dd1 dd1 dd2 dd2 dd3 dd3 dd3 dd3 dd3 dd3 dd3 dd3 dd4 dd4 dd4 dd4",
       0},
      {"pz1",
       "pz10",
       "pg5",
       "clickNum8_Corrected",
       {on("win4click"), on("win5click"), on("win6click"), on("win7click"), on("h6"), on("h7"),
        on("h8"), on("h9")},
       "dd1 dd1 dd1 dd2 dd3 dd3 dd3 dd3 dd3 dd4 dd4",
       0},
      {"pz3",
       "pz30.board",
       "pg5",
       "win14click",
       {on("win2click"), on("i3")},
       "m2 h8 , h3 , m7 h8 , m1 h7 , h2 , m8 h14 , m9 h9 , m3 h10 , h5 , m7 h7 , m9 h10 , h15 , "
       "m7 h12 , m6 h11 , m5 h9 , h10 , m4 h6 , h7 , h8",
       400},
      {"pz3",
       "pz30.board",
       "pg6",
       "clickNum14_Corrected",
       {on("win1click"), on("i2")},
       "m1 m2 , m1 m6 , m1 m3 , m1 m4 , m2 m3 , m2 m4 , m3 m4 , m5 m6 , m3 m5",
       400},
      {"pz2",
       "pz20.board",
       "zoomclock",
       "clickNum13_Corrected",
       {on("win3click"), on("i5")},
       "m5 , m6 , m7 , m4 , m1 , m2 , m3 , m5 , m6 , m7 , m4 , m8 , m7 , m6 , m5 , m4",
       400},
      {"pz2",
       "pz20.board",
       "pg5",
       "clickNum12_Corrected",
       {on("Clue2_Saw"), on("i10")},
       "m3 , m1 , m4 , m6 , m2 , m5 , m3 , m1 , m2 , m5 , m3 , m2 , m4 , m6 , m5 , m4",
       400},
      {"pz2", "pz20", "pg7", "win15click",
       usedUp({26, 27, 28}) + std::vector<Condition>{on("t54"), on("t55"), on("t56"), on("t57")},
       "mc1 , mc1 , mc2 , mc2 , mc2 , mc2 , mc2 , mc3 , mc3 , mc3 , mc4 , mc4 , mc4 , mc4", 100},
      {"pz4",
       "pz40.board",
       "pg7",
       "clickNum11_Corrected",
       {on("Clue3_Saw"), on("i11")},
       "m4 , m3 , m8 , m1 , m4 , m3 , m1 , m2 , m7 , m4 , m3 , m2 , m7 , m5 , m6 , m7",
       400},
  };
  return rows;
}

// Items whose look in the inspect window is a clue the save records.
struct Look {
  int item;
  const char* flag;
};
const std::vector<Look>& looks() {
  // Each look has to come before the panel that takes the item away: clickNum2_Corrected needs
  // both Clue1_Saw and i4, and items 10 and 11 stand the same way to clickNum12_Corrected and
  // clickNum11_Corrected.
  static const std::vector<Look> rows = {{4, "Clue1_Saw"}, {10, "Clue2_Saw"}, {11, "Clue3_Saw"}};
  return rows;
}

// Steps are filled by position: name, place, a bool that is true for the steps that open a panel
// through its hotspot, needs, results, actions.
std::vector<Step> buildSteps() {
  std::vector<Step> steps;
  // The result names t alone and leaves i out, because a later step may already have used the item
  // up.
  for (const Pickup& p : pickups())
    steps.push_back({"take " + std::to_string(p.item),
                     p.where,
                     false,
                     p.needs,
                     {on(key("t", p.item))},
                     {line(std::string("tap @") + p.cls)}});
  for (const Use& u : uses())
    steps.push_back({"use " + std::to_string(u.item) + " on " + u.target,
                     u.where,
                     false,
                     {on(key("i", u.item))},
                     usedUp({u.item}),
                     {dragTo(u.item, u.target)}});
  // One step per item, so a group can be filled piece by piece as its items turn up.
  for (const Group& g : groups())
    for (int item : g.items)
      steps.push_back({"lay " + std::to_string(item),
                       g.where,
                       false,
                       {on(key("i", item))},
                       usedUp({item}),
                       {dropInto(item, g.slots)}});
  for (const ClickLock& l : clickLocks())
    steps.push_back({std::string("open ") + l.flag,
                     l.where,
                     false,
                     {},
                     {on(l.flag)},
                     {line(std::string("tap @") + l.cls + ".m")}});
  for (const PanelRow& p : panels()) {
    // The result is the panel's flag alone; items the panel removes are not listed in it.
    Step s{std::string("solve ") + p.flag, p.where, true, p.needs, {on(p.flag)}, {}};
    // The hotspot is tapped and given 300 ms before the first press, since the presses name
    // objects inside the panel. No exit is tapped at the end: a solved token board closes its own
    // panel.
    s.actions.push_back(line(std::string("tap ") + p.hotspot + ".hits"));
    s.actions.push_back(line("wait 300"));
    const auto taps = presses(p.panel, p.solution, p.pause);
    s.actions.insert(s.actions.end(), taps.begin(), taps.end());
    steps.push_back(s);
  }
  // The place is empty because the item is shown from the bag and not found in a room. The window
  // is closed again so that the next step starts without it.
  for (const Look& l : looks())
    steps.push_back({"look at " + std::to_string(l.item),
                     "",
                     false,
                     {on(key("i", l.item))},
                     {on(l.flag)},
                     {show(l.item), line("wait 600"), line("tap iner.closeBtn")}});
  // The paper quarters fitted together in the inspect window: the first opens the
  // assembly, each of the others is laid on it, in any order and at any time after.
  const std::vector<Slot> papers = {{"h7", 461, 208}, {"h8", 339, 309}, {"h9", 461, 309}};
  // The result is h6 and not usedUp({6}): paper 6 stays held, and the steps for the other papers
  // need i6 to show it again.
  steps.push_back({"open the assembly with paper 6",
                   "",
                   false,
                   {on("i6")},
                   {on("h6")},
                   {show(6), line("wait 600"), line("tap iner.closeBtn")}});
  // Each paper reopens the assembly through paper 6 and closes it afterwards, so other steps may
  // come in between. The result is given in the paper's t and i flags, while the
  // clickNum8_Corrected panel reads h6 to h9.
  for (int paper : {7, 8, 9})
    steps.push_back({"lay paper " + std::to_string(paper),
                     "",
                     false,
                     {on("h6"), on("i6"), on(key("i", paper))},
                     usedUp({paper}),
                     {show(6), line("wait 600"), dropInto(paper, papers), line("wait 600"),
                      line("tap iner.closeBtn")}});
  // The egg laid four times into the nest, each in its own place, in any order: the egg
  // stays in the bag until the last place takes it.
  for (int egg = 1; egg <= 4; ++egg) {
    const std::vector<Condition> needs = {on("i43")};
    // Places 1 to 4 set t54 to t57, numbers just past the 53 items, and the win15click panel needs
    // all four. The result leaves out i43, as it goes off only with the last egg laid. Unlike a
    // solved board, this panel is closed by its exit button.
    steps.push_back(
        {"lay the egg " + std::to_string(egg),
         "pg3",
         true,
         needs,
         {on(key("t", 53 + egg))},
         {line("tap pz2.hits"), line("wait 300"), dragTo(43, "pz20.egg" + std::to_string(egg)),
          line("wait 3000"), line("tap pz20.exitbtn")}});
  }
  return steps;
}

}  // namespace

// Built at the first call and kept for the whole run, so callers may hold references to its steps.
const std::vector<Step>& levelSteps() {
  static const std::vector<Step> steps = buildSteps();
  return steps;
}

const std::vector<Passage>& levelPassages() {
  static const std::vector<Passage> rows = [] {
    // Each row is one direction: from, to, the object to tap, needs. Only the way onward is
    // locked, by an item used up on the near side. Leaving pg1 takes 53, which needs 46 used up,
    // and 46 lies in zoomdesk, so the key to each door can be reached before it.
    std::vector<Passage> out = {
        {"pg1", "pg2", "pg2", usedUp({53})},
        {"pg2", "pg1", "pg1", {}},
        {"pg2", "pg3", "pg3", usedUp({41})},
        {"pg3", "pg2", "pg2", {}},
        {"pg3", "pg4", "pg4", {}},
        {"pg4", "pg3", "pg3", {}},
        {"pg4", "pg6", "pg6", {}},
        {"pg6", "pg4", "pg4", {}},
        {"pg4", "pg5", "pg5", usedUp({49})},
        {"pg5", "pg4", "pg4", {}},
        {"pg6", "pg7", "pg7", {}},
        {"pg7", "pg6", "pg6", {}},
        {"pg2", "zoomchest", "zoomchest", {}},
        {"zoomchest", "pg2", "downbtn", {}},
    };
    // These five close-ups open from pg1 and lead back by downbtn; zoomchest is listed above
    // because it hangs off pg2. With them the list has 14 + 10 = 24 rows.
    for (const char* z : {"zoomshelf", "zoomdesk", "zoomclock", "zoomrug", "zoomwindow"}) {
      out.push_back({"pg1", z, z, {}});
      out.push_back({z, "pg1", "downbtn", {}});
    }
    return out;
  }();
  return rows;
}

}  // namespace pv::testing
