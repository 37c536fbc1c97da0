// The tutorial's guide in each of its places, pointing at what a lesson lifts above the dimmed screen.
#include "app/startup/intro_controller.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "gallery/exhibit.h"
#include "game/board/keyboard/keyboard_layout.h"
#include "meta/tutorial/hooks/tutorial_target.h"
#include "meta/tutorial/views/tutorial_ui_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Meta::Tutorial;

// One pose of the guide. `line` is the key of a term, not the text itself, and a target of None
// makes a pose that points at nothing and offers the continue button. The table below fills the
// fields by position, so keep their order.
struct Scene {
  TutorialPlacementId place;
  TutorialCharacterDisplayMode mode;
  TutorialCharacterExpression expression;
  const char* line;
  TutorialTargetId target;
};

// Gives each sample key its English and then its Persian text. It runs at the start of every Pose,
// before a dialogue asks for one of the keys, so a new pose with its own line needs its term added
// here.
void AddSampleLines() {
  Localization::AddTerm(
      "Sample/Tutorial/Welcome",
      {"Hi, I'm Hoopoe! Tap Journey and we'll play your very first word "
       "together.",
       "سلام، من هدهدم! روی «سفر» بزن تا اولین کلمه‌ات را با هم بازی "
       "کنیم."});
  Localization::AddTerm(
      "Sample/Tutorial/Type",
      {"Type SLIM on the keyboard. Green letters are in the right place.",
       "با صفحه‌کلید «بزرگ» را بنویس. حرف سبز سر جای خودش است."});
  Localization::AddTerm("Sample/Tutorial/Think", {"Orange means the letter is in the word, just somewhere else.",
                                                  "نارنجی یعنی این حرف در کلمه هست، ولی جای دیگری."});
  Localization::AddTerm(
      "Sample/Tutorial/Lamp",
      {"Stuck? The lamp shows you one letter of the answer.",
       "گیر کرده‌ای؟ چراغ یکی از حرف‌های جواب را نشانت می‌دهد."});
}

/// Something on the screen behind the panel for the lesson to lift.
void AddTarget(Studio& studio, TutorialTargetId target) {
  using namespace Ui::Kit;
  // The keyboard is the game's own panel, in the layout of the studio's language, so no
  // TutorialTarget is attached here. The two buttons below are bare and get theirs by hand. For
  // None no branch matches and nothing is added.
  if (target == TutorialTargetId::Keyboard) {
    studio.ShowPanel(Game::Board::KeyboardPanelId(studio.IsPersian()));
  } else if (target == TutorialTargetId::JourneyButton) {
    Node& button =
        AddButton(studio.Stage(), "JourneyButton", {.term = "Home/Journey", .width = 900, .height = 250}).node;
    // The id on the component is what ties the button to the later PointTo call, which passes the
    // same id.
    Pin(button, Anchor::kCenter, {0, 100}).Add<TutorialTarget>({.id = target});
  } else if (target == TutorialTargetId::LampButton) {
    Node& button = AddIconButton(studio.Stage(), "LampButton", Art::kLamp).node;
    Pin(button, Anchor::kBottomLeft, {120, 260}).Add<TutorialTarget>({.id = target});
  }
}

// Builds a pose from the back to the front: the words, the target, the tutorial panel over it,
// then the guide and its line.
void Pose(Studio& studio, const Scene& scene) {
  AddSampleLines();
  // The target comes before the panel, so that it lies behind the dimmed overlay and already
  // exists when the view is told to point at it.
  AddTarget(studio, scene.target);
  studio.ShowPanel(LurbinPanelIds::TUTORVIEW);
  // The result is dereferenced at once, so the view must be in the scene by now; this cannot move
  // above ShowPanel.
  auto& view = *Scenes::Find<TutorialUIView>();
  view.ShowOverlay();
  view.ShowSkipButton(true);
  view.PlayCharacter({.placementId = scene.place, .displayMode = scene.mode, .expression = scene.expression});
  view.PlayDialogue(scene.line, {});
  // A pose has either the continue button or a pointer, never both. With None, as in
  // TutorViewCenter, the button is on and PointTo is skipped; with LampButton it is the other way
  // round.
  view.SetContinueButtonActive(scene.target == TutorialTargetId::None);
  if (scene.target != TutorialTargetId::None) view.PointTo(scene.target);
  studio.Wait(0.8);
  // Shows the whole line whatever the typing has reached after 0.8 seconds, so the picture does
  // not depend on the length of the text or the language. It goes over all labels found, not just
  // the dialogue's, and the short wait after it lets the change be drawn.
  for (Label* label : Scenes::FindAll<Label>()) label->SetVisibleCharacters(Label::kAllCharacters);
  studio.Wait(0.1);
}

/// The real welcome of a fresh profile, once its first line is typed out.
void MenuWelcome(Studio& studio) {
  // Marks the language choice as already shown, before the game starts, so that it does not come
  // up ahead of the welcome.
  Prefs::SetString(App::IntroController::IntroPrefsKey, R"({"isChangeLanguageShown":true})");
  studio.PlayGame();
  // First waits for the tutorial's panel, however long the start takes, and only then counts the 5
  // seconds for the typing.
  studio.Until("TutorView");
  studio.Wait(5);
}

/// The welcome's last step, which points at the Journey button.
void MenuWelcomeToJourney(Studio& studio) {
  MenuWelcome(studio);
  // MenuWelcome stops at the first line, so two taps lead to the third. Each wait gives the new
  // line time to be typed before the next tap. If the welcome gains or loses a line, this count
  // has to follow.
  for (int line = 0; line < 2; ++line) {
    studio.Tap("ContinueButton");
    studio.Wait(5);
  }
}

const Exhibits kTutorial{
    {"TutorViewWelcome", MenuWelcome},
    {"TutorViewWelcomeJourney", MenuWelcomeToJourney},
    {"TutorViewMenu",
     [](Studio& studio) {
       Pose(studio, {TutorialPlacementId::BottomLeft, TutorialCharacterDisplayMode::FullBody,
                     TutorialCharacterExpression::Happy, "Sample/Tutorial/Welcome", TutorialTargetId::JourneyButton});
     }},
    {"TutorViewKeyboard",
     [](Studio& studio) {
       Pose(studio, {TutorialPlacementId::BottomLeft, TutorialCharacterDisplayMode::HeadOnly,
                     TutorialCharacterExpression::Excited, "Sample/Tutorial/Type", TutorialTargetId::Keyboard});
     }},
    {"TutorViewCenter",
     [](Studio& studio) {
       Pose(studio, {TutorialPlacementId::Center, TutorialCharacterDisplayMode::HeadOnly,
                     TutorialCharacterExpression::Thinking, "Sample/Tutorial/Think", TutorialTargetId::None});
     }},
    {"TutorViewTopLeft",
     [](Studio& studio) {
       Pose(studio, {TutorialPlacementId::TopLeft, TutorialCharacterDisplayMode::HeadOnly,
                     TutorialCharacterExpression::Curious, "Sample/Tutorial/Lamp", TutorialTargetId::LampButton});
     }},
};

}  // namespace
}  // namespace Brackenhold::Gallery
