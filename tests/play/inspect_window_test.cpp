// The inspect window as a player meets it, through presses on the inventory icons and
// taps on its buttons: each view and the clue it marks, presses that the open window
// ignores, the credits, the paper assembly's starter piece, the drags into it and the
// drops it refuses, a continued game's fitted pieces, the close button's rules for the
// frames no view lies on, and the room drops it holds off while it is open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "play/inspect_window.h"
#include "play/items_rig.h"

namespace pv::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string icon(int item) {
  return "i" + std::to_string(item);
}

// The game of the items rig with the real inspect window over its test rooms.
class Window {
 public:
  explicit Window(const std::vector<std::string>& saved) { items.continueWith(saved); }

  InspectWindow& iner() {
    InspectWindow* w = items.play().iner();
    if (!w) throw std::runtime_error("no inspect window");
    return *w;
  }
  // A press on the icon and its release at the same point, as a finger taps it.
  void press(int item) {
    const Point p = items.rig.pointOf("inventary." + icon(item));
    items.step("press " + at(p.x, p.y) + "\nrelease " + at(p.x, p.y) + "\n");
  }
  // A press on the icon, a move to `to` (stage) and the release there.
  void drag(int item, Point to) {
    const Point p = items.rig.pointOf("inventary." + icon(item));
    items.step("press " + at(p.x, p.y) + "\nmove " + at(to.x, to.y) + "\nrelease " +
               at(to.x, to.y) + "\n");
  }
  void close() { items.step("tap iner.closeBtn\n"); }
  void credits() { items.step("tap credits\n"); }

  bool open() { return iner().scaleX() == 1.01 && iner().scaleY() == 1.01; }
  bool closed() { return iner().scaleX() == 0 && iner().scaleY() == 0; }
  bool shown(int item) { return items.icon(item)->visible(); }
  // Held: the flag in Gamevar and in the store, and the item listed in the panel.
  bool held(int item) {
    const bool flag = Gamevar::instance().get(icon(item));
    EXPECT_EQ(items.stored(icon(item)).value_or(false), flag) << icon(item);
    const auto& list = items.inventory().collectArr();
    EXPECT_EQ(std::count(list.begin(), list.end(), icon(item)), flag ? 1 : 0) << icon(item);
    return flag;
  }
  // Set in Gamevar and in the store.
  bool set(const std::string& flag) {
    const bool value = Gamevar::instance().get(flag);
    EXPECT_EQ(items.stored(flag).value_or(false), value) << flag;
    return value;
  }
  // Paper place K of the assembly; null unless the window shows it.
  std::shared_ptr<DisplayObject> place(int k) {
    auto papers = iner().child("papers");
    return papers ? papers->childByName("obj" + std::to_string(k)) : nullptr;
  }
  std::vector<int> fitted() {
    std::vector<int> out;
    for (int k = 6; k <= 9; ++k)
      if (place(k) && place(k)->visible()) out.push_back(k);
    return out;
  }
  // The middle of place K on the stage.
  Point middleOf(int k) {
    const Rect r = place(k)->bounds();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // The classes the window shows on its current frame.
  std::vector<std::string> classesShown() {
    std::vector<std::string> out;
    for (const auto& c : iner().children()) out.push_back(c->className());
    return out;
  }

  ItemsRig items;
};

// Over the window, clear of every paper place.
const Point kBesideThePlaces{210, 120};

TEST(InspectWindow, EachItemOpensItsViewHidingItsIconAndCloseShowsItAgain) {
  struct Row {
    int item;
    int frame;
    const char* view;
    const char* clue;  // marked seen by the view, or null
  };
  const Row rows[] = {
      {1, 2, "ViewLetter", nullptr},        {2, 3, "ViewMap", nullptr},
      {3, 4, "ViewCamera", nullptr},        {4, 5, "ViewDiary", "Clue1_Saw"},
      {5, 6, "ViewEnvelope", nullptr},      {10, 8, "ViewPainting", "Clue2_Saw"},
      {11, 9, "ViewNotebook", "Clue3_Saw"},
  };
  const char* clues[] = {"Clue1_Saw", "Clue2_Saw", "Clue3_Saw"};
  for (const Row& r : rows) {
    SCOPED_TRACE(icon(r.item));
    Window w({icon(r.item), "i46"});
    ASSERT_TRUE(w.closed());
    ASSERT_EQ(w.iner().currentFrame(), 1);
    for (const char* clue : clues) ASSERT_FALSE(w.set(clue));
    const auto home = w.items.inventory().cachedPosition(r.item);

    w.press(r.item);
    EXPECT_EQ(w.iner().currentFrame(), r.frame);
    EXPECT_TRUE(w.open());
    EXPECT_THAT(w.classesShown(), Contains(r.view));
    EXPECT_THAT(w.classesShown(), Contains("CloseButton"));
    EXPECT_FALSE(w.shown(r.item));
    EXPECT_TRUE(w.shown(46));
    EXPECT_EQ(w.items.play().iner()->lastobj(), icon(r.item));
    EXPECT_FALSE(w.items.play().drag().holding());
    EXPECT_DOUBLE_EQ(w.items.icon(r.item)->x(), home.x);
    EXPECT_DOUBLE_EQ(w.items.icon(r.item)->y(), home.y);
    for (const char* clue : clues)
      EXPECT_EQ(w.set(clue), r.clue && std::string(clue) == r.clue) << clue;

    w.close();
    EXPECT_TRUE(w.closed());
    EXPECT_EQ(w.iner().currentFrame(), 1);
    EXPECT_FALSE(w.iner().isPlaying());
    EXPECT_TRUE(w.shown(r.item));
    EXPECT_TRUE(w.held(r.item));
    EXPECT_EQ(w.items.sounds("arrowsnd"), 1u);
  }
}

TEST(InspectWindow, AViewItemPressedWhileAnotherViewShowsDoesNothing) {
  Window w({"i1", "i2"});
  w.press(2);
  ASSERT_EQ(w.iner().currentFrame(), 3);
  const Point home{w.items.icon(1)->x(), w.items.icon(1)->y()};
  w.drag(1, {300, 215});  // not a drag either
  EXPECT_EQ(w.iner().currentFrame(), 3);
  EXPECT_TRUE(w.shown(1));
  EXPECT_EQ(w.items.play().iner()->lastobj(), "i2");
  EXPECT_DOUBLE_EQ(w.items.icon(1)->x(), home.x);
  EXPECT_DOUBLE_EQ(w.items.icon(1)->y(), home.y);
  w.close();
  EXPECT_TRUE(w.shown(1));
  EXPECT_TRUE(w.shown(2));
  w.press(1);
  EXPECT_EQ(w.iner().currentFrame(), 2);
  EXPECT_FALSE(w.shown(1));
}

TEST(InspectWindow, CreditsOpenTheEndFrameAndClosingThemGivesNothingUpNorShowsAnIcon) {
  // The flags that would give up items 1, 5 and 6 if the credits lay on 20, 60 or 70.
  Window w({"i1", "i5", "i6", "i4", "t39", "t32", "t35"});
  w.press(4);
  w.credits();  // the window is open: ignored
  EXPECT_EQ(w.iner().currentFrame(), 5);
  EXPECT_EQ(w.items.play().iner()->lastobj(), "i4");
  w.close();

  w.items.icon(4)->setVisible(false);  // as if hidden: closing the credits must not show it
  w.credits();
  EXPECT_EQ(w.iner().currentFrame(), w.iner().frameOf("end"));
  EXPECT_EQ(w.iner().currentLabel(), "end");
  EXPECT_TRUE(w.open());
  EXPECT_THAT(w.classesShown(), Contains("ViewCredits"));
  EXPECT_EQ(w.items.play().iner()->lastobj(), "credits");
  w.press(1);  // an inspectable item while the credits show: ignored
  EXPECT_EQ(w.iner().currentLabel(), "end");
  EXPECT_TRUE(w.shown(1));

  w.close();
  EXPECT_TRUE(w.closed());
  EXPECT_EQ(w.iner().currentFrame(), 1);
  EXPECT_FALSE(w.shown(4));
  for (int item : {1, 4, 5, 6}) EXPECT_TRUE(w.held(item)) << item;
}

TEST(InspectWindow, TheFirstPressOnAPiecePlacesItInTheSamePress) {
  Window w({"i8", "i6"});
  w.press(8);
  EXPECT_EQ(w.iner().currentFrame(), 7);
  EXPECT_TRUE(w.open());
  EXPECT_THAT(w.classesShown(), Contains("PaperAssembly"));
  EXPECT_TRUE(Gamevar::instance().get("innerwindow"));
  EXPECT_EQ(w.items.stored("innerwindow"), std::nullopt);  // never saved
  EXPECT_TRUE(w.set("innerwindow1"));
  EXPECT_THAT(w.fitted(), ElementsAre(8)) << "no time passed";
  EXPECT_TRUE(w.set("h8"));
  EXPECT_TRUE(w.set("i57"));
  for (const char* other : {"i55", "i56", "i58", "h6", "h7", "h9"}) EXPECT_FALSE(w.set(other));
  EXPECT_TRUE(w.held(8)) << "the starter piece stays held";
  EXPECT_FALSE(w.shown(8));
  EXPECT_EQ(w.items.play().iner()->lastobj(), "i8");
  EXPECT_TRUE(w.shown(6));

  w.close();
  EXPECT_FALSE(Gamevar::instance().get("innerwindow"));
  EXPECT_TRUE(w.shown(8));
  EXPECT_TRUE(w.held(8));
  EXPECT_TRUE(w.set("h8"));
}

TEST(InspectWindow, AStarterPieceStaysPlacedWhenTheAssemblyClosesAtOnce) {
  Window w({"i8"});
  w.items.step("press inventary.i8\nrelease 750 400\ntap iner.closeBtn\nwait 5\n");
  EXPECT_EQ(w.iner().currentFrame(), 1);
  EXPECT_TRUE(w.set("innerwindow1"));
  EXPECT_TRUE(w.set("h8"));
  EXPECT_TRUE(w.set("i57"));
  EXPECT_TRUE(w.shown(8));
  w.press(8);  // opened again, the assembly shows the piece laid
  EXPECT_THAT(w.fitted(), ElementsAre(8));
}

TEST(InspectWindow, TheFirstPressOnAPieceWhileAViewShowsOnlyAsksForTheAssembly) {
  Window w({"i1", "i7"});
  w.press(1);
  w.press(7);
  w.items.wait(5);
  EXPECT_EQ(w.iner().currentFrame(), 2);
  EXPECT_TRUE(Gamevar::instance().get("innerwindow"));
  EXPECT_TRUE(w.set("innerwindow1"));
  EXPECT_FALSE(w.set("h7"));
  EXPECT_FALSE(w.set("i56"));
  EXPECT_TRUE(w.shown(7));
  EXPECT_EQ(w.items.play().iner()->lastobj(), "i1");
  // The second press drags the piece.
  auto piece = w.items.icon(7);
  const Point before = piece->localToGlobal({0, 0});
  const Point p = w.items.rig.pointOf("inventary.i7");
  w.items.step("press " + at(p.x, p.y) + "\nmove 300 215\n");
  const Point now = piece->localToGlobal({0, 0});
  EXPECT_NE(now.x, before.x);
  EXPECT_NE(now.y, before.y);
  // Drawn over the window it is dragged across.
  PlayScreen& play = w.items.play();
  EXPECT_EQ(piece->parent(), w.items.inventory().panel().get());
  EXPECT_GT(play.childIndex(w.items.inventory().panel().get()), play.childIndex(&w.iner()));
  // Over item 1's view it fits nowhere and goes home.
  w.items.step("release 300 215\n");
  EXPECT_TRUE(w.held(7));
  EXPECT_TRUE(w.shown(7));
  const Point home = w.items.inventory().cachedPosition(7);
  EXPECT_DOUBLE_EQ(piece->x(), home.x);
  EXPECT_DOUBLE_EQ(piece->y(), home.y);
  w.close();
  EXPECT_TRUE(w.shown(1));
}

TEST(InspectWindow, LaterPressesOpenTheAssemblyWithTheStarterHiddenAndPiecesDragIn) {
  // Piece 7 was the starter; piece 9 is pressed now.
  Window w({"i7", "i9", "i56", "h7", "innerwindow1"});
  w.press(9);
  EXPECT_EQ(w.iner().currentFrame(), 7);
  EXPECT_TRUE(w.open());
  EXPECT_FALSE(w.shown(7));
  EXPECT_TRUE(w.shown(9));
  EXPECT_EQ(w.items.play().iner()->lastobj(), "i9");
  w.items.wait(5);
  EXPECT_THAT(w.fitted(), ElementsAre(7)) << "later presses place nothing";

  w.drag(9, w.middleOf(6));  // the place decides: piece 9 fills place 6
  EXPECT_THAT(w.fitted(), ElementsAre(6, 7));
  EXPECT_TRUE(w.set("h6"));
  EXPECT_FALSE(w.set("h9"));
  EXPECT_FALSE(w.held(9));
  EXPECT_FALSE(w.shown(9));
  EXPECT_EQ(w.items.sounds("objhit"), 0u);
  EXPECT_FALSE(w.items.play().drag().holding());

  w.close();
  EXPECT_TRUE(w.shown(7)) << "the starter piece, still held";
  EXPECT_FALSE(w.shown(9));
  EXPECT_TRUE(w.held(7));
}

TEST(InspectWindow, APieceFillsAtMostOnePlaceAndOnlyAnEmptyOne) {
  Window w({"i6", "i8", "h7", "innerwindow1"});
  w.press(6);
  // Between places 6 and 7: 6 is tried first. 7 is filled already.
  w.drag(6, {(w.middleOf(6).x + w.middleOf(7).x) / 2, w.middleOf(6).y});
  EXPECT_THAT(w.fitted(), ElementsAre(6, 7));
  EXPECT_TRUE(w.set("h6"));
  EXPECT_FALSE(w.held(6));
  // Over filled place 7 alone: nothing.
  w.drag(8, w.middleOf(7));
  EXPECT_THAT(w.fitted(), ElementsAre(6, 7));
  EXPECT_TRUE(w.held(8));
  EXPECT_FALSE(w.set("h8"));
}

TEST(InspectWindow, APieceDroppedWhereNoEmptyPlaceTakesItGoesHome) {
  struct Case {
    const char* where;
    std::vector<std::string> saved;
    std::function<void(Window&)> open;  // opens the window and asks for the assembly
    std::function<Point(Window&)> drop;
  };
  const Case cases[] = {
      {"beside the places",
       {"i6", "i7", "innerwindow1"},
       [](Window& w) { w.press(7); },
       [](Window&) { return kBesideThePlaces; }},
      {"on the only place that is filled",
       {"i6", "i7", "h7", "innerwindow1"},
       [](Window& w) { w.press(7); },
       [](Window& w) { return w.middleOf(7); }},
      {"item 1's view showing",
       {"i1", "i6", "i7"},
       [](Window& w) {
         w.press(1);
         w.press(7);
       },
       [](Window&) {
         return Point{339, 207};
       }},  // where place 6 lies in the assembly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Window w(c.saved);
    c.open(w);
    const int frame = w.iner().currentFrame();
    const auto fittedBefore = w.fitted();
    std::vector<bool> flagsBefore;
    for (int k = 6; k <= 9; ++k) flagsBefore.push_back(w.set("h" + std::to_string(k)));
    const Point to = c.drop(w);
    w.drag(6, to);
    EXPECT_EQ(w.iner().currentFrame(), frame);
    EXPECT_EQ(w.fitted(), fittedBefore);
    for (int k = 6; k <= 9; ++k) EXPECT_EQ(w.set("h" + std::to_string(k)), flagsBefore[k - 6]) << k;
    EXPECT_TRUE(w.held(6));
    EXPECT_TRUE(w.shown(6));
    const Point home = w.items.inventory().cachedPosition(6);
    EXPECT_DOUBLE_EQ(w.items.icon(6)->x(), home.x);
    EXPECT_DOUBLE_EQ(w.items.icon(6)->y(), home.y);
    EXPECT_EQ(w.items.icon(6)->parent(), w.items.inventory().column().get());
    EXPECT_FALSE(w.items.play().drag().holding());
  }
}

TEST(InspectWindow, AContinuedGameShowsItsFittedPiecesAsSoonAsTheAssemblyOpens) {
  Window w({"i7", "i8", "h6", "h9", "innerwindow1"});
  EXPECT_FALSE(Gamevar::instance().get("innerwindow"));
  w.press(7);
  EXPECT_THAT(w.fitted(), ElementsAre(6, 9));
  w.drag(7, w.middleOf(7));
  w.close();
  // Opened anew, the assembly shows every fitted piece again.
  w.press(8);
  EXPECT_THAT(w.fitted(), ElementsAre(6, 7, 9));
}

TEST(InspectWindow, RoomDropsAreRefusedWhileTheWindowIsOpen) {
  struct Case {
    const char* what;
    std::function<void(Window&)> open;
  };
  const Case cases[] = {
      {"item 4's view", [](Window& w) { w.press(4); }},
      {"the credits", [](Window& w) { w.credits(); }},
      {"the paper assembly", [](Window& w) { w.press(6); }},
  };
  // `chillys` of the test parlour stands at (80, 60), 110 across.
  const Point overChillys{135, 115};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window w({"i4", "i6", "i46"});
    c.open(w);
    ASSERT_TRUE(w.open());
    w.drag(46, overChillys);
    EXPECT_TRUE(w.held(46));
    EXPECT_FALSE(w.set("h46"));
    EXPECT_EQ(w.items.target("chillys").currentFrame(), 1);
    w.close();
    w.drag(46, overChillys);
    EXPECT_FALSE(w.held(46));
    EXPECT_TRUE(w.set("h46"));
    EXPECT_EQ(w.items.target("chillys").currentFrame(), 2);
  }
}

// A window whose credits lie on frame `end` of 70, in the items rig's rooms.
std::string longWindow(int end) {
  return R"({"classes": {"InspectWindow": {"frames": 70, "labels": {"end": )" +
         std::to_string(end) + R"(}, "layers": [
  {"name": "card", "keys": [{"at": 2, "shapes": [{"rect": [-150, -100, 300, 200], "fill": "#fff4dc"}]}]},
  {"name": "papers", "keys": [{"at": 7, "place": {"class": "PaperAssembly", "name": "papers"}}, {"at": 8}]},
  {"name": "close", "keys": [{"at": 2, "place": {"class": "CloseButton", "name": "closeBtn", "x": 130, "y": -80}}]}
]}}})";
}

class LongWindowRig {
 public:
  explicit LongWindowRig(int end)
      : content_(testPlayContent()), rig(RigAds::None, {}, &content_, [end](Library& lib) {
          std::vector<std::string> files;
          for (const auto& e :
               std::filesystem::directory_iterator(ShellRig::content() + "/library"))
            if (e.path().extension() == ".json" && e.path().filename() != "play.json" &&
                e.path().filename() != "inspect_window.json")
              files.push_back(e.path().string());
          std::sort(files.begin(), files.end());
          for (const std::string& f : files) lib.loadFile(f);
          lib.loadText(testPlayLibrary(), "test_play.json");
          lib.loadText(longWindow(end), "test_window.json");
          lib.check();
        }) {}

 private:
  TestPlayContent content_;

 public:
  ShellRig rig;
};

TEST(InspectWindow, ClosingOnFrame20Or60Or70GivesUpAnItemOnceItsFlagIsSet) {
  struct Case {
    int end;
    const char* taken;
    bool takenSet;
    int item;
    const char* lastobj;  // what the window last opened for: "i3" or "credits"
    bool givenUp;
    bool lastShown;  // the icon i3, hidden as a view hides it
  };
  const Case cases[] = {
      {20, "t39", true, 1, "i3", true, false},        {20, "t39", false, 1, "i3", false, true},
      {20, "t39", false, 1, "credits", false, false}, {70, "t32", true, 6, "i3", true, false},
      {70, "t32", false, 6, "i3", false, true},       {60, "t35", true, 5, "i3", true, false},
      {60, "t35", false, 5, "i3", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.end) + " " + c.taken + (c.takenSet ? " set" : " clear") +
                 ", last " + c.lastobj);
    LongWindowRig long_(c.end);
    std::vector<std::string> saved = {"i3", icon(c.item)};
    if (c.takenSet) saved.push_back(c.taken);
    long_.rig.continueToPlayPage(saved);
    ShellRig& rig = long_.rig;
    InspectWindow& window = *rig.play().iner();
    auto i3 = rig.play().inventory().icon(3);
    if (std::string(c.lastobj) == "credits") {
      ASSERT_EQ(rig.run("tap credits\n"), "");
      i3->setVisible(false);  // as if hidden: closing the credits must not show it
    } else {
      // The view of i3 opens and hides the icon; the window is then moved on to the frame
      // it closes from.
      const Point p = rig.pointOf("inventary.i3");
      ASSERT_EQ(rig.run("press " + at(p.x, p.y) + "\nrelease " + at(p.x, p.y) + "\n"), "");
      ASSERT_FALSE(i3->visible());
      window.gotoAndStop(c.end);
    }
    ASSERT_EQ(window.currentFrame(), c.end);
    ASSERT_EQ(window.lastobj(), c.lastobj);

    ASSERT_EQ(rig.run("tap iner.closeBtn\n"), "");
    EXPECT_EQ(window.currentFrame(), 1);
    EXPECT_EQ(window.scaleX(), 0);
    EXPECT_EQ(Gamevar::instance().get(icon(c.item)), !c.givenUp);
    EXPECT_EQ(rig.sharedA().readBool(icon(c.item)), !c.givenUp);
    const auto& list = rig.play().inventory().collectArr();
    EXPECT_EQ(std::count(list.begin(), list.end(), icon(c.item)), c.givenUp ? 0 : 1);
    EXPECT_EQ(i3->visible(), c.lastShown);
    EXPECT_TRUE(Gamevar::instance().get("i3"));
  }
}

}  // namespace
}  // namespace pv::testing
