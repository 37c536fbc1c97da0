// Starts the menu's own tutorials when the menu is really in front of the player: the first of its list that is due.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "game/content/game_content_variable.h"
#include "game/records/content_events.h"
#include "game/records/player_level_info.h"
#include "meta/tutorial/core/tutorial_scenario.h"
#include "meta/tutorial/hooks/tutorial_id.h"

namespace Brackenhold::Meta::Tutorial {

class TutorialManager;

/// One tutorial the menu may offer, and what must be true first.
struct MenuTutorialOpportunity {
  bool enabled = true;
  TutorialId tutorialId = TutorialId::None;
  /// Offers it even when it is done, and plays it so.
  bool ignoreTutorialSaveState = false;
  Game::ContentName requiredContentName = Game::ContentName::None;
  std::vector<TutorialId> requiredCompletedTutorials;

  bool IsEligible(Game::UnlockedContentVariable* unlocked, Game::GameContentVariable* content,
                  Game::PlayerLevelInfoVariable* playerLevelInfo, const TutorialManager& manager) const;
  /// Unlocked when listed as such, or when the player's Journey level has reached the feature's; never for a feature
  /// the content list lacks, `None` included.
  static bool IsContentUnlocked(Game::UnlockedContentVariable* unlocked, Game::GameContentVariable* content,
                                Game::PlayerLevelInfoVariable* playerLevelInfo, Game::ContentName name);
};

/// Stands in the menu scene. While it is about to start a tutorial, the menu's other offers hold back.
class MenuTutorialOpportunityChecker final : public Component, public ITutorialMenuInterventionSource {
 public:
  struct Wiring {
    Game::UnlockedContentVariable* unlockedContentVariable = nullptr;
    Game::GameContentVariable* gameContentVariable = nullptr;
    Game::PlayerLevelInfoVariable* playerLevelInfo = nullptr;
    /// In order of priority.
    std::vector<MenuTutorialOpportunity> opportunities;
    std::string menuSceneName = "Menu";
    /// Seconds of game time after the splash.
    float delayBeforeCheck = 0;
  };

  /// A duel route from outside, about to open, keeps the menu's tutorials away at most this long.
  static constexpr double DuelRouteHoldSeconds = 20;

  explicit MenuTutorialOpportunityChecker(Wiring wiring) : _wiring(std::move(wiring)) {}

  void RequestCheck();
  bool WillPlayMenuTutorial() override;
  const MenuTutorialOpportunity* FindEligibleOpportunity(const TutorialManager& manager) const;
  bool IsInMenuScene() const { return IsActiveMenuScene(); }
  bool IsActiveMenuScene() const { return Scenes::Active().name == _wiring.menuSceneName; }

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  void OnSceneLoaded(const Scene& scene);
  Routine CheckRoutine();
  /// Ends once nothing has been open for two frames in a row, or when the menu goes away.
  Routine WaitForUnobstructedMenu();

  Wiring _wiring;
  RoutineHandle _checkRoutine;
  /// The duel routes followed when the check was asked for: one followed since then cancels the offer.
  int _duelRoutesAtCheck = 0;
};

}  // namespace Brackenhold::Meta::Tutorial
