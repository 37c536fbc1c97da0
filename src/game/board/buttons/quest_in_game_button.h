// Opens the day's quests from the board. It shows only while in-game quests are switched on and their feature is
// unlocked.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "game/records/content_model.h"

namespace Brackenhold::Game::Board {

class QuestInGameButton final : public Component {
 public:
  struct Wiring {
    Group& canvasGroup;
    ContentName contentName = ContentName::Quests;
    /// Counts the quests that wait to be claimed.
    Node& badge;
    Label& badgeCount;
    Button& button;
  };

  explicit QuestInGameButton(const Wiring& wiring) : _wiring(wiring) {}

  void CheckIsQuestUnlocked();
  void UpdateContentUnlock(bool unlocked);
  void ChangeButtonVisualStatus(bool isEnable);
  void QuestButtonOnClick();
  void CheckForBadge();
  void OnQuestCompleted(const std::string& questId);

  bool IsShown() const { return _wiring.canvasGroup.IsInteractable(); }

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  Wiring _wiring;
};

}  // namespace Brackenhold::Game::Board
