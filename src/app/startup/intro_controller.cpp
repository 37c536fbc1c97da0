/*
 * Takes the app from the intro scene to the menu: it sets up the managers, covers the screen with
 * the splash, settles the language, waits a bounded time for remote configuration and the word
 * pack, and loads the menu. The saved record picks the path, as a settled language question leads
 * straight to the waits. A change of language destroys the persistent root and loads the intro
 * again, which then finds the question settled. Two flags tell the teardown which listeners are
 * still registered.
 */
#include "app/startup/intro_controller.h"

#include "app/startup/intro_dont_destroy_objects.h"
#include "backend/core/pelm_services.h"
#include "backend/data/config/analytics_config_prefs.h"
#include "backend/data/config/remote_config_controller.h"
#include "engine/core/json.h"
#include "engine/core/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/analytics/providers/default_providers.h"
#include "foundation/attribution/attribution.h"
#include "foundation/build_data/build_data.h"
#include "foundation/logging/my_debug.h"
#include "foundation/scene_names.h"
#include "game/language/language_events.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::App {
namespace {

using Ui::LurbinPanelIds;
using Ui::PanelShowMode;
using Ui::PanelShowRequest;
using Ui::PanelSignals::ShowPanel;

constexpr int kFrameRate = 60;
constexpr TimeSpan kRegionalOffset = TimeSpan::FromMinutes(3 * 60 + 30);

}  // namespace

IntroDataModel IntroController::LoadPrefsData() {
  const std::string text = Prefs::GetString(IntroPrefsKey);
  if (text.empty()) return {};
  // Only this class writes the key; a damaged record asks the question again rather than stopping the start.
  if (auto record = TryFromJsonText<IntroDataModel>(text)) return *record;
  MyDebug::LogWarning("The start-up record cannot be read, so the language question counts as not asked: {}", text);
  return {};
}

bool IntroController::IsRegionalTimeZone() { return LocalZone::BaseOffset() == kRegionalOffset; }

void IntroController::OpenSplashScreen() {
  ShowPanel->Dispatch(PanelShowRequest(LurbinPanelIds::SPLASHSCREENVIEW, {}, PanelShowMode::Instant));
}

void IntroController::OpenChangeLanguagePanel() {
  ShowPanel->Dispatch(PanelShowRequest(LurbinPanelIds::CHANGELANGUAGE, {}, PanelShowMode::Instant));
}

void IntroController::OnCreated() {
  Screen::SetTargetFrameRate(kFrameRate);
  _introDataModel = LoadPrefsData();
  Pelm::Core::PelmServices::InitializeAsync();
}

void IntroController::OnDestroyed() {
  if (_listensToLanguage) Game::onLanguageChangedEvent->UnregisterListener({this, &IntroController::OnLanguageChanged});
  StopWaitingForRemoteConfig();
}

void IntroController::Initializer() {
  if (_wiring.initializeManagers) _wiring.initializeManagers();
  OpenSplashScreen();
  if (_introDataModel.isChangeLanguageShown) {
    StartRoutine(WaitForRemoteConfigThenInitialize());
    return;
  }
  // Outside the regional zone the player is asked, and the start halts here until
  // OnLanguageChanged. The listener goes in before the panel opens, so the answer cannot come too
  // early for it.
  if (!IsRegionalTimeZone()) {
    Game::onLanguageChangedEvent->RegisterListener({this, &IntroController::OnLanguageChanged});
    _listensToLanguage = true;
    OpenChangeLanguagePanel();
    return;
  }
  // Saved before a possible restart, because the reloaded intro reads the record afresh.
  MarkChangeLanguageShown();
  // This path registers no language listener, so it has to restart by itself.
  if (ApplyPersianLanguage()) return Restart();
  StartRoutine(WaitForRemoteConfigThenInitialize());
}

void IntroController::MarkChangeLanguageShown() {
  _introDataModel.isChangeLanguageShown = true;
  Prefs::SetString(IntroPrefsKey, ToJsonText(_introDataModel));
}

bool IntroController::ApplyPersianLanguage() {
  if (Game::CurrentLanguage() == Game::LanguageType::Persian) return false;
  Game::changeLanguageGameEvent->Raise(Game::LanguageModel::Of(Game::LanguageType::Persian));
  return true;
}

// Serves one answer, then unregisters. An unchanged language needs no restart and goes on to the
// waits.
void IntroController::OnLanguageChanged(bool hasChanged) {
  MarkChangeLanguageShown();
  Game::onLanguageChangedEvent->UnregisterListener({this, &IntroController::OnLanguageChanged});
  _listensToLanguage = false;
  if (hasChanged) return Restart();
  StartRoutine(WaitForRemoteConfigThenInitialize());
}

void IntroController::Restart() {
  // Must come before the load: while the old root lives, the copy in the reloaded intro destroys
  // itself and the old managers stay.
  if (auto* root = IntroDontDestroyObjects::Instance()) root->GetNode().Destroy();
  Scenes::Load(SceneNames::kIntro);
}

Routine IntroController::WaitForRemoteConfigThenInitialize() {
  InitializeAnalytics();
  // Started before the configuration wait so that the two overlap: if the configuration takes 4
  // seconds, the word pack's 3 have run out meanwhile.
  const Task<bool> wordPack = _wiring.waitForWordPack ? _wiring.waitForWordPack(WordPackWait) : Task<bool>{};
  wordPack.Forget();

  if (!Pelm::Config::RemoteConfigController::DataFilledOnce()) {
    // Shared by the listener and the wait condition, each holding its own copy of the pointer, so
    // neither depends on the other's lifetime.
    const auto filled = std::make_shared<bool>(false);
    Pelm::Config::RemoteConfigController::OnDataFill->Add({this, [filled] { *filled = true; }});
    _listensToRemoteConfig = true;
    co_await WaitUntil([filled] { return *filled; }, kRemoteConfigWaitSeconds);
    StopWaitingForRemoteConfig();
  }

  // With both limits used up, the waits end after about 5 + 3 = 8 seconds, even if the word pack's
  // task is still not done.
  co_await WaitUntil([wordPack] { return wordPack.IsDone(); }, WordPackWait.TotalSeconds());
  OnCompleteInitialize();
}

void IntroController::StopWaitingForRemoteConfig() {
  if (!_listensToRemoteConfig) return;
  // The listener is a lambda, so it is removed through its owner.
  Pelm::Config::RemoteConfigController::OnDataFill->RemoveAllOf(this);
  _listensToRemoteConfig = false;
}

void IntroController::InitializeAnalytics() { AnalyticsManager::Initialize(MakeAnalyticsProviders()); }

void IntroController::OnCompleteInitialize() {
  // Comes after the waits to give fresh configuration its chance; after a time-out it uses
  // whatever the current instance holds.
  Attribution::Initialize(Pelm::Config::AnalyticsConfigPrefs::CurrentInstance());
  AnalyticsManager::UserSegmentation("Store", EnumName(Utils::GetStore()), 1);
  if (Game::ITutorialGate* tutorial = Game::TutorialGate()) tutorial->PrepareForIntroMenuEntry();
  Scenes::LoadAsync(SceneNames::kMenu).Forget();
}

}  // namespace Brackenhold::App
