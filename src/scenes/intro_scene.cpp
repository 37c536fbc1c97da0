#include "ads/consent/consents_handler.h"
#include "ads/consent/context_screen_manager.h"
#include "app/startup/intro_controller.h"
#include "app/startup/intro_dont_destroy_objects.h"
#include "engine/render/text/font_lookup.h"
#include "engine/render/text/text_layout.h"
#include "engine/scene/routine.h"
#include "engine/scene/scenes.h"
#include "engine/storage/settings.h"
#include "game/content/content_manager.h"
#include "game/language/language_events.h"
#include "game/modes/level_manager.h"
#include "meta/daily/quests/manager/quest_manager.h"
#include "scenes/game_scenes.h"
#include "scenes/screens/screen_table.h"
#include "ui/framework/vexa_panel_manager.h"
#include "ui/kit/icons.h"
#include "ui/kit/surfaces.h"

namespace Brackenhold {
namespace {

/// On the surviving persistent root: a reloaded intro's copy is already gone.
void InitializeManagers() {
  if (auto* levels = Scenes::Find<Game::LevelManager>()) levels->Initialize();
  if (auto* content = Scenes::Find<Game::ContentManager>()) content->Initialize();
  if (auto* quests = Scenes::Find<Meta::Daily::QuestManager>()) quests->Initialize();
}

Task<bool> WaitForWordPack(TimeSpan timeout) {
  auto* levels = Scenes::Find<Game::LevelManager>();
  co_return levels&& co_await levels->WaitForWordPack(timeout);
}

/// A face's first text costs a millisecond or two, most of it in measuring the face (Pango shapes a sample sentence of
/// the language for it). The start's first frame is its long one, so the intro shapes a text of each face the home
/// shows there, once its picture is handed to the window, and the frames after it do not pay for them. The faces'
/// shaping tables are read on a worker from then on, for the faces' later texts.
class FaceWarmUp final : public Component {
 private:
  void OnStarted() override {
    _tables = Fonts::ReadShapingTablesAhead();
    StartRoutine(WarmUp(Game::CurrentLanguage() == Game::LanguageType::Persian));
  }

  static Routine WarmUp(bool persian) {
    constexpr float kSize = 60;
    co_await EndOfFrame();
    TextLayout::For({.text = "0123456789%$,.:/+", .style = {.size = kSize}, .size = kSize});
    TextLayout::For({.text = Ui::Kit::Icon::kAdd.text, .style = {.size = kSize, .font = Font::Icons}, .size = kSize});
    if (!persian) co_return;
    TextLayout::For({.text = "لوربین ۰۱۲۳۴۵۶۷۸۹", .style = {.size = kSize, .rightToLeft = true}, .size = kSize});
  }

  Task<> _tables;
};

/// Outside the persistent root, which a first-start change of language rebuilds: the flow runs once per run.
void AddConsent(Node& root) {
  Node& consent = root.AddChild("Consent");
  consent.Add<Ads::ContextScreenManager>();
  consent.Add<Ads::ConsentsHandler>(Ads::ConsentsHandler::Settings{
      .debugDeviceID = Settings::Section("ads")["consentTestDeviceId"].ToString(), .askOnStart = true});
}

}  // namespace

void BuildIntroScene(Node& root) {
  Ui::Kit::AddBackground(root);
  AddConsent(root);
  root.AddChild("FaceWarmUp").Add<FaceWarmUp>();
  // The marker comes first, so that a reloaded copy is gone before its managers start.
  Node& persistent = root.AddChild("PersistentRoot").Stretch();
  persistent.Add<App::IntroDontDestroyObjects>();
  BuildPersistentRoot(persistent);

  root.AddChild("IntroController")
      .Add<App::IntroController>({.waitForWordPack = &WaitForWordPack, .initializeManagers = &InitializeManagers});
  // Last, so that panels stand in front of everything else.
  Ui::BuildPanelManager(root, GameScreens());
}

}  // namespace Brackenhold
