// Rects, bounds and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

using engine::Bounds;
using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

// Pins down the edge rules and conversions of rectangles, boxes and colours with small tables of
// inputs and expected results. Rect edits are compared field by field with float tolerance, each
// starting from a fresh rectangle, whereas the first Bounds checks form a chain in which each edit
// builds on the one before. Rect leaves its max edges out, while Bounds counts its faces as
// inside. Colour checks go from float to byte and back, and from HSV to RGB and back.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.height, h);
}

}  // namespace

TEST(Rect, EdgeSettersKeepTheOppositeEdge) {
  struct Case {
    const char* name;
    // Holds the single edit under test, so all rows can share the same start rectangle and the
    // same comparison.
    std::function<void(Rect&)> edit;
    Rect expected;
  };
  // The start rectangle spans x 10 to 110 and y 20 to 70. Setting xMin to 0 keeps 110 fixed, so
  // the width becomes 110. Setting it to 120 gives 110 - 120 = -10: the width goes negative and
  // the edges are not swapped.
  const Case cases[] = {
      {"xMin", [](Rect& r) { r.SetXMin(0); }, {0, 20, 110, 50}},
      {"xMax", [](Rect& r) { r.SetXMax(50); }, {10, 20, 40, 50}},
      {"yMin", [](Rect& r) { r.SetYMin(30); }, {10, 30, 100, 40}},
      {"yMax", [](Rect& r) { r.SetYMax(100); }, {10, 20, 100, 80}},
      {"xMin past xMax", [](Rect& r) { r.SetXMin(120); }, {120, 20, -10, 50}},
      {"min", [](Rect& r) { r.SetMin({0, 0}); }, {0, 0, 110, 70}},
      {"max", [](Rect& r) { r.SetMax({20, 30}); }, {10, 20, 10, 10}},
      {"center", [](Rect& r) { r.SetCenter({0, 0}); }, {-50, -25, 100, 50}},
      {"position", [](Rect& r) { r.SetPosition({1, 2}); }, {1, 2, 100, 50}},
      {"size", [](Rect& r) { r.SetSize({3, 4}); }, {10, 20, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rect r{10, 20, 100, 50};
    c.edit(r);
    ExpectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
  }
  const Rect r{10, 20, 100, 50};
  EXPECT_EQ(r.xMax(), 110.0f);
  EXPECT_EQ(r.yMax(), 70.0f);
  EXPECT_EQ(r.center(), Vector2(60, 45));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

// With max edges left out, a point on the border between two adjoining rects belongs to just one
// of them.
TEST(Rect, ContainsOverlapsAndNormalizedPoints) {
  const Rect r{0, 0, 10, 10};
  struct Point {
    Vector2 p;
    bool inside;
  };
  // Min edges are inside, max edges are not.
  const Point points[] = {{{0, 0}, true},     {{10, 10}, false}, {{9.99f, 5}, true}, {{10, 5}, false},
                          {{-0.01f, 5}, false}, {{5, 10}, false},  {{5, 0}, true}};
  for (const Point& c : points) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(r.Contains(c.p), c.inside);
  }
  // Covers 0 to 10 on both axes but is stored from its far corner. Negative sizes count as empty
  // unless the caller passes true.
  const Rect inverted{10, 10, -10, -10};
  EXPECT_FALSE(inverted.Contains({5, 5}));
  EXPECT_TRUE(inverted.Contains({5, 5}, true));

  struct Pair {
    Rect other;
    bool overlaps, overlapsAllowingInverse;
  };
  // {15, 15, -10, -10} really covers 5 to 15, so it meets r only when inverse rects are allowed.
  // The 5.01 wide rect reaches 0.01 past r's corner, just enough to overlap.
  const Pair pairs[] = {
      {{5, 5, 10, 10}, true, true},      {{10, 0, 5, 5}, false, false},  // sharing an edge is not overlapping
      {{-5, -5, 5.01f, 5.01f}, true, true}, {{20, 20, 1, 1}, false, false},
      {{15, 15, -10, -10}, false, true}, {{2, 2, 1, 1}, true, true},
  };
  for (const Pair& c : pairs) {
    SCOPED_TRACE(testing::Message() << c.other.x << "," << c.other.y << " " << c.other.width << "x" << c.other.height);
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
    EXPECT_EQ(r.Overlaps(c.other, true), c.overlapsAllowingInverse);
  }

  const Rect area{10, 20, 100, 50};
  EXPECT_EQ(Rect::NormalizedToPoint(area, {0.5f, 1}), Vector2(60, 70));
  // {2, -1} is first limited to {1, 0}, which gives 10 + 100 = 110 and 20 + 0 = 20.
  EXPECT_EQ(Rect::NormalizedToPoint(area, {2, -1}), Vector2(110, 20));  // clamped to the rect
  EXPECT_EQ(Rect::PointToNormalized(area, {60, 45}), Vector2(0.5f, 0.5f));
  // Unclamped, the result would be x = -0.1 and y = 1.6; both are pulled back to the 0 to 1 range.
  EXPECT_EQ(Rect::PointToNormalized(area, {0, 100}), Vector2(0, 1));
}

TEST(Bounds, GrowsContainsAndMeasuresDistance) {
  // The second argument is the full size, so extents hold half of it. The edits below share this
  // box, and moving or removing one changes the expected values after it.
  Bounds b{Vector3::zero, {2, 2, 2}};
  EXPECT_EQ(b.extents, Vector3(1, 1, 1));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  b.Encapsulate(Vector3{3, 0, 0});
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  EXPECT_EQ(b.center, Vector3(1, 0, 0));
  // The added box spans y 4.5 to 5.5, so only the top moves; b now has size {4, 6.5, 2}.
  b.Encapsulate(Bounds{{0, 5, 0}, {1, 1, 1}});
  EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
  b.Expand(2);
  // Expand adds its amount to the whole size and not to each side: 4 + 2, 6.5 + 2 and 2 + 2.
  EXPECT_EQ(b.size(), Vector3(6, 8.5f, 4));
  b.SetMinMax({0, 0, 0}, {4, 2, 6});
  EXPECT_EQ(b.center, Vector3(2, 1, 3));
  b.SetMin({2, 0, 0});
  // Moving the min keeps the max in place, so the centre and extents must both change.
  EXPECT_EQ(b.max(), Vector3(4, 2, 6));
  EXPECT_EQ(b.size(), Vector3(2, 2, 6));

  const Bounds unit{Vector3::zero, {2, 2, 2}};
  struct Probe {
    Vector3 p;
    bool contained;
    Vector3 closest;
    float sqrDistance;
  };
  // For {2, -3, 4} the nearest point is {1, -1, 1}. The gaps are 1, 2 and 3, so the squared
  // distance is 1 + 4 + 9 = 14.
  const Probe probes[] = {
      {{0, 0, 0}, true, {0, 0, 0}, 0},   {{1, 1, 1}, true, {1, 1, 1}, 0},  // faces and corners are inside
      {{0.5f, -0.5f, 0.2f}, true, {0.5f, -0.5f, 0.2f}, 0},
      {{3, 0, 0}, false, {1, 0, 0}, 4},  {{2, 2, 0}, false, {1, 1, 0}, 2},
      {{2, -3, 4}, false, {1, -1, 1}, 14},
  };
  for (const Probe& c : probes) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << "," << c.p.z);
    EXPECT_EQ(unit.Contains(c.p), c.contained);
    EXPECT_EQ(unit.ClosestPoint(c.p), c.closest);
    EXPECT_FLOAT_EQ(unit.SqrDistance(c.p), c.sqrDistance);
  }
  struct Other {
    Bounds b;
    bool intersects;
  };
  // Centres 2 apart with half sizes of 1 and 1 just touch, which counts as a hit here, unlike
  // Rect.Overlaps. At 2.01 there is a gap. A box wholly inside also counts, although no faces
  // cross.
  const Other others[] = {{{{2, 0, 0}, {2, 2, 2}}, true},  // touching faces
                          {{{2.01f, 0, 0}, {2, 2, 2}}, false},
                          {{{0, 0, 0}, {0.1f, 0.1f, 0.1f}}, true},
                          {{{0, 5, 0}, {1, 1, 1}}, false}};
  for (const Other& c : others) {
    SCOPED_TRACE(testing::Message() << c.b.center.x << "," << c.b.center.y);
    EXPECT_EQ(unit.Intersects(c.b), c.intersects);
    // Asked from the other box as well, since the answer must not depend on which one is the
    // caller.
    EXPECT_EQ(c.b.Intersects(unit), c.intersects);
  }
}

TEST(Color, ConvertsToBytesRoundingToNearest) {
  struct Case {
    float value;
    std::uint8_t byte;
  };
  // 0.5 * 255 = 127.5 rounds up to 128, and 0.002 * 255 = 0.51 becomes 1, where truncation would
  // give 127 and 0. Values outside 0 to 1 are clamped, and NaN becomes 0.
  const Case cases[] = {{0.0f, 0},      {1.0f, 255},    {0.5f, 128},   {0.498f, 127}, {0.002f, 1},
                        {0.001f, 0},    {-1.0f, 0},     {2.0f, 255},   {std::nanf(""), 0}, {0.2f, 51}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Color32 b = Color{c.value, c.value, c.value, c.value};
    EXPECT_EQ(b.r, c.byte);
    EXPECT_EQ(b.a, c.byte);
  }
  for (int v = 0; v < 256; ++v) {
    const Color32 c{static_cast<std::uint8_t>(v), 0, static_cast<std::uint8_t>(255 - v), 255};
    // Any byte must survive the trip through float, or repeated conversion would make colours
    // drift. Red and blue run in opposite directions, so swapped channels show up.
    ASSERT_EQ(Color32(Color(c)), c) << v;
  }
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(128, 128, 128, 128));
  EXPECT_EQ(Color32::Lerp({0, 10, 0, 0}, {255, 20, 255, 255}, 3.0f), Color32(255, 20, 255, 255));
  EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));

  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2), Color::white);
  EXPECT_EQ(Color::Lerp(Color::red, Color::blue, 0.5f), Color(0.5f, 0, 0.5f, 1));
  // Neither the blend nor the colour is limited to 1: alpha goes from 0 to 1 and on to 2.
  EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::gray, 2), Color(1, 1, 1, 2));
  EXPECT_EQ(Color::red * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));

  struct Hsv {
    float h, s, v;
    Color rgb;
  };
  // For hue 0.25, saturation 0.5 and value 0.8, the largest channel is 0.8 and the smallest 0.8 *
  // (1 - 0.5) = 0.4. The hue is halfway from yellow to green, so red is midway at 0.6.
  const Hsv hsv[] = {{0, 1, 1, Color::red},           {1.0f / 3.0f, 1, 1, Color::green},
                     {2.0f / 3.0f, 1, 1, Color::blue}, {0.5f, 1, 1, Color::cyan},
                     {0, 0, 0.5f, Color::gray},        {1.0f, 1, 1, Color::red},
                     {0.25f, 0.5f, 0.8f, {0.6f, 0.8f, 0.4f}}};
  for (const Hsv& c : hsv) {
    SCOPED_TRACE(testing::Message() << c.h << "," << c.s << "," << c.v);
    EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
    // Starts outside the valid range, so a hue that is never written fails the bounds check below.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    // Compared as RGB because HSV is not unique: hue 1 and hue 0 are both red, and any hue gives
    // the same gray.
    EXPECT_EQ(Color::HSVToRGB(h, s, v), c.rgb);
    EXPECT_GE(h, 0.0f);
    EXPECT_LT(h, 1.0f);
  }
}
