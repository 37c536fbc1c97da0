// A tutorial manager on a virtual clock, with a panel that records what it is asked and scenarios written per test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/core/waits.h"
#include "engine/storage/prefs.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/core/tutorial_manager.h"
#include "support/touch_test.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {

using namespace Meta::Tutorial;

/// Shows itself on the manager's request, as the panel framework would, unless told not to open.
class RecordingPanel final : public Component, public ITutorialPanel {
 public:
  std::vector<std::string> calls;
  bool opens = true;

  const Component& PanelComponent() const override { return *this; }

  void ShowOverlay() override { calls.emplace_back("ShowOverlay"); }
  void HideOverlay() override { calls.emplace_back("HideOverlay"); }
  void PlayDialogue(const std::string& term, const TermParameters& parameters) override {
    calls.push_back("Dialogue " + Describe(term, parameters));
  }
  Routine PlayDialogueRoutine(std::string term, TermParameters parameters) override {
    calls.push_back("Typed " + Describe(term, parameters));
    co_await NextFrame();
  }
  void HideDialogue() override { calls.emplace_back("HideDialogue"); }
  Routine HideDialogueRoutine() override {
    calls.emplace_back("HideDialogue");
    co_await NextFrame();
  }
  void PlayCharacter(const TutorialCharacterState& state) override {
    calls.push_back("Character " + EnumName(state.expression));
  }
  Routine PlayCharacterRoutine(TutorialCharacterState state) override {
    PlayCharacter(state);
    co_await NextFrame();
  }
  void HideCharacter() override { calls.emplace_back("HideCharacter"); }
  void HideCharacter(TutorialCharacterMoveDirection /*exitTo*/) override { HideCharacter(); }
  Routine HideCharacterRoutine() override {
    HideCharacter();
    co_await NextFrame();
  }
  Routine HideCharacterRoutine(TutorialCharacterMoveDirection /*exitTo*/) override { return HideCharacterRoutine(); }
  void SetCharacterExpression(TutorialCharacterExpression expression) override {
    calls.push_back("Expression " + EnumName(expression));
  }
  void PointTo(TutorialTargetId targetId) override { calls.push_back("PointTo " + EnumName(targetId)); }
  void PointTo(TutorialTargetId targetId, int index) override {
    calls.push_back("PointTo " + EnumName(targetId) + " " + std::to_string(index));
  }
  void PointToWithoutHighlight(TutorialTargetId targetId) override { PointTo(targetId); }
  void HidePointer() override { calls.emplace_back("HidePointer"); }
  void PlayHandIdleAnimation() override {}
  void StopHandIdleAnimation() override {}
  void EnableTarget(TutorialTargetId targetId) override { calls.push_back("Lift " + EnumName(targetId)); }
  void DisableTarget(TutorialTargetId targetId) override { calls.push_back("Drop " + EnumName(targetId)); }
  void SetContinueButtonActive(bool isActive) override { calls.push_back(isActive ? "Continue" : "NoContinue"); }
  void SetSkipButtonActive(bool isActive) override { ShowSkipButton(isActive); }
  void ShowSkipButton(bool show) override { calls.push_back(show ? "Skip" : "NoSkip"); }
  void SetAbilityButtonsVisible(bool /*isVisible*/) override {}
  void HideAll() override { calls.emplace_back("HideAll"); }

 private:
  /// The term and its positional parameters.
  static std::string Describe(const std::string& term, const TermParameters& parameters) {
    std::string text = term;
    for (const char* name : {"0", "1"}) {
      if (const std::string* value = parameters.Find(name)) text += " " + *value;
    }
    return text;
  }

  void OnActivated() override {
    Ui::PanelSignals::ShowPanel->AddListener({this, &RecordingPanel::OnShowRequested});
    Ui::PanelSignals::HidePanel->AddListener({this, &RecordingPanel::OnHideRequested});
  }
  void OnDeactivated() override {
    if (auto* manager = TutorialManager::Instance()) manager->ClearActiveView(*this);
  }

  void OnShowRequested(const Ui::PanelShowRequest& request) {
    if (request.panelId != "TutorView" || !opens) return;
    calls.emplace_back("Shown");
    TutorialManager::Instance()->SetActiveView(*this);
  }
  void OnHideRequested(const Ui::PanelHideRequest& request) {
    if (request.panelId != "TutorView") return;
    calls.emplace_back("Hidden");
    TutorialManager::Instance()->ClearActiveView(*this);
  }
};

/// A scenario whose script is a free coroutine of the test.
class ScriptScenario final : public TutorialScenario {
 public:
  using Script = Routine (*)(std::shared_ptr<TutorialContext>);

  ScriptScenario(TutorialId id, Script script) : _id(id), _script(script) {}

  TutorialId Id() const override { return _id; }
  Routine Run(std::shared_ptr<TutorialContext> context) override { return _script(std::move(context)); }

 private:
  TutorialId _id;
  Script _script;
};

/// A tutorial manager wired as the game wires it, with a panel that opens, for any fixture that needs a tutorial in
/// play: a fixture holds one, calls `Start` at the start of every run and plays a scenario written for the test.
class TutorialRig {
 public:
  /// Listeners end with `owner`, the fixture.
  explicit TutorialRig(const Object* owner) {
    rewardClaimed.RegisterListener({owner, [this](const Meta::Shop::RewardDefinition& reward) {
                                      grantedRewards.push_back(reward.analyticsReason);
                                    }});
    designEvents.RegisterListener({owner, [this](const AnalyticsDesignEventModel& event) {
                                     _designEvents.push_back(Text::Join(event.steps, "/"));
                                   }});
  }

  /// Adds the manager and the panel below `root`, for a recent installation unless the test set another.
  void Start(Node& root) {
    if (!Prefs::HasKey("BH_Analytics_InstallationBuild")) SetInstallationBuild("100");
    root.AddChild("Tutorial")
        .Add<TutorialManager>(TutorialManager::Wiring{
            .onTryPlayTutorial = &tryPlayTutorial,
            .tutorialAllowsGameplayInput = &TutorialManager::GameplayInputFlag(),
            .playerLevelInfo = &playerLevelInfo,
            .onTutorialRewardClaimed = &rewardClaimed,
            .abilitiesTutorialDartReward = Meta::Shop::RewardDefinition{.analyticsReason = "dart"},
            .abilitiesTutorialLampReward = Meta::Shop::RewardDefinition{.analyticsReason = "lamp"},
            .onGameModeCalled = &gameModeCalled,
            .designEventAnalytics = &designEvents});
    _panel = &root.AddChild("TutorView").Add<RecordingPanel>();
    Scenes::KeepAcrossLoads(_panel->GetNode());
  }

  static TutorialManager& Manager() { return *TutorialManager::Instance(); }
  RecordingPanel& Panel() { return *_panel; }

  static void Add(TutorialId id, ScriptScenario::Script script) {
    Manager().RegisterScenario(std::make_unique<ScriptScenario>(id, script));
  }

  /// The steps of every design event sent, joined by '/'.
  std::vector<std::string> DesignEvents() const { return _designEvents; }

  static int State(TutorialId id) { return Prefs::GetInt(TutorialSaveService::StateKey(id)); }

  static void SetInstallationBuild(std::string_view build) {
    Prefs::SetString("BH_Analytics_InstallationBuild", build);
  }

  GameEventString tryPlayTutorial;
  GameEventString gameModeCalled;
  Meta::Shop::ClaimRewardGameEvent rewardClaimed;
  SendAnalyticsDesignGameEvent designEvents;
  Game::PlayerLevelInfoVariable playerLevelInfo;
  std::vector<std::string> grantedRewards;

 private:
  RecordingPanel* _panel = nullptr;
  std::vector<std::string> _designEvents;
};

/// The tutorial's own tests: the rig on an empty scene.
class TutorialTest : public TouchTest, public TutorialRig {
 protected:
  TutorialTest() : TutorialRig(this) {}

  void OnRunStarted() override { Start(Root()); }
};

}  // namespace Brackenhold::Testing
