/*
 * Checks how UI elements become tutorial targets: listed in a registry by id, and lifted above an
 * overlay while a step needs them. Activating, disabling, destroying or renaming an element
 * updates the registry. Lifting and hiding companions must be undone exactly, even when asked for
 * twice.
 */
#include "meta/tutorial/hooks/tutorial_target.h"

#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/sorting_override.h"
#include "meta/tutorial/core/tutorial_scenario_target_helper.h"
#include "support/touch_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace Meta::Tutorial;

using TutorialTargetTest = TouchTest;

TutorialTarget& Mark(Node& node, TutorialTargetId id) { return node.Add<TutorialTarget>({.id = id}); }

TEST_F(TutorialTargetTest, ElementsAreListedUnderTheirIdWhileActiveInTheOrderTheyCame) {
  Node& first = Root().AddChild("First");
  Node& second = Root().AddChild("Second");
  TutorialTarget& a = Mark(first, TutorialTargetId::LetterCell);
  TutorialTarget& b = Mark(second, TutorialTargetId::LetterCell);
  EXPECT_THAT(TutorialTargetRegistry::GetAll(TutorialTargetId::LetterCell), ElementsAre(&a, &b));
  // Of several elements under one id, the single lookup gives the one that came last.
  EXPECT_EQ(TutorialTargetRegistry::Get(TutorialTargetId::LetterCell), &b);
  EXPECT_EQ(a.UIBlock(), &first);

  first.SetActive(false);
  EXPECT_THAT(TutorialTargetRegistry::GetAll(TutorialTargetId::LetterCell), ElementsAre(&b));
  first.SetActive(true);
  // Coming back counts as arriving anew, so the first element now stands behind the second.
  EXPECT_THAT(TutorialTargetRegistry::GetAll(TutorialTargetId::LetterCell), ElementsAre(&b, &a));

  // One id at a time.
  b.SetId(TutorialTargetId::FirstGuessRow);
  a.SetId(TutorialTargetId::FirstGuessRow);
  EXPECT_THAT(TutorialTargetRegistry::GetAll(TutorialTargetId::LetterCell), IsEmpty());
  EXPECT_THAT(TutorialTargetRegistry::GetAll(TutorialTargetId::FirstGuessRow), ElementsAre(&b, &a));

  second.Destroy();
  EXPECT_THAT(TutorialTargetRegistry::GetAll(TutorialTargetId::FirstGuessRow), ElementsAre(&a));
  EXPECT_EQ(TutorialTargetRegistry::Get(TutorialTargetId::Keyboard), nullptr);
}

TEST_F(TutorialTargetTest, ScenariosMarkAndUnmarkElementsOfTheirOwn) {
  Node& cell = Root().AddChild("Cell");
  TutorialTarget* target = TutorialScenarioTargetHelper::AddTarget(&cell, TutorialTargetId::LetterCell);
  ASSERT_NE(target, nullptr);
  // Marking the same node with the same id again returns the existing component and adds no second
  // one.
  EXPECT_EQ(TutorialScenarioTargetHelper::AddTarget(&cell, TutorialTargetId::LetterCell), target);
  EXPECT_EQ(TutorialScenarioTargetHelper::AddTarget(nullptr, TutorialTargetId::LetterCell), nullptr);

  // The node carries another id, so this removal must leave it registered.
  TutorialScenarioTargetHelper::RemoveTarget(&cell, TutorialTargetId::FirstGuessRow);
  EXPECT_EQ(TutorialTargetRegistry::Get(TutorialTargetId::LetterCell), target);
  TutorialScenarioTargetHelper::RemoveTarget(&cell, TutorialTargetId::LetterCell);
  EXPECT_EQ(TutorialTargetRegistry::Get(TutorialTargetId::LetterCell), nullptr);
  // The registry forgets the target at once, but the component itself is gone only after a frame.
  RunFrames(1);
  EXPECT_EQ(cell.Get<TutorialTarget>(), nullptr);
}

TEST_F(TutorialTargetTest, ALiftedElementIsDrawnAndTouchedAboveTheOverlayAndItsKeysWorkOnlyThen) {
  Node& key = AddBox(Root(), "KeyA");
  int taps = 0;
  key.Add<Button>().onClick.Add({this, [&] { ++taps; }});
  key.Add<KeyShortcut>({.letters = u"a"});
  Node& badge = key.AddChild("Badge");
  auto& target = key.Add<TutorialTarget>({.id = TutorialTargetId::Keyboard, .shouldInvisible = {&badge}});
  // Added after the key and large enough to cover it, so it takes the touch at the key's middle,
  // and the key's shortcut is silent too.
  Node& overlay = AddBox(Root(), "Overlay", {2000, 3000});
  const Vec2 middle = key.WorldPosition();

  EXPECT_EQ(HitTest(middle), &overlay);
  Type("a");
  Tap(key);
  EXPECT_EQ(taps, 0);

  target.Lift();
  // Lifting does not nest: the single Drop further down undoes both calls.
  target.Lift();
  EXPECT_EQ(HitTest(middle), &key);
  EXPECT_FALSE(badge.IsActiveSelf());
  Type("a");
  Tap(key);
  // One typed letter and one tap, each reaching the button once.
  EXPECT_EQ(taps, 2);

  target.Drop();
  EXPECT_EQ(HitTest(middle), &overlay);
  EXPECT_TRUE(badge.IsActiveSelf());
  RunFrames(1);
  // The override existed only for the lift, so it is removed again, a frame after the drop.
  EXPECT_EQ(key.Get<SortingOverride>(), nullptr);
  Type("a");
  EXPECT_EQ(taps, 2);
}

TEST_F(TutorialTargetTest, DroppingPutsBackTheOrderAnElementHadOfItsOwn) {
  Node& panel = AddBox(Root(), "Panel");
  auto& sorting = panel.Add<SortingOverride>(5);
  // The element's own override starts disabled with order 5, and both facts have to return.
  sorting.SetEnabled(false);
  auto& target = Mark(panel, TutorialTargetId::SubmitButton);
  target.Lift();
  EXPECT_TRUE(sorting.IsEnabled());
  EXPECT_EQ(sorting.Order(), TutorialTarget::kLiftedOrder);
  // A second lift must not take the lifted order for the original, or the drop would restore the
  // wrong number.
  target.Lift();
  target.Drop();
  // The same component is still there; an override the element owned is restored, not removed.
  EXPECT_EQ(&*panel.Get<SortingOverride>(), &sorting);
  EXPECT_FALSE(sorting.IsEnabled());
  EXPECT_EQ(sorting.Order(), 5);
}

TEST_F(TutorialTargetTest, CompanionsHiddenTwiceComeBackWithOneShow) {
  Node& button = Root().AddChild("Button");
  Node& badge = button.AddChild("Badge");
  Node& hiddenAlready = button.AddChild("Hidden");
  hiddenAlready.SetActive(false);
  auto& target =
      button.Add<TutorialTarget>({.id = TutorialTargetId::DartButton, .shouldInvisible = {&badge, &hiddenAlready}});
  target.InvisibleObject();
  // The badge is hidden by now, and this call must not mistake that for its original state.
  target.InvisibleObject();
  EXPECT_FALSE(badge.IsActiveSelf());
  target.VisibleObject();
  EXPECT_TRUE(badge.IsActiveSelf());
  // It was hidden before the target touched it, so showing the companions leaves it hidden.
  EXPECT_FALSE(hiddenAlready.IsActiveSelf());
}

}  // namespace
}  // namespace Brackenhold::Testing
