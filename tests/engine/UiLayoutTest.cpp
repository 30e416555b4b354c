// Layout groups placing copied cells, content size fitters, the per-frame layout pass, and the
// deterministic text metric that layout and best fit use.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/EngineFixture.h"
#include "support/OverlayCanvas.h"

using namespace engine;

namespace {

// Builds small trees of rectangles in code, runs a layout pass over them and compares the
// resulting sizes and positions with sums worked out by hand. Groups place the children, while a
// fitter on the same object turns the preferred size into its own size. Most tests start the pass
// themselves through LayoutRebuilder, but one leaves it to Step(). Setters come first and the
// rebuild after them, since the expectations read what the last pass wrote. Text is measured
// directly, with no pass at all.
class UiLayoutTest : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetSize(720, 1280);
  }
  // Creating the object with the RectTransform type is what makes the static_cast valid. The size
  // delta equals the final size here because the tests leave the anchors together at one point.
  // Inside the fixture this name hides engine::Rect.
  RectTransform* Rect(const char* name, Transform* parent, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(&SceneObject::Create(name, parent, RectTransform::StaticType())->transform());
    rt->SetSizeDelta(size);
    return rt;
  }
  // An inactive cell template of 100 x 50 with an image, copied `count` times under `parent`.
  std::vector<RectTransform*> Cells(Transform* parent, int count, Vector2 size = {100, 50}) {
    // The template is built once per test, so `size` counts only in the first call; a later call
    // with another size would still copy the first template. GoogleTest makes a new fixture for
    // each test, so no template carries over.
    if (!cell_) {
      cell_ = Rect("Cell", nullptr, size);
      cell_->gameObject().AddComponent<Image>();
      cell_->gameObject().SetActive(false);
    }
    std::vector<RectTransform*> out;
    for (int i = 0; i < count; ++i) {
      SceneObject* c = Instantiate(cell_->gameObject(), parent);
      // The template is switched off, so each copy is switched on here; a group gives hidden cells
      // no place.
      c->SetActive(true);
      out.push_back(static_cast<RectTransform*>(&c->transform()));
    }
    return out;
  }
  RectTransform* cell_ = nullptr;
};

}  // namespace

// The pivot at the top middle keeps the top edge at y = 0 while the fitter changes the height, so
// the content grows downwards and the cell positions can be written as plain negative offsets.
TEST_F(UiLayoutTest, VerticalGroupStacksCopiedCellsAndTheFitterSizesTheContent) {
  RectTransform* content = Rect("Content", nullptr, {300, 10});
  content->SetPivot(Vector2(0.5f, 1));
  auto* group = content->gameObject().AddComponent<VerticalLayoutGroup>();
  group->SetPadding({5, 5, 10, 20});
  group->SetSpacing(4);
  content->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto cells = Cells(content, 5);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*content);

  // 10 above, five cells of 50, four gaps of 4 and 20 below make 296, replacing the initial height
  // of 10. The width stays 300 because only the vertical fit is set.
  EXPECT_FLOAT_EQ(content->rect().height, 10 + 5 * 50 + 4 * 4 + 20);
  EXPECT_FLOAT_EQ(content->rect().width, 300);
  for (int i = 0; i < 5; ++i) {
    RectTransform* c = cells[static_cast<std::size_t>(i)];
    // Measured from the content's top left corner to the cell's centre. Cell 1 starts 10 + 54 = 64
    // down, so its centre is at (55, -89).
    EXPECT_EQ(c->anchoredPosition(), Vector2(5 + 50, -(10 + 54.0f * static_cast<float>(i)) - 25)) << i;
    EXPECT_EQ(c->rect().size(), Vector2(100, 50));
    // World: the content's top edge is at y = 0 (pivot at the top).
    EXPECT_FLOAT_EQ(c->worldCorners()[1].y, -(10 + 54.0f * static_cast<float>(i)));
  }
  // Left and right padding are equal, so the centre of the padded area is the content's own
  // centre, x = 0; aligned left, the cell's centre was at -150 + 55 = -95.
  group->SetChildAlignment(TextAnchor::UpperCenter);
  LayoutRebuilder::Rebuild(*content);
  EXPECT_FLOAT_EQ(cells[0]->position().x, 0.0f);
  // Hidden cells leave no gap.
  cells[1]->gameObject().SetActive(false);
  LayoutRebuilder::Rebuild(*content);
  // Cell 2 moves up into the second slot, with its centre at -89, and the height drops to 10 + 200
  // + 12 + 20 = 242.
  EXPECT_FLOAT_EQ(cells[2]->anchoredPosition().y, -(10 + 54.0f) - 25);
  EXPECT_FLOAT_EQ(content->rect().height, 10 + 4 * 50 + 3 * 4 + 20);
}

TEST_F(UiLayoutTest, HorizontalGroupSharesSpareWidthWhenItControlsAndExpands) {
  RectTransform* row = Rect("Row", nullptr, {400, 60});
  auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetChildControlWidth(true);
  group->SetChildForceExpandWidth(true);
  group->SetChildAlignment(TextAnchor::MiddleLeft);
  float preferred[] = {50, 100, 50};
  std::vector<RectTransform*> kids;
  for (float p : preferred) {
    // Items start with zero width, so any width seen later comes from the group and the preferred
    // width of the LayoutElement.
    RectTransform* k = Rect("Item", row, {0, 30});
    k->gameObject().AddComponent<LayoutElement>()->SetPreferredWidth(p);
    kids.push_back(k);
  }
  LayoutRebuilder::Rebuild(*row);
  // 220 preferred (with spacing) in 400: 60 more for each.
  float widths[] = {110, 160, 110}, lefts[] = {0, 120, 290};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(kids[static_cast<std::size_t>(i)]->rect().width, widths[i]) << i;
    // The row is centred on the origin, so its left edge is at -200. The second item starts at 110
    // + 10 = 120, the third at 120 + 160 + 10 = 290, and the third ends exactly at 400.
    EXPECT_FLOAT_EQ(kids[static_cast<std::size_t>(i)]->worldCorners()[0].x, -200 + lefts[i]) << i;
    EXPECT_FLOAT_EQ(kids[static_cast<std::size_t>(i)]->rect().height, 30);  // height not controlled
    EXPECT_FLOAT_EQ(kids[static_cast<std::size_t>(i)]->position().y, 0);    // centred across
  }
}

// Seven cells in three columns need three rows. Both fits are on, so the grid leaves its initial
// 10 x 10 for 330 x 260: the padding of 10 plus cells and the gaps between them, with no gap after
// the last one.
TEST_F(UiLayoutTest, GridPlacesCellsByConstraintAndStartCorner) {
  RectTransform* grid = Rect("Grid", nullptr, {10, 10});
  grid->SetPivot(Vector2(0, 1));
  auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
  g->SetCellSize(Vector2(100, 80));
  g->SetSpacing(Vector2(10, 5));
  g->SetPadding({10, 0, 10, 0});
  g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  g->SetConstraintCount(3);
  auto* fitter = grid->gameObject().AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  // The copies are 30 x 30 on purpose: the grid must replace that with its own cell size.
  auto cells = Cells(grid, 7, {30, 30});
  LayoutRebuilder::Rebuild(*grid);
  EXPECT_EQ(grid->rect().size(), Vector2(10 + 3 * 110 - 10, 10 + 3 * 85 - 5));

  // `col` and `row` count from the upper left whatever the start corner. From the lower right,
  // cell 6 would be column 0, row 2, and mirrors to column 2, row 0. Along the vertical axis a
  // column fills first, three cells deep, so cell 4 lands in column 1, row 1.
  struct Case {
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    int index, col, row;
  } cases[] = {
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, 0, 0, 0},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, 4, 1, 1},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, 6, 0, 2},
      {GridLayoutGroup::Corner::LowerRight, GridLayoutGroup::Axis::Horizontal, 0, 2, 2},
      {GridLayoutGroup::Corner::LowerRight, GridLayoutGroup::Axis::Horizontal, 6, 2, 0},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, 4, 1, 1},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, 2, 0, 2},
  };
  for (const auto& c : cases) {
    g->SetStartCorner(c.corner);
    g->SetStartAxis(c.axis);
    LayoutRebuilder::Rebuild(*grid);
    RectTransform* cell = cells[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(cell->rect().size(), Vector2(100, 80));
    // Column 1, row 1 gives x = 10 + 110 + 50 = 170 and y = -(10 + 85) - 40 = -135, the cell's
    // centre from the grid's top left corner.
    Vector2 expected(10 + 110.0f * static_cast<float>(c.col) + 50, -(10 + 85.0f * static_cast<float>(c.row)) - 40);
    EXPECT_EQ(cell->anchoredPosition(), expected) << "cell " << c.index;
  }
}

TEST_F(UiLayoutTest, TheFrameLayoutPassPlacesCellsAddedDuringTheFrame) {
  SceneObject* root = &nztest::MakeOverlayCanvas()->gameObject();
  RectTransform* list = Rect("List", &root->transform(), {200, 0});
  list->SetPivot(Vector2(0.5f, 1));
  list->gameObject().AddComponent<VerticalLayoutGroup>()->SetSpacing(10);
  list->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto cells = Cells(list, 3);
  // No rebuild is requested by hand; the step itself must lay out the list under the canvas. Three
  // cells and two gaps give 150 + 20 = 170.
  Step();
  EXPECT_FLOAT_EQ(list->rect().height, 170);
  EXPECT_FLOAT_EQ(cells[2]->anchoredPosition().y, -(2 * 60) - 25);
}

TEST_F(UiLayoutTest, TextWrapsAndFitsDeterministically) {
  RectTransform* rt = Rect("Label", nullptr, {100, 40});
  auto* text = rt->gameObject().AddComponent<Text>();
  text->SetFontSize(20);  // 10 units per Latin glyph, 20 per wide glyph, 20 per line
  text->SetText("<b>abc</b> defg hij");
  EXPECT_EQ(text->plainText(), "abc defg hij");
  // "abc defg" is 80 wide and adding " hij" would make 120, over the limit of 100. The space at
  // the break belongs to neither line, and the tags take no width.
  EXPECT_EQ(text->Lines(20, 100), (std::vector<std::string>{"abc defg", "hij"}));
  // The preferred width is that of the unwrapped text, 12 glyphs of 10, while the preferred height
  // counts the two lines it wraps into at the rectangle's width of 100.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 120);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 40);
  text->SetText("金币金币金币");
  // With no space to break at, wide text breaks between glyphs: five of 20 fill 100 exactly and
  // the sixth goes to the next line.
  EXPECT_EQ(text->Lines(20, 100), (std::vector<std::string>{"金币金币金", "币"}));
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMinSize(8);
  text->SetResizeTextMaxSize(30);
  // Six wide glyphs in 100 x 40: at 20 they wrap into two lines of 20; at 21 two lines are too high.
  EXPECT_EQ(text->resolvedFontSize(), 20);
  // Without wrapping they must fit one line: 6 x 16 = 96.
  text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  // One size up, 6 x 17 = 102 no longer fits the width of 100.
  EXPECT_EQ(text->resolvedFontSize(), 16);
}

// Layout walks pass over the components of plain rectangles until they change: a group or a fitter
// added to an object a pass went over before is laid out by the next pass.
TEST_F(UiLayoutTest, GroupsAndFittersAddedToObjectsLaidOutBeforeTakeEffectAtTheNextPass) {
  RectTransform* row = Rect("Row", nullptr, {400, 60});
  std::vector<RectTransform*> kids;
  for (float p : {50.0f, 100.0f, 50.0f}) {
    RectTransform* k = Rect("Item", row, {0, 30});
    k->gameObject().AddComponent<LayoutElement>()->SetPreferredWidth(p);
    kids.push_back(k);
  }
  // The leaf sits two levels below the row, so a rebuild of the row has to walk through a plain
  // item to reach it.
  RectTransform* leaf = Rect("Leaf", kids[0], {5, 5});
  // This first pass matters: it goes over the objects while they have no group or fitter, which
  // sets up the later additions.
  LayoutRebuilder::Rebuild(*row);  // nothing to lay out yet
  EXPECT_FLOAT_EQ(kids[1]->rect().width, 0);
  EXPECT_FLOAT_EQ(leaf->rect().width, 5);

  auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetChildControlWidth(true);
  group->SetChildForceExpandWidth(true);
  LayoutRebuilder::Rebuild(*row);
  // The preferred widths and spacing take 220 of 400, so each item gains 60 and the middle one
  // becomes 160.
  EXPECT_FLOAT_EQ(kids[1]->rect().width, 160);

  leaf->gameObject().AddComponent<LayoutElement>()->SetPreferredWidth(40);
  leaf->gameObject().AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  LayoutRebuilder::Rebuild(*row);
  // The leaf's parent has no group, so the 40 comes from the leaf's own fitter reading the
  // LayoutElement beside it.
  EXPECT_FLOAT_EQ(leaf->rect().width, 40);
}
