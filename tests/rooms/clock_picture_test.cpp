// The sealed envelope's picture is the goal of the clock case's slide board, and a player
// holds the two side by side from screenshots: the picture must be that board solved (each
// numbered tile where its hole is, in its token's colour, the centre empty) under the same
// name and picture as the board's panel.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "platform/core/library.h"
#include "rooms/room_rig.h"
#include "support/game_content.h"

namespace pv {
namespace {

const Shape* findShape(const ClipClass& cls, Shape::Kind kind, const std::string& text) {
  for (const Shape* s : testing::shapesOn(cls, 1))
    if (s->kind == kind && s->text == text) return s;
  return nullptr;
}

// The colour a tile is known by: the last stop of the topmost gradient-filled round
// rectangle whose box holds the point.
std::optional<Color> tileColour(const ClipClass& cls, Point at, int frame = 1) {
  std::optional<Color> out;
  for (const Shape* s : testing::shapesOn(cls, frame))
    if (s->kind == Shape::Kind::RoundRect && s->fill && s->fill->kind == Paint::Kind::Linear &&
        s->box.contains(at))
      out = s->fill->stops.back().color;
  return out;
}

Point middle(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

class ClockPicture : public testing::GameContent {
 protected:
  // The board's children on its first frame by instance name.
  std::map<std::string, Placement> placed(const ClipClass& board) {
    std::map<std::string, Placement> out;
    for (const Layer& layer : board.layers) {
      const int k = layer.keyAt(1);
      if (k >= 0 && layer.keys[static_cast<size_t>(k)].place)
        out[layer.keys[static_cast<size_t>(k)].place->name] =
            *layer.keys[static_cast<size_t>(k)].place;
    }
    return out;
  }
};

TEST_F(ClockPicture, TheEnvelopeShowsTheClockBoardSolvedInItsTokensColours) {
  const ClipClass& view = cls("ViewEnvelope");
  const auto board = placed(cls("Symbol161_228"));

  auto holeAt = [&](int k) {
    const Transform& t = board.at("h" + std::to_string(k)).transform;
    return Point{t.x, t.y};
  };
  auto tileAt = [&](int k) -> std::optional<Point> {
    const Shape* digit = findShape(view, Shape::Kind::Text, std::to_string(k));
    if (!digit || digit->size < 24) return std::nullopt;
    return middle(digit->box);
  };
  // One scale and offset carry the board's holes onto the picture: from tiles 1 and 5,
  // the opposite corners of the ring.
  const auto t1 = tileAt(1), t5 = tileAt(5);
  ASSERT_TRUE(t1 && t5) << "tiles 1 and 5 in type of 24 px or more";
  const Point h1 = holeAt(1), h5 = holeAt(5);
  const double sx = (t5->x - t1->x) / (h5.x - h1.x), sy = (t5->y - t1->y) / (h5.y - h1.y);
  ASSERT_GT(sx, 0);
  EXPECT_NEAR(sx, sy, 0.01) << "the picture is the board squashed";

  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE("tile " + std::to_string(k));
    const auto tile = tileAt(k);
    ASSERT_TRUE(tile);
    const Point h = holeAt(k);
    EXPECT_NEAR(tile->x, t1->x + (h.x - h1.x) * sx, 1.0);
    EXPECT_NEAR(tile->y, t1->y + (h.y - h1.y) * sx, 1.0);
    const auto token = tileColour(cls("Board161Token" + std::to_string(k)), {0, 0});
    const auto drawn = tileColour(view, *tile);
    ASSERT_TRUE(token && drawn);
    EXPECT_EQ(*drawn, *token) << "the tile is not in its token's colour";
  }
  EXPECT_FALSE(findShape(view, Shape::Kind::Text, "9")) << "the centre stays empty";
}

TEST_F(ClockPicture, TheEnvelopeCarriesTheNameAndPictureOfTheBoardsPanel) {
  const ClipClass& view = cls("ViewEnvelope");
  const ClipClass& panel = cls("PanelTokens161");
  for (const Layer& layer : panel.layers) {
    const int k = layer.keyAt(2);
    if (k < 0 || !layer.keys[static_cast<size_t>(k)].shapes) continue;
    for (const Shape& s : *layer.keys[static_cast<size_t>(k)].shapes) {
      // The panel's title: its picture and its name, the biggest type on it.
      if (s.kind == Shape::Kind::Emoji || (s.kind == Shape::Kind::Text && s.size >= 22)) {
        EXPECT_TRUE(findShape(view, s.kind, s.text)) << "the envelope lacks " << s.text;
      }
    }
  }
}

// The case's panel hangs an empty picture frame until the envelope is found, and the
// envelope's picture in it from then on: when held, and still once the board used it up.
TEST(ClockCasePanel, ItsPictureFrameShowsTheEnvelopesPictureOnceTheEnvelopeIsTaken) {
  struct Case {
    const char* what;
    std::vector<std::string> saved;
    int frame;
  };
  const Case cases[] = {
      {"not found yet", {}, 1},
      {"held", {"t5", "i5"}, 2},
      {"used up", {"t5"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::RoomRig rig;
    Gamevar::instance().save("win3click", true);  // its padlock open, so a press opens the panel
    for (const std::string& key : c.saved) Gamevar::instance().save(key, true);
    rig.show("pg6");  // where the rig stands the clock case
    rig.press("pz2.hits");
    ASSERT_EQ(rig.clip("pz20").currentFrame(), 2) << "the panel opens";
    Clip& picture = rig.clip("pz20.picture");
    EXPECT_EQ(picture.currentFrame(), c.frame);
    rig.frames(3);
    EXPECT_EQ(picture.currentFrame(), c.frame) << "it stays";
  }
}

// What the frame shows once the envelope is found is its picture: the same digits in the same
// colours of tile, in the same places.
TEST_F(ClockPicture, TheFoundPictureInThePanelIsTheEnvelopesBoard) {
  const ClipClass& frame = cls("ClockCasePicture");
  ASSERT_EQ(frame.frames, 2);
  std::vector<std::pair<Point, Color>> tiles;
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE("tile " + std::to_string(k));
    const Shape* digit = nullptr;
    for (const Shape* s : testing::shapesOn(frame, 2))
      if (s->kind == Shape::Kind::Text && s->text == std::to_string(k)) digit = s;
    ASSERT_TRUE(digit);
    const auto colour = tileColour(frame, middle(digit->box), 2);
    const auto token = tileColour(cls("Board161Token" + std::to_string(k)), {0, 0});
    ASSERT_TRUE(colour && token);
    EXPECT_EQ(*colour, *token);
    tiles.push_back({middle(digit->box), *colour});
  }
  // The ring in order around the empty centre: 1 2 3 along the top, 4 down the right, 5 6 7
  // along the bottom, 8 up the left.
  auto at = [&](int k) { return tiles[static_cast<size_t>(k - 1)].first; };
  EXPECT_LT(at(1).x, at(2).x);
  EXPECT_LT(at(2).x, at(3).x);
  EXPECT_DOUBLE_EQ(at(1).y, at(3).y);
  EXPECT_DOUBLE_EQ(at(3).x, at(5).x);
  EXPECT_LT(at(3).y, at(4).y);
  EXPECT_LT(at(4).y, at(5).y);
  EXPECT_GT(at(5).x, at(6).x);
  EXPECT_GT(at(6).x, at(7).x);
  EXPECT_DOUBLE_EQ(at(7).x, at(1).x);
  EXPECT_DOUBLE_EQ(at(8).y, at(4).y);
  EXPECT_DOUBLE_EQ(at(8).x, at(1).x);
  for (const Shape* s : testing::shapesOn(frame, 2))
    EXPECT_NE(s->text, "9") << "the centre stays empty";
}

}  // namespace
}  // namespace pv
