/*
 * Checks the arithmetic that turns a row into a normalized scroll position, where 1 is the top of
 * the list and 0 the bottom. The fixture builds a list of equal rows, and the tests compare the
 * helpers' answers with values worked out by hand. The viewport is scaled by half, so an answer in
 * world units instead of the content's own would be wrong.
 */
#include "engine/ui/fitters.h"
#include "engine/ui/line_layout.h"
#include "support/engine_test.h"
#include "ui/framework/scroll_rect_extensions.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ui::ScrollRectExtensions;

/// Rows 100 high in a viewport of five rows, so 25 rows leave 2000 units to scroll.
class ScrollPositionsTest : public EngineTest {
 protected:
  void AddRows(int count) {
    content.GetOrAdd<ColumnLayout>();
    content.Add<SizeFitter>({.height = true});
    for (int i = 0; i < count; ++i) content.AddChild("Row");
  }

  // These three must keep their order, since members are initialised as declared and each later
  // one uses those before it.
  Node& viewport = Root().AddChild("List").SetSize({100, 500}).SetScale(0.5f);
  Node& content = viewport.AddChild("Content").Place(Anchor::kTop, {0, 0}, {100, 0});
  ScrollView& view = viewport.Add<ScrollView>({.content = content});
};

TEST_F(ScrollPositionsTest, ARowIsBroughtToTheTopMiddleOrBottomFromWhereverTheListStands) {
  AddRows(25);
  ScrollToIndex(view, 4);
  EXPECT_NEAR(content.Position().y, 400, 0.01);

  const Node* row = &content.Child(10);
  // Row 10 starts at 1000, so the top gives 1 - 1000 / 2000. For the middle the offset is 1050 -
  // 250 = 800, and for the bottom 1100 - 500 = 600.
  EXPECT_NEAR(GetNormalizedPositionForChild(view, row), 0.5, 1e-5);
  EXPECT_NEAR(GetNormalizedPositionForChildAtCenter(view, row), 0.6, 1e-5);
  EXPECT_NEAR(GetNormalizedPositionForChildAtBottom(view, row), 0.7, 1e-5);
  EXPECT_EQ(GetNormalizedPositionForIndex(view, 99), 0);
  // Without a child the index alone decides, as a share of the last index: 1 - 6 / 24.
  EXPECT_EQ(GetNormalizedPositionForChildAtCenter(view, nullptr, 6), 0.75);
}

TEST_F(ScrollPositionsTest, ARowIsKeptARowAwayFromTheEdgeItNears) {
  AddRows(25);
  ScrollToIndex(view, 10);
  const auto follow = [&](int row) {
    return TryGetNormalizedPositionForChildAtViewportEdge(view, content.Child(row), 1);
  };
  // The view spans 1000 to 1500. Keeping one row clear above row 10 means an offset of 900, and
  // one below row 14 means 1600 - 500 = 1100. Row 12 already has that margin on both sides, so it
  // gives no value.
  EXPECT_NEAR(follow(10).value_or(-1), 0.55, 1e-5);
  EXPECT_FALSE(follow(12));
  EXPECT_NEAR(follow(14).value_or(-1), 0.45, 1e-5);
}

TEST_F(ScrollPositionsTest, AShortListStaysAtTheTop) {
  AddRows(3);
  RunFrames();
  EXPECT_EQ(GetNormalizedPositionForChildAtBottom(view, &content.Child(2)), 1);
  EXPECT_FALSE(TryGetNormalizedPositionForChildAtViewportEdge(view, content.Child(0), 1));
}

}  // namespace
}  // namespace Brackenhold::Testing
