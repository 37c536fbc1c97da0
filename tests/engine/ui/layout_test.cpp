/*
 * Builds small trees of nodes with layouts, fitters and hints and checks where the children end
 * up. A test sets up or changes something, lets layout run, in the next frame or at once through a
 * call to Layout, and then reads sizes, or frames measured from the parent's top left corner.
 * Plain children that are given no size count as 100 by 100 in the expected numbers.
 */
#include "engine/ui/layout.h"

#include "engine/ui/fitters.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/text_room.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

/// Wraps like text: its length is cut into lines 10 units high.
struct Paragraph final : Component, LayoutItem {
  explicit Paragraph(float lineLength) : length(lineLength) {}

  SizeWish WishedWidth() override {
    ++timesMeasured;
    return {.preferred = length};
  }
  // A length of 500 in a width of 200 takes three lines, so 30.
  SizeWish WishedHeight(float width) override { return {.preferred = std::ceil(length / width) * 10}; }
  LayoutItem* AsLayoutItem() override { return this; }

  float length;
  int timesMeasured = 0;
};

class LayoutTest : public EngineTest {
 protected:
  static Node& Box(Vec2 size) { return Root().AddChild("Box").Place(Anchor::kTopLeft, {0, 0}, size); }

  /// Left, top, width and height, from the parent's top left corner.
  static std::array<float, 4> Frame(const Node& node) {
    // World y points up, so the top is measured down from the parent's upper edge; rounding hides
    // float noise.
    const Rect outer = node.Parent()->WorldBounds();
    const Rect inner = node.WorldBounds();
    return {std::round(inner.min.x - outer.min.x), std::round(outer.max.y - inner.max.y), std::round(inner.Width()),
            std::round(inner.Height())};
  }
  static auto Is(float left, float top, float width, float height) {
    return testing::ElementsAre(left, top, width, height);
  }
};

TEST_F(LayoutTest, ARowPlacesChildrenByAlignmentOrderAndSpread) {
  // The row is 600 by 200. With a spacing of 20 the two children take 220, leaving 190 at each
  // side; spread gives each child 100 of the spare 400 on either side of it.
  const struct {
    LineLayout::Wiring row;
    Vec2 first;
    Vec2 second;
  } cases[] = {
      {{.spacing = 20}, {190, 50}, {310, 50}},
      {{.padding = {.left = 5, .top = 7}, .align = Anchor::kTopLeft}, {5, 7}, {105, 7}},
      {{.align = Anchor::kBottomRight, .reversed = true}, {500, 100}, {400, 100}},
      {{.spread = true}, {100, 50}, {400, 50}},
  };
  for (const auto& [wiring, first, second] : cases) {
    Node& row = Box({600, 200});
    row.Add<RowLayout>(wiring);
    // The pivot must not shift the frame, and the hidden and the floating child take no room.
    row.AddChild("First").SetPivot(Anchor::kBottomRight);
    row.AddChild("Hidden").SetActive(false);
    row.AddChild("Floating").Add<LayoutHints>({.ignoreLayout = true});
    row.AddChild("Second");
    RunFrames();
    EXPECT_THAT(Frame(*row.Find("First")), Is(first.x, first.y, 100, 100));
    EXPECT_THAT(Frame(*row.Find("Second")), Is(second.x, second.y, 100, 100));
  }
}

TEST_F(LayoutTest, SpareRoomGoesToFlexibleChildrenAndShortageIsTakenDownToTheMinimum) {
  Node& row = Box({700, 100});
  row.Add<RowLayout>({.heights = ChildSize::Fill});
  row.AddChild("Icon");
  row.AddChild("A").Add<LayoutHints>({.minWidth = 100, .preferredWidth = 200, .flexibleWidth = 1});
  row.AddChild("B").Add<LayoutHints>({.preferredWidth = 100, .flexibleWidth = 2});
  RunFrames();
  // The preferred widths add up to 400; the spare 300 goes 1 to 2, so A gets 200 + 100 and B 100 +
  // 200.
  EXPECT_THAT(Frame(row.Child(1)), Is(100, 0, 300, 100));
  EXPECT_THAT(Frame(row.Child(2)), Is(400, 0, 300, 100));

  row.SetSize({300, 40});
  RunFrames();
  // Of the 300, 100 is left above the minimums of 100, 100 and 0. That is half of what A and B
  // would like on top, so A gets 100 + 50 and B 50.
  EXPECT_THAT(Frame(row.Child(1)), Is(100, 0, 150, 40));
  EXPECT_THAT(Frame(row.Child(2)), Is(250, 0, 50, 40));
}

TEST_F(LayoutTest, AFittedCardFollowsTextThatWrapsDeepInsideItAndACleanRebuildMeasuresNothing) {
  Node& card = Box({320, 0});
  card.Add<ColumnLayout>({.padding = Insets::All(10), .widths = ChildSize::Fill});
  card.Add<SizeFitter>({.height = true});
  Node& row = card.AddChild("Row");
  row.Add<RowLayout>();
  Node& icon = row.AddChild("Icon").SetSize({100, 15});
  auto& text = row.AddChild("Text").Add<Paragraph>(500.0f);
  RunFrames();
  // Padding leaves 300 and the icon takes 100 of it, so the text wraps at 200: a length of 500
  // needs three lines, 30, plus 20 of padding.
  EXPECT_EQ(card.Size(), Vec2(320, 50));

  text.length = 900;
  // A plain field tells nobody that it changed, so the layout has to be asked for.
  RequestLayout(text.GetNode());
  Layout::RebuildNow(card);
  EXPECT_EQ(card.Size().y, 70);

  icon.SetHeight(200);
  RunFrames();
  EXPECT_EQ(card.Size().y, 220);

  text.timesMeasured = 0;
  // Scale does not count in this row, so the tree stays clean and the text is not measured again.
  icon.SetScale(2);
  Layout::RebuildNow(card);
  RunFrames(3);
  EXPECT_EQ(text.timesMeasured, 0);
}

// A bubble that says one line after another keeps the size of the longest, in its label's own style and width.
TEST_F(LayoutTest, AFittedCardWithRoomForSeveralTextsKeepsTheSizeOfTheTallest) {
  Node& card = Box({400, 0});
  card.Add<ColumnLayout>({.padding = Insets::All(10), .widths = ChildSize::Fill});
  card.Add<SizeFitter>({.height = true});
  Node& line = card.AddChild("Line");
  Label& label = line.Add<Label>({.text = "Hi", .style = {.size = 40, .wrap = true}});
  const std::string longest = "A line long enough to wrap over several lines of this narrow card";
  RunFrames();
  const float shortHeight = card.Size().y;
  label.SetText(longest);
  RunFrames();
  const float longHeight = card.Size().y;
  ASSERT_GT(longHeight, shortHeight + 40) << "the long line wraps";
  // 380 is the card's width of 400 without its padding, and the card's height holds the same 20.
  EXPECT_FLOAT_EQ(label.HeightFor(longest, 380), longHeight - 20);
  // A group with no width for it yet is told the one line's height, not that of a line for each letter.
  EXPECT_FLOAT_EQ(label.HeightFor(longest, 0), label.HeightFor("Hi", 380));

  line.Add<TextRoom>().SetTexts({"Hi", longest});
  for (const char* text : {"Hi", "Hello there", "A line long enough to wrap over several lines of this narrow card"}) {
    label.SetText(text);
    RunFrames();
    EXPECT_FLOAT_EQ(card.Size().y, longHeight) << text;
  }
  card.SetWidth(1000);
  RunFrames();
  EXPECT_LT(card.Size().y, longHeight) << "measured again at the new width";
}

TEST_F(LayoutTest, RebuildNowAlsoServesATreeThatIsNotActivatedYet) {
  Node& column = Box({100, 0}).SetActive(false);
  column.Add<SizeFitter>({.height = true});
  column.Add<ColumnLayout>({.spacing = 10});
  column.AddChild("A");
  column.AddChild("B");
  Layout::RebuildNow(column);
  EXPECT_THAT(Frame(column.Child(1)), Is(0, 110, 100, 100));
}

TEST_F(LayoutTest, AGrowingChildPushesItsNeighboursWhenScaleCounts) {
  Node& column = Box({100, 500});
  column.Add<ColumnLayout>({.align = Anchor::kTop, .countScale = true});
  Node& first = column.AddChild("First");
  Node& second = column.AddChild("Second");
  RunFrames();
  first.SetScale(1.1f);
  Layout::RebuildNow(column);
  // The first child reaches 110 when scaled, though its size stays 100.
  EXPECT_THAT(Frame(second), Is(0, 110, 100, 100));
  EXPECT_EQ(first.Size(), Vec2(100));
}

TEST_F(LayoutTest, AGridWrapsToItsWidthAndStartsAtEitherSide) {
  Node& box = Box({250, 0});
  auto& grid = box.Add<GridLayout>({.cellSize = {100, 50}, .spacing = {10, 20}});
  box.Add<SizeFitter>({.height = true});
  for (int i = 0; i < 3; ++i) box.AddChild("Cell");
  RunFrames();
  EXPECT_EQ(box.Size().y, 120);
  // Two columns take 210 of the 250, so 20 is left at each side; the second row starts at 50 + 20.
  EXPECT_THAT(Frame(box.Child(2)), Is(20, 70, 100, 50));

  grid.SetStartCorner(Anchor::kTopRight);
  RunFrames();
  EXPECT_THAT(Frame(box.Child(2)), Is(130, 70, 100, 50));

  // A short last row in the middle, from either side; a single row stays as wide as its cells.
  grid.SetCentreLastRow(true);
  RunFrames();
  EXPECT_THAT(Frame(box.Child(2)), Is(75, 70, 100, 50));
  EXPECT_THAT(Frame(box.Child(0)), Is(130, 0, 100, 50));
  grid.SetStartCorner(Anchor::kTopLeft);
  RunFrames();
  EXPECT_THAT(Frame(box.Child(2)), Is(75, 70, 100, 50));
  box.Child(2).Destroy();
  RunFrames();
  // The two cells that are left fill the first row, which keeps the grid's place: 20 + 100 + 10.
  EXPECT_THAT(Frame(box.Child(1)), Is(130, 0, 100, 50));
}

// Even rows within the columns that fit (four of 100 in 450): the count of each row, top to bottom.
TEST_F(LayoutTest, AGridOfEvenRowsSplitsItsCellsAsEvenlyAsTheCountAllows) {
  // Five cells need two rows, and three columns are enough for that; nine need three rows, as 3,
  // 3, 3 instead of 4, 4, 1.
  const std::vector<std::pair<int, std::vector<int>>> rowsOfCount = {
      {1, {1}}, {4, {4}}, {5, {3, 2}}, {6, {3, 3}}, {7, {4, 3}}, {8, {4, 4}}, {9, {3, 3, 3}}};
  for (const auto& [count, rows] : rowsOfCount) {
    Node& box = Box({450, 0});
    box.Add<GridLayout>({.cellSize = {100, 50}, .spacing = {10, 10}, .centreLastRow = true, .evenRows = true});
    for (int i = 0; i < count; ++i) box.AddChild("Cell");
    RunFrames();
    std::vector<int> counted;
    float top = -1;
    for (const Node* cell : box.Children()) {
      // A new top starts a new row; -1 differs from that of the first cell.
      if (Frame(*cell)[1] != top) counted.push_back(0);
      top = Frame(*cell)[1];
      ++counted.back();
    }
    EXPECT_EQ(counted, rows) << count << " cells";
    // The last row in the middle of the first: the two ends add up alike.
    const auto ends = [&box](int first, int last) {
      // Left edge of the first plus right edge of the last is twice the middle, so equal sums mean
      // the same middle.
      return Frame(box.Child(first))[0] + Frame(box.Child(last))[0] + Frame(box.Child(last))[2];
    };
    EXPECT_EQ(ends(count - counted.back(), count - 1), ends(0, rows[0] - 1)) << count << " cells";
    box.Destroy();
  }
}

TEST_F(LayoutTest, AnAspectFitterFollowsItsParent) {
  Node& box = Box({400, 100});
  box.AddChild("Inside").Add<AspectFitter>({.ratio = 2});
  box.AddChild("Cover").Add<AspectFitter>({.mode = AspectFit::CoverParent, .ratio = 2});
  RunFrames();
  box.SetSize({600, 200});
  RunFrames();
  // In 600 by 200 a ratio of 2 fits inside at 400 by 200 and covers at 600 by 300.
  EXPECT_EQ(box.Child(0).Size(), Vec2(400, 200));
  EXPECT_EQ(box.Child(1).Size(), Vec2(600, 300));
}

// A clip that grows from nothing uncovers content that is already as tall as its holder, in the very pass that sizes
// the holder, so the content's texts are never squeezed into the clip's room.
TEST_F(LayoutTest, AHeightCopierGivesContentUnderAClosedClipTheHeightOfItsHolderAtOnce) {
  Node& holder = Box({300, 100});
  Node& clip = holder.AddChild("Clip").SetAnchors({0, 0}, {1, 0}).SetSizeDelta(Vec2(0));
  Node& content = clip.AddChild("Content").SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSizeDelta(Vec2(0));
  holder.Add<HeightCopier>({.follower = content});
  RunFrames();
  EXPECT_EQ(content.Size(), Vec2(300, 100));
  holder.SetSize({300, 400});
  // One pass with no frame after it: the content has its height at once, while the clip stays
  // shut.
  Layout::RebuildPending();
  EXPECT_EQ(clip.Size().y, 0);
  EXPECT_EQ(content.Size(), Vec2(300, 400));
}

TEST_F(LayoutTest, ControllersThatUndoEachOtherAreReportedInsteadOfHanging) {
  Node& box = Box({400, 100});
  box.Add<GridLayout>({.cellSize = {100, 100}});
  // The grid sets a height of 100 and the fitter 50, half the width, so each undoes the other's
  // work.
  box.AddChild("Cell").Add<AspectFitter>({.mode = AspectFit::HeightFromWidth, .ratio = 2});
  RunFrames();
  EXPECT_GE(CountLogged("does not settle"), 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
