/*
 * Activation and each load of the menu scene restart a single check routine, which waits until the
 * menu is active, the splash has finished, the delay is over and nothing stands in front, then
 * plays the first eligible opportunity. Those waits can take long, so the routine reads its
 * conditions again after the last of them. WillPlayMenuTutorial gives other code an immediate
 * answer without the waits, and both pick through FindEligibleOpportunity, so list order and
 * eligibility rules are the same for each.
 */
#include "meta/tutorial/scenarios/menu_tutorial_opportunity_checker.h"

#include <algorithm>

#include "duels/core/duel_gate.h"
#include "duels/hub/duel_hub.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "game/content/game_content_variable.h"
#include "game/menu/menu_controller.h"
#include "meta/tutorial/core/tutorial_manager.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Meta::Tutorial {

bool MenuTutorialOpportunity::IsEligible(Game::UnlockedContentVariable* unlocked, Game::GameContentVariable* content,
                                         Game::PlayerLevelInfoVariable* playerLevelInfo,
                                         const TutorialManager& manager) const {
  if (!enabled || tutorialId == TutorialId::None || !manager.CanPlayInCurrentScene(tutorialId)) return false;
  const TutorialSaveService& save = manager.SaveService();
  // The flag lifts only this tutorial's own done state; the required content and the completed
  // tutorials below still count.
  if (!ignoreTutorialSaveState && save.IsDone(tutorialId)) return false;
  if (!IsContentUnlocked(unlocked, content, playerLevelInfo, requiredContentName)) return false;
  // An empty list passes, and so does an entry left at None, which would otherwise block the
  // opportunity.
  return std::ranges::all_of(requiredCompletedTutorials,
                             [&save](TutorialId id) { return id == TutorialId::None || save.IsDone(id); });
}

bool MenuTutorialOpportunity::IsContentUnlocked(Game::UnlockedContentVariable* unlocked,
                                                Game::GameContentVariable* content,
                                                Game::PlayerLevelInfoVariable* playerLevelInfo,
                                                Game::ContentName name) {
  // A listed unlock is enough by itself, so the level data may then be null; without it, both
  // other variables are needed.
  if (unlocked && unlocked->Value().IsUnlocked(name)) return true;
  if (!content || !playerLevelInfo) return false;
  const auto& features = content->Value().content;
  const auto found = std::ranges::find(features, name, &Game::ContentModel::ContentName);
  // The end test must come first, since `found` points at no feature when the name is missing.
  // With LevelToUnlock 5, level 5 passes and level 4 does not.
  return found != features.end() && playerLevelInfo->Value().CurrentJourneyLevel >= found->LevelToUnlock;
}

void MenuTutorialOpportunityChecker::OnActivated() {
  Scenes::Loaded().Add({this, &MenuTutorialOpportunityChecker::OnSceneLoaded});
  TutorialManager::RegisterMenuInterventionSource(this);
  // The menu may have loaded before this component listens, and then no load event would come to
  // ask for the check.
  RequestCheck();
}

void MenuTutorialOpportunityChecker::OnDeactivated() {
  Scenes::Loaded().Remove({this, &MenuTutorialOpportunityChecker::OnSceneLoaded});
  TutorialManager::UnregisterMenuInterventionSource(this);
  StopRoutine(_checkRoutine);
  _checkRoutine = {};
}

void MenuTutorialOpportunityChecker::OnSceneLoaded(const Scene& scene) {
  if (scene.name == _wiring.menuSceneName) RequestCheck();
}

void MenuTutorialOpportunityChecker::RequestCheck() {
  // Taken anew with each request, so only routes followed during this check's waits count: 3 here
  // and 4 at the end means no tutorial.
  _duelRoutesAtCheck = Duels::DuelHub::RoutesFollowed();
  // The old routine goes before its handle is overwritten; otherwise two checks could run side by
  // side and both reach TryPlay.
  StopRoutine(_checkRoutine);
  _checkRoutine = StartRoutine(CheckRoutine());
}

bool MenuTutorialOpportunityChecker::WillPlayMenuTutorial() {
  const TutorialManager* manager = TutorialManager::Instance();
  return manager && IsInMenuScene() && manager->IsTutorialAllowedForInstallationBuild() &&
         !Duels::Core::DuelGate::RouteMayOpen() && FindEligibleOpportunity(*manager);
}

const MenuTutorialOpportunity* MenuTutorialOpportunityChecker::FindEligibleOpportunity(
    const TutorialManager& manager) const {
  const auto found = std::ranges::find_if(_wiring.opportunities, [&](const MenuTutorialOpportunity& opportunity) {
    return opportunity.IsEligible(_wiring.unlockedContentVariable, _wiring.gameContentVariable, _wiring.playerLevelInfo,
                                  manager);
  });
  // The pointer leads into `_wiring.opportunities`, so it holds only while that list is unchanged.
  return found == _wiring.opportunities.end() ? nullptr : &*found;
}

Routine MenuTutorialOpportunityChecker::CheckRoutine() {
  while (!IsActiveMenuScene()) co_await NextFrame();
  while (!Game::MenuController::SplashFinished()) co_await NextFrame();
  co_await NextFrame();
  if (_wiring.delayBeforeCheck > 0) co_await Delay(_wiring.delayBeforeCheck);
  co_await WaitForUnobstructedMenu();

  TutorialManager* manager = TutorialManager::Instance();
  // The wait above also ends when the menu goes away, so its return alone does not prove that the
  // menu is there.
  if (IsActiveMenuScene() && manager && manager->IsTutorialAllowedForInstallationBuild() &&
      !manager->IsTutorialPlaying() && Duels::DuelHub::RoutesFollowed() == _duelRoutesAtCheck) {
    if (const MenuTutorialOpportunity* opportunity = FindEligibleOpportunity(*manager)) {
      manager->TryPlay(opportunity->tutorialId, opportunity->ignoreTutorialSaveState);
    }
  }
  _checkRoutine = {};
}

Routine MenuTutorialOpportunityChecker::WaitForUnobstructedMenu() {
  // Set once per wait, so further routes do not extend it, and in unscaled time, so a paused or
  // slowed game does not stretch it.
  const double holdUntil = Time::UnscaledElapsed() + DuelRouteHoldSeconds;
  int clearFrames = 0;
  while (IsActiveMenuScene()) {
    const auto* panels = Scenes::Find<Ui::VexaPanelManager>();
    const bool duelRouteHolds = Duels::Core::DuelGate::RouteMayOpen() && Time::UnscaledElapsed() < holdUntil;
    // A missing panel manager counts as obstructed. Any obstruction starts the count over: clear,
    // panel, clear, clear gives 1, 0, 1, 2, and the wait ends on the fourth.
    clearFrames = panels && !panels->HasActivePanelOrPopup() && !duelRouteHolds ? clearFrames + 1 : 0;
    if (clearFrames == 2) co_return;
    // Panels come and go only in frames that run: while one stands, the end of the next frame that runs, which asks
    // for none, lets a still panel's loop sleep. A clear menu's second frame and a duel route's hold ask for theirs.
    if (clearFrames == 0 && !duelRouteHolds) {
      co_await EndOfFrame();
    } else {
      co_await NextFrame();
    }
  }
}

}  // namespace Brackenhold::Meta::Tutorial
