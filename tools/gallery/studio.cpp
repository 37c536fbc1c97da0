/*
 * Poses a screen in a fresh run of the engine, photographs it and looks for visible flaws. The
 * constructor gives the run its own folders and plans a small scene of background, stage and panel
 * manager in place of the game. Panels and popups are requested by signal, given time to settle
 * and then checked to have opened. The PlayToMenu methods drop the planned scene instead and store
 * a player's progress before the game starts, because the game is to find it there. Flaws reads
 * the scene as it stands at that moment, so it belongs after the pose and before the run ends.
 */
#include "gallery/studio.h"

#include <utility>

#include "app/startup/intro_controller.h"
#include "drive/profiles.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/localization/localization.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"
#include "engine/ui/renderer.h"
#include "game/language/language_events.h"
#include "meta/shop/rewards/daily_reward_variable.h"
#include "meta/tutorial/core/tutorial_save_service.h"
#include "platform/device.h"
#include "scenes/screens/screen_table.h"
#include "ui/framework/vexa_panel_manager.h"
#include "ui/kit/surfaces.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Gallery {
namespace {

// Waited after each panel, popup and tap; an exhibit's own Wait comes on top of it. ShowMessage
// does not use it, since its message could be gone by then.
constexpr double kSettleSeconds = 1;

// The order of the children is the order of the layers: the stage lies over the background and
// under the panels. Stage() finds its node by the name given here.
void BuildStudioScene(Node& root) {
  Ui::Kit::AddBackground(root);
  root.AddChild("Stage").Stretch();
  Ui::BuildPanelManager(root, GameScreens());
}

}  // namespace

Studio::Studio(const std::filesystem::path& folder, Game::LanguageType language, Vec2 windowSize)
    : Driver({.dataFolder = folder / "device",
              .backendFolder = folder / "backend",
              .windowSize = windowSize,
              .echoLog = false,
              .showsPermissionSheet = false}),
      _language(language) {
  // The driver's log echo is turned off above, so this handler is what brings errors, and nothing
  // milder, to the terminal.
  device.logged.Add([](LogSeverity severity, const std::string& line) {
    if (severity == LogSeverity::Error) fmt::print(stderr, "{}\n", line);
  });
  Scenes::Register("Studio", &BuildStudioScene);
  // This only records the plan. An exhibit can still call PlayGame to clear it, provided it does
  // so before anything runs a frame.
  device.otherPlan = {.firstScene = "Studio"};
  Game::languageVariable->SetValue(Game::LanguageModel::Of(language));
  Localization::SetLanguage(EnumName(language));
}

void Studio::SpeakOnThePhone() const { Platform::Device().systemLanguage = Pick("English", "Persian"); }

Node& Studio::Stage() {
  // A fresh run has no scene until a frame has run, so there would be no stage to find without
  // this.
  device.RunFrame();
  Node* stage = Scenes::Root()->Find("Stage");
  if (!stage) throw Drive::DriveError("The whole game has no stage");
  return *stage;
}

void Studio::ShowPanel(std::string_view id, Ui::PanelData data) {
  Show(*Ui::PanelSignals::ShowPanel, id, std::move(data));
}

void Studio::ShowPopup(std::string_view id, Ui::PanelData data) {
  Show(*Ui::PanelSignals::ShowPopup, id, std::move(data));
}

// Shared by panels and popups, which differ only in the signal. A panel that is still in
// transition after the settling time counts as open. Throwing otherwise keeps a panel that stayed
// shut from passing as a picture of an empty stage.
void Studio::Show(Ui::Signal<Ui::PanelShowRequest>& signal, std::string_view id, Ui::PanelData data) {
  device.RunFrame();
  signal.Dispatch({id, std::move(data)});
  Wait(kSettleSeconds);
  if (!Scenes::Find<Ui::VexaPanelManager>()->IsPanelActiveOrTransitioning(id)) {
    throw Drive::DriveError(fmt::format("{} did not open", id));
  }
}

void Studio::ShowMessage(std::string_view id, Ui::PanelData data, double seconds) {
  device.RunFrame();
  Ui::PanelSignals::ShowPopupMessage->Dispatch({id, std::move(data)});
  // The caller chooses the moment, and there is no check that the message appeared.
  Wait(seconds);
}

void Studio::Tap(std::string_view nameOrText) {
  device.RunFrame();
  // The qualifier is needed: this method hides the driver's, and a plain Tap would call itself
  // without end.
  Driver::Tap(nameOrText);
  Wait(kSettleSeconds);
}

Image Studio::Photograph() {
  device.RunFrame();
  return Renderer::Screenshot();
}

namespace {

/// A mask cuts what it holds on purpose, as a list that scrolls does.
bool IsMasked(const Node& node) {
  // Starts at the parent, so a mask on the label's own node does not count.
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    if (above->Get<Mask>()) return true;
  }
  return false;
}

/// The box of the label's text, in world units, taken as centred in its rectangle: a short text far from the middle of
/// a rectangle that the edge crosses is too rare to be worth its alignment.
Rect InkBounds(const Label& label) {
  // The scale turns the text's size into world units. A node 100 wide that covers 200 in the world
  // has scale 2, so text 60 wide becomes 120, and around a centre at 300 it runs from 240 to 360.
  // Text larger than its rectangle is held to the rectangle. The node's size must not be zero, as
  // it is the divisor.
  const Rect rect = label.GetNode().WorldBounds();
  const Vec2 scale = rect.Size() / label.GetNode().Size();
  const Vec2 ink = glm::min(label.TextSize() * scale, rect.Size());
  const Vec2 centre = rect.Center();
  return {centre - ink * 0.5f, centre + ink * 0.5f};
}

bool IsCutByTheScreen(const Label& label) {
  const Vec2 size = label.GetNode().Size();
  // The size test must come before InkBounds, which divides by that size.
  if (label.PlainText().empty() || size.x <= 0 || size.y <= 0 || IsMasked(label.GetNode())) return false;
  // Text may stand up to 2 units outside: an edge at -1.5 passes and one at -2.5 counts as cut.
  constexpr float kTolerance = 2;
  const Rect ink = InkBounds(label);
  const Vec2 canvas = Screen::CanvasSize();
  return ink.min.x < -kTolerance || ink.min.y < -kTolerance || ink.max.x > canvas.x + kTolerance ||
         ink.max.y > canvas.y + kTolerance;
}

/// A button's words stand at their size, or near it: one that has to shrink them much wants more room.
bool IsCrampedOnItsButton(const Label& label) {
  // For a style size of 40 the limit is 30: text shown at 30 passes, and at 29 it is reported if a
  // button lies somewhere above it.
  constexpr float kFarthestShrink = 0.75f;
  if (label.ShownFontSize() >= kFarthestShrink * label.Style().size) return false;
  for (const Node* node = label.GetNode().Parent(); node; node = node->Parent()) {
    if (node->Get<Button>()) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> Studio::Flaws() {
  std::vector<std::string> flaws;
  for (const std::string& term : Localization::MissingTerms()) flaws.push_back("missing term " + term);
  for (const Label* label : Scenes::FindAll<Label>()) {
    // Only an opacity of exactly 0 hides a label from the checks, so one that is halfway through a
    // fade is still judged. One label can add several flaws.
    if (!label->IsEnabled() || Group::OpacityOf(label->GetNode()) == 0) continue;
    const std::string where = fmt::format("\"{}\" in {}", label->Text(), label->GetNode().Path());
    if (label->IsOverflowing()) flaws.push_back("no room for " + where);
    if (label->HasMissingGlyphs()) flaws.push_back("a glyph is missing from " + where);
    if (IsCutByTheScreen(*label)) flaws.push_back("the screen's edge cuts " + where);
    if (IsCrampedOnItsButton(*label)) {
      flaws.push_back(fmt::format("a button's label shrinks to {:.0f} of {:.0f}: {}", label->ShownFontSize(),
                                  label->Style().size, where));
    }
  }
  // Every button that a player is meant to find has a name that ends so; a title that hides a tap for the
  // developers does not.
  for (const Button* button : Scenes::FindAll<Button>()) {
    if (!button->IsUsable() || Group::OpacityOf(button->GetNode()) == 0) continue;
    if (!button->GetNode().Name().ends_with("Button")) continue;
    // Two units of slack are allowed, and only the height is judged, in the node's own units.
    if (button->GetNode().Size().y < Ui::Kit::Theme::kTouchSize - 2) {
      flaws.push_back(
          fmt::format("{} is {:.0f} units high, too low to tap", button->GetNode().Path(), button->GetNode().Size().y));
    }
  }
  // Adds one flaw however many exceptions there were.
  if (Log::ContainedExceptionCount() > 0) flaws.emplace_back("an exception was thrown");
  return flaws;
}

void Studio::PlayToMenu() {
  Prefs::SetString(App::IntroController::IntroPrefsKey, R"({"isChangeLanguageShown":true})");
  Prefs::SetInt(Meta::Tutorial::TutorialSaveService::StateKey(Meta::Tutorial::TutorialId::MenuFirstLaunch),
                static_cast<int>(Meta::Tutorial::TutorialState::Completed));
  // Today's reward taken, unless the screen shows another day: ready, its panel would open over the menu.
  if (!Meta::Shop::dailyRewardVariable->Load()) {
    // One reading of the clock serves all three times, so the next claim lies exactly a day after
    // the last.
    const std::int64_t now = Time::UtcTicks();
    Meta::Shop::dailyRewardVariable->SetValue({.currentStreak = 1,
                                               .lastClaimedTimestamp = now,
                                               .nextClaimedTimestamp = now + TimeSpan::kTicksPerDay,
                                               .lastOpenedTimestamp = now});
  }
  // Must follow the writes above: Until then runs the game, which has to find the stored state
  // from its start.
  PlayGame();
  Until("Menu");
  Wait(1.5);
}

void Studio::PlayToMenuAtLevel(int journeyLevel, std::string_view announced) {
  Drive::Profiles::MarkLessonsDone();
  // The key depends on the language, so progress is stored for the picture's language only.
  // Doubled braces are fmt's way of writing a plain one: level 8 gives {"CurrentJourneyLevel":8}.
  Prefs::SetString(fmt::format("PlayerLevelInfo_{}", IsPersian() ? "Persian" : "English"),
                   fmt::format(R"({{"CurrentJourneyLevel":{}}})", journeyLevel));
  // The list goes in without quotes, so it must itself be valid JSON, such as [1,2,3].
  Prefs::SetString("Unlocked_Content", fmt::format(R"({{"UnlockedContentName":{}}})", announced));
  PlayToMenu();
}

}  // namespace Brackenhold::Gallery
