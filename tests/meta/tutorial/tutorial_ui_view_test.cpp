/*
 * Plays tutorial lessons on a running screen and checks what the player can touch, what is drawn
 * in front of what, and what is saved when a lesson ends. The fixture registers a coroutine script
 * under the id QuestView, so TryPlay with that id runs the script, which suspends at its co_await
 * steps until an animation, a continue or a click lets it go on. Tests drive it with taps and
 * simulated time, so the waits around a tap belong to the check. The outcome is read from the
 * lesson's TutorialState preference: 1 after playing to the end, 2 after a confirmed skip, 0 after
 * an interruption.
 */
#include "meta/tutorial/views/tutorial_ui_view.h"

#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/sorting_override.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/core/tutorial_manager.h"
#include "meta/tutorial/hooks/tutorial_above_overlay.h"
#include "meta/tutorial/hooks/tutorial_keep_clear.h"
#include "meta/tutorial/hooks/tutorial_target.h"
#include "meta/tutorial/scenarios/menu_screen_tutorial_scenarios.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Tutorial;
using testing::Contains;
using testing::Not;

// The context is taken by value so that the coroutine's frame holds its own share of it across the
// suspensions; a reference could dangle once the caller has returned.
Routine Greet(std::shared_ptr<TutorialContext> context) {
  context->ShowOverlay();
  co_await context->ShowCharacter({.expression = TutorialCharacterExpression::Happy});
  // The button is on before the line starts typing, because a tap during the typing has to land on
  // it to show the line whole.
  context->SetContinueButtonActive(true);
  co_await context->ShowDialogueAnimated("Sample/Greeting");
  co_await context->WaitForContinue();
  // From here the lesson moves on by the target's click alone, so the button goes off before the
  // target is opened.
  context->SetContinueButtonActive(false);
  context->EnableOnly(TutorialTargetId::JourneyButton);
  context->PointTo(TutorialTargetId::JourneyButton);
  co_await context->WaitForTargetClick(TutorialTargetId::JourneyButton);
}

/// In the middle of the screen, as the Marathon's lessons stand, with a line to read.
Routine TalkInTheMiddle(std::shared_ptr<TutorialContext> context) {
  context->ShowOverlay();
  co_await context->ShowCharacter({.placementId = TutorialPlacementId::Center,
                                   .displayMode = TutorialCharacterDisplayMode::HeadOnly,
                                   .overrideEnterDirection = true});
  context->SetContinueButtonActive(true);
  co_await context->ShowDialogueAnimated("Sample/Greeting");
  // The script ends with this one continue. The tests that play it never give it, so they look at
  // the guide while the lesson is still standing.
  co_await context->WaitForContinue();
}

class TutorialUIViewTest : public ScreenTest {
 protected:
  void OnRunStarted() override {
    // The preference and the term are stored before the base class starts the run, so that what
    // reads them during the start already finds them.
    Prefs::SetString("BH_Analytics_InstallationBuild", "100");
    Localization::AddTerm("Sample/Greeting", {"Hello there, new friend of the words!",
                                              "سلام، دوست تازه‌ی کلمه‌ها!"});
    ScreenTest::OnRunStarted();
    // The manager has to exist before the next line, since Manager() dereferences the instance
    // without a check.
    Root().AddChild("Tutorial").Add<TutorialManager>();
    Manager().RegisterScenario(std::make_unique<Scripted>(&Greet));

    Node& journey = AddBox(Stage(), "JourneyButton");
    journey.Add<Button>().onClick.Add(
        {this, [this] {
           // Counted before the manager is asked, so a tap counts whether or not the lesson
           // consumes it. A click the manager does not consume is announced as an event instead,
           // so one tap is not reported by both ways.
           ++journeyTaps;
           if (!Manager().TryConsumeGameplayTargetClick(TutorialTargetId::JourneyButton)) {
             TutorialEvents::RaiseTargetClicked(TutorialTargetId::JourneyButton);
           }
         }});
    journey.Add<TutorialTarget>({.id = TutorialTargetId::JourneyButton});
    AddBox(Stage(), "Other").SetPosition({0, -400});
  }

  static TutorialManager& Manager() { return *TutorialManager::Instance(); }
  // True when the front-most hit at the node's own position is that very node. An overlay, a panel
  // or even a child of the node lying there makes it false, and so does a node that is missing or
  // inactive.
  static bool Reaches(std::string_view name) {
    Node* node = Root().FindDescendant(name);
    return node && node->IsActiveInHierarchy() && HitTest(node->WorldPosition()) == node;
  }

  int journeyTaps = 0;

 private:
  // Turns a plain coroutine function into a scenario, so that a test's lesson can be written as a
  // free function. Whatever the script, it answers to the id QuestView.
  class Scripted final : public TutorialScenario {
   public:
    explicit Scripted(Routine (*script)(std::shared_ptr<TutorialContext>)) : _script(script) {}
    TutorialId Id() const override { return TutorialId::QuestView; }
    Routine Run(std::shared_ptr<TutorialContext> context) override { return _script(std::move(context)); }

   private:
    Routine (*_script)(std::shared_ptr<TutorialContext>);
  };

 protected:
  // Greet already holds this id from OnRunStarted, so this relies on the later registration taking
  // the place of the earlier one. A failed ASSERT_TRUE leaves this function but not the test that
  // called it.
  void PlayInTheMiddle() {
    Manager().RegisterScenario(std::make_unique<Scripted>(&TalkInTheMiddle));
    ASSERT_TRUE(Manager().TryPlay(TutorialId::QuestView));
  }
};

TEST_F(TutorialUIViewTest, TheGuideTalksAndOnlyWhatItPointsAtCanBeTouched) {
  ASSERT_TRUE(Manager().TryPlay(TutorialId::QuestView));
  // One second has to be long enough for the guide and bubble to appear and short enough that the
  // greeting is still being typed; the ASSERT_LT below guards that premise.
  RunFor(1);
  EXPECT_THAT(OpenPanels(), Contains("TutorView"));
  EXPECT_FALSE(Reaches("JourneyButton"));
  EXPECT_FALSE(Reaches("Other"));

  // The line is still being typed: the tap shows it whole and goes no further.
  const Label& line = *Named("Bubble").GetInChildren<Label>();
  ASSERT_LT(line.VisibleCharacters(), line.CharacterCount());
  Tap("ContinueButton");
  RunFor(0.1);
  EXPECT_GE(line.VisibleCharacters(), line.CharacterCount());
  RunFor(0.5);
  // Still blocked, which shows that the first tap finished the typing and was not taken as the
  // continue the script waits for.
  EXPECT_FALSE(Reaches("JourneyButton"));
  // With the line complete, this second tap answers WaitForContinue and the script goes on to
  // point at the button.
  Tap("ContinueButton");
  RunFor(0.2);

  EXPECT_TRUE(Reaches("JourneyButton"));
  EXPECT_FALSE(Reaches("Other"));
  EXPECT_TRUE(Named("Hand").IsActiveInHierarchy());
  // The tap reaches the button's own handler and ends WaitForTargetClick, the script's last step,
  // so the lesson counts as completed.
  Tap("JourneyButton");
  RunFor(0.6);
  EXPECT_EQ(journeyTaps, 1);
  EXPECT_FALSE(Manager().IsTutorialPlaying());
  EXPECT_EQ(Prefs::GetInt("TutorialState_QuestView"), 1);
  EXPECT_THAT(OpenPanels(), Not(Contains("TutorView")));
  EXPECT_TRUE(Reaches("Other"));
}

// Here "leaves" means leaves alone: Back does not end the lesson. Cancelling the question returns
// to the same lesson, and confirming it saves 2, so a skipped lesson can be told from one played
// to its end.
TEST_F(TutorialUIViewTest, TheBackKeyLeavesTheLessonAndSkippingAsksFirst) {
  ASSERT_TRUE(Manager().TryPlay(TutorialId::QuestView));
  RunFor(1);
  PressKey(Key::Back);
  RunFor(0.5);
  EXPECT_TRUE(Manager().IsPlaying(TutorialId::QuestView));

  Tap("SkipButton");
  RunFor(0.6);
  EXPECT_THAT(OpenPanels(), Contains("ConfirmView"));
  // The question stands above the guide.
  EXPECT_TRUE(Reaches("ConfirmButton"));
  Tap("CancelButton");
  // The wait lets the question close before the state is read and before SkipButton, which it
  // would cover, is tapped again.
  RunFor(0.6);
  EXPECT_TRUE(Manager().IsPlaying(TutorialId::QuestView));

  Tap("SkipButton");
  RunFor(0.6);
  Tap("ConfirmButton");
  RunFor(0.6);
  EXPECT_FALSE(Manager().IsTutorialPlaying());
  EXPECT_EQ(Prefs::GetInt("TutorialState_QuestView"), 2);
  EXPECT_THAT(OpenPanels(), Not(Contains("TutorView")));
  EXPECT_THAT(OpenPanels(), Not(Contains("ConfirmView")));
}

TEST_F(TutorialUIViewTest, APanelTakenAwayByAnotherEndsTheLessonAndLiftsNothing) {
  ASSERT_TRUE(Manager().TryPlay(TutorialId::QuestView));
  // Three seconds give the line time to be typed out, so that one continue request is enough,
  // where the first test needed two taps. The ASSERT_TRUE below confirms that the script has got
  // to its pointing step.
  RunFor(3);
  TutorialEvents::RaiseContinueRequested();
  RunFor(0.2);
  ASSERT_TRUE(Reaches("JourneyButton"));
  // Replace mode takes the tutorial's panel away from under the running script, without a click, a
  // continue or a skip.
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::CONFIRMVIEW, {}, Ui::PanelShowMode::Replace});
  RunFor(0.6);
  EXPECT_FALSE(Manager().IsTutorialPlaying());
  EXPECT_EQ(Prefs::GetInt("TutorialState_QuestView"), 0);
  // An override left on the button would keep it drawn out of its place in the stage after the
  // lesson is gone.
  EXPECT_EQ(Named("JourneyButton").Get<SortingOverride>(), nullptr);
}

// Texts marked readable across the whole screen, with room between them for the guide beside its bubble only: the
// guide takes that stance once its bubble shows, and glides there rather than jumping.
TEST_F(TutorialUIViewTest, TheGuideGlidesWhenItStepsBesideItsBubble) {
  // The strips stand at -1100, -580, -60, 460 and 980. Each is 40 high and they are 520 apart,
  // which leaves 480 units free between neighbours.
  for (float y = -1100; y < 1300; y += 520) {
    AddBox(Stage(), "Readable", {1170, 40}).SetPosition({0, y}).Add<TutorialKeepClear>();
  }
  PlayInTheMiddle();
  const Node& head = Named("GuideHead");
  float longestStep = 0;
  std::optional<Vec2> last;
  for (int frame = 0; frame < 90; ++frame) {
    RunFrames(1);
    // Hidden frames are skipped but the last seen position is kept, so a guide that vanishes and
    // comes back elsewhere still counts as having jumped. Its first appearance has nothing to be
    // measured against.
    if (!head.IsActiveInHierarchy()) continue;
    const Vec2 middle = head.WorldBounds().Center();
    if (last) longestStep = std::max(longestStep, glm::length(middle - *last));
    last = middle;
  }
  ASSERT_TRUE(Named("Bubble").IsActiveInHierarchy());
  // The head's right edge may touch the bubble's left edge but not pass it.
  EXPECT_LE(head.WorldBounds().max.x, Named("Bubble").WorldBounds().min.x) << "the guide stands beside its bubble";
  EXPECT_LT(longestStep, 100) << "the guide jumped";
}

// The praise for a guess flies in full light over a lesson's overlay, in front of the guide's picture, which may stand
// where it flies, and behind the bubble that the player reads; at other times the screens in front of the board cover
// it as ever.
TEST_F(TutorialUIViewTest, ThePraiseStandsAboveTheOverlayAndTheGuideButBelowItsBubbleOnlyWhileALessonDims) {
  Node& praise = AddBox(Stage(), "Praise");
  praise.Add<TutorialAboveOverlay>();
  // Where the first graphic of the node or of its subtree is drawn, from the back.
  const auto drawnAt = [](std::string_view name) {
    const Node& node = Named(name);
    // Collected anew on each call, because showing or hiding a panel changes the order between two
    // checks. A larger index means nearer to the player.
    DrawOrder order;
    order.Collect(Root());
    const auto& graphics = order.Graphics();
    const auto found = std::ranges::find_if(graphics, [&node](const DrawOrder::PlacedGraphic& placed) {
      const Node& drawn = placed.graphic->GetNode();
      return placed.isDrawn && (&drawn == &node || drawn.IsInside(node));
    });
    // A failure here does not stop the lambda: it then returns the number of graphics, one past
    // the last index.
    EXPECT_NE(found, graphics.end()) << name;
    return found - graphics.begin();
  };
  ShowPanel(Ui::LurbinPanelIds::CONFIRMVIEW);
  EXPECT_LT(drawnAt("Praise"), drawnAt("ConfirmView")) << "behind a dialog";
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::CONFIRMVIEW});
  // The dialog needs time to close before the lesson starts, so that the checks below see the
  // lesson's panels alone over the praise.
  RunFor(0.6);

  PlayInTheMiddle();
  RunFor(2);
  EXPECT_LT(drawnAt("Overlay"), drawnAt("Praise"));
  EXPECT_LT(drawnAt("Praise"), drawnAt("Bubble"));
  EXPECT_LT(drawnAt("GuideHead"), drawnAt("Praise"));
}

// The win view has no leaderboard button yet, so the lesson is played on plain stand-ins for its two targets.
TEST_F(TutorialUIViewTest, TheFirstMarathonWinPointsAtTheStreakAndThenAtTheLeaderboard) {
  AddBox(Stage(), "Streak").SetPosition({0, 500}).Add<TutorialTarget>({.id = TutorialTargetId::MarathonWinStreak});
  AddBox(Stage(), "Leaderboard")
      .SetPosition({0, -700})
      .Add<TutorialTarget>({.id = TutorialTargetId::MarathonWinLeaderboardButton});
  ASSERT_TRUE(Manager().TryPlay(TutorialId::MarathonFirstWin));
  const auto next = [this] {
    // Four seconds let the line finish, so that the tap counts as a continue instead of completing
    // the text.
    RunFor(4);
    Tap("ContinueButton");
    RunFor(0.2);
  };
  next();
  EXPECT_TRUE(Reaches("Streak"));
  EXPECT_FALSE(Reaches("Leaderboard"));
  next();
  EXPECT_FALSE(Reaches("Streak"));
  EXPECT_TRUE(Reaches("Leaderboard"));
  // Two more continues, four in all, bring the lesson to its end; neither asks for a click on a
  // target.
  next();
  next();
  RunFor(1);
  EXPECT_FALSE(Manager().IsTutorialPlaying());
  EXPECT_EQ(Prefs::GetInt("TutorialState_MarathonFirstWin"), 1);
}

// The daily challenge and the quests have no screens yet: their lessons play on plain stand-ins for their parts.
TEST_F(TutorialUIViewTest, TheLessonsOfScreensStillToComePlayOnStandInsAndEndCompleted) {
  const struct {
    TutorialId lesson;
    std::vector<TutorialTargetId> parts;
    /// Tapped when the guide waits for it; None for a lesson of continues only.
    TutorialTargetId tap;
  } cases[] = {
      {TutorialId::DailyChallengeUnlocked,
       {TutorialTargetId::DailyChallengeButton},
       TutorialTargetId::DailyChallengeButton},
      {TutorialId::DailyChallengeCalendar,
       {TutorialTargetId::DailyChallengeCalendarDays, TutorialTargetId::DailyChallengeCalendarCurrentDay,
        TutorialTargetId::DailyChallengeMonthlyProgress},
       TutorialTargetId::None},
      {TutorialId::QuestUnlocked, {TutorialTargetId::QuestTabButton}, TutorialTargetId::QuestTabButton},
      {TutorialId::QuestView,
       {TutorialTargetId::QuestCards, TutorialTargetId::QuestDailyStreak},
       TutorialTargetId::None},
  };
  // Takes the place of Greet under QuestView, so that the last case plays the real lesson.
  Manager().RegisterScenario(std::make_unique<QuestViewTutorialScenario>());
  // Two of them play only in the first menu after the intro.
  Scenes::Register("Menu", [](Node& root) {
    root.AddChild("Stage").Stretch();
    Ui::BuildPanelManager(root, GameScreens());
  });
  // Called before the scene loads, so that the menu is already marked as the first one after the
  // intro when it is entered.
  Manager().PrepareForIntroMenuEntry();
  Scenes::Load("Menu");
  RunFrames(2);
  float y = -900;
  for (const auto& each : cases) {
    for (const TutorialTargetId part : each.parts) {
      // y is raised before use and carries over from lesson to lesson, so the seven boxes stand
      // from -730 to 290. They are 150 high and 170 apart, which keeps 20 units between them, so
      // none covers another.
      Node& box = AddBox(Stage(), EnumName(part), {300, 150}).SetPosition({0, y += 170});
      box.Add<TutorialTarget>({.id = part});
      box.Add<Button>().onClick.Add({this, [part] { TutorialEvents::RaiseTargetClicked(part); }});
    }
    ASSERT_TRUE(Manager().TestTutorial(each.lesson)) << EnumName(each.lesson);
    // The bound of twelve steps keeps a stuck lesson from looping forever; it then fails the check
    // below by name.
    for (int step = 0; step < 12 && Manager().IsTutorialPlaying(); ++step) {
      RunFor(4);
      if (Reaches("ContinueButton")) {
        Tap("ContinueButton");
      } else if (each.tap != TutorialTargetId::None && Reaches(EnumName(each.tap))) {
        Tap(EnumName(each.tap));
      }
    }
    RunFor(1);
    EXPECT_FALSE(Manager().IsTutorialPlaying()) << EnumName(each.lesson);
    EXPECT_EQ(Prefs::GetInt(TutorialSaveService::StateKey(each.lesson)), 1) << EnumName(each.lesson);
  }
  EXPECT_EQ(CountLogged("Tutorial target not found"), 0);
}

}  // namespace
}  // namespace Brackenhold::Testing
