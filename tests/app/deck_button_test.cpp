/*
 * Builds a small quests tab by hand and follows it from locked to unlocked. The content status is
 * set first, then the node tree, then the components that read both; the test raises the unlock
 * event and checks the button at once and the pictures after the animation.
 */
#include "app/home/deck_button.h"

#include "game/content/game_content_variable.h"
#include "game/records/content_events.h"
#include "support/engine_test.h"
#include "ui/kit/art.h"

namespace Brackenhold::Testing {
namespace {

using Game::ContentName;

/// A quests tab that opens at level 11.
class DeckButtonTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    Game::gameContentVariable->SetValue(
        {.content = {
             {.ContentName = ContentName::Quests, .ContentStatus = Game::ContentStatus::Locked, .LevelToUnlock = 11}}});
    Node& tab = Root().AddChild("QuestTab");
    button = &tab.Add<Button>();
    Node& iconNode = tab.AddChild("Icon");
    icon = &iconNode.Add<Picture>(Picture::Wiring{.sprite = Ui::Kit::Art::kGift});
    shade = &tab.AddChild("Shade");
    auto& content = tab.Add<Game::UnlockableContent>({.contentName = ContentName::Quests, .button = button});
    // Takes references to the icon, shade, button and content, so those must exist before it is
    // added.
    tab.Add<App::DeckButton>({.icon = *icon,
                              .lockIcon = Ui::Kit::Art::kLock,
                              .overlayShade = *shade,
                              .button = *button,
                              .unlockIcon = Ui::Kit::Art::kLockOpen,
                              .unlockableContent = content});
    RunFrames();
  }

  Button* button = nullptr;
  Picture* icon = nullptr;
  Node* shade = nullptr;
};

TEST_F(DeckButtonTest, ALockedTabShowsTheLockAndOpensWithItsFeature) {
  EXPECT_EQ(icon->GetSprite().Name(), Ui::Kit::Art::kLock.file);
  EXPECT_TRUE(shade->IsActiveSelf());
  EXPECT_FALSE(button->IsInteractable());

  // The value is filled before the event is raised, because the event hands listeners a pointer to
  // this same variable.
  Game::unlockedContentVariable->SetValue({.UnlockingContentName = {ContentName::Quests}});
  Game::unlockedContentGameEvent->Raise(&*Game::unlockedContentVariable);
  EXPECT_TRUE(button->IsInteractable());
  // The button already works at this point; the gift icon and the hidden shade are checked after
  // the unlock animation has had time to finish.
  RunFor(2.5);
  EXPECT_EQ(icon->GetSprite().Name(), Ui::Kit::Art::kGift.file);
  EXPECT_TRUE(icon->GetNode().IsActiveSelf());
  EXPECT_FALSE(shade->IsActiveSelf());
  // The two are Icon and Shade.
  EXPECT_EQ(icon->GetNode().Parent()->ChildCount(), 2);  // The flying lock is gone.
  EXPECT_TRUE(Game::unlockedContentVariable->Value().IsUnlocked(ContentName::Quests));
}

}  // namespace
}  // namespace Brackenhold::Testing
