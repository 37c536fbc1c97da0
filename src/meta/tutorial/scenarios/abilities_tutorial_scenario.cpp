/*
 * Runs the lesson on the dart and the lamp as one coroutine that awaits its dialogue, animations
 * and ability uses in turn. Run asks the save service which abilities are still unused, calls
 * TeachDart and TeachLamp for just those, then explains the coin display and completes. Ability
 * use is blocked at the start, opened for one ability at a time around each wait, and restored at
 * the end. While the coins are pointed at, a listener on the shared TargetClicked event can take
 * the pointer down early.
 */
#include "meta/tutorial/scenarios/abilities_tutorial_scenario.h"

#include "engine/core/waits.h"
#include "game/board/grid/new_words_table.h"
#include "meta/tutorial/core/tutorial_ability_service.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/core/tutorial_save_service.h"
#include "meta/tutorial/core/tutorial_scenario_target_helper.h"
#include "meta/tutorial/core/tutorial_word_cell_finder.h"
#include "meta/tutorial/hooks/tutorial_events.h"
#include "meta/tutorial/scenarios/scenario_poses.h"
#include "meta/tutorial/scenarios/scenario_steps.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

using enum TutorialCharacterExpression;
using enum TutorialTargetId;

constexpr const char* kLesson = "Abilities";

/// While the coin display is pointed at, a tap that opens the shop ends the pointing.
class CoinDisplayListener final : public Object {
 public:
  explicit CoinDisplayListener(std::shared_ptr<TutorialContext> context) : _context(std::move(context)) {
    TutorialEvents::TargetClicked->Add({this, &CoinDisplayListener::OnTargetClicked});
  }
  // The event holds a subscription bound to this object's address, so it must be removed before
  // the object goes; copying is deleted for the same reason.
  ~CoinDisplayListener() override { Stop(); }
  CoinDisplayListener(const CoinDisplayListener&) = delete;
  CoinDisplayListener& operator=(const CoinDisplayListener&) = delete;

  // May run more than once for the same listener: after the coin line, from the registered cleanup
  // and from the destructor.
  void Stop() { TutorialEvents::TargetClicked->RemoveAllOf(this); }

 private:
  // Takes down the pointer but does not end the coin line, which Run goes on awaiting.
  void OnTargetClicked(TutorialTargetId target) const {
    if (target != CoinDisplay) return;
    _context->StopHandIdleAnimation();
    _context->HidePointer();
    _context->DisableTarget(CoinDisplay);
  }

  std::shared_ptr<TutorialContext> _context;
};

}  // namespace

Routine AbilitiesTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  // The reference stays valid across every co_await because the coroutine keeps its own by-value
  // shared_ptr.
  TutorialContext& lesson = *context;
  // Both answers are taken before anything is taught. With the dart used and the lamp not, the
  // lesson goes Intro, TeachLamp, Great; with both used, it goes straight from Intro to Great and
  // the coins.
  const bool teachDart = !lesson.SaveService().HasUsedAbility(TutorialAbilityType::Dart);
  const bool teachLamp = !lesson.SaveService().HasUsedAbility(TutorialAbilityType::Lamp);
  TutorialAbilityService::EnableFreeAbilityTutorialUses();
  lesson.BlockTutorialAbilityUse();
  lesson.RegisterAbilitiesTutorialRewardsOnCompletion();
  lesson.ShowOverlay();
  co_await Delay(0.7);

  lesson.SetAbilityButtonsVisible(true);
  lesson.SetContinueButtonActive(true);
  lesson.ShowSkipButton(true);
  co_await lesson.ShowCharacter(Middle(Excited, Entry::Default));
  co_await Line(context, kLesson, "Intro");
  co_await lesson.ShowCharacter(Middle(Happy, Entry::InPlace));
  if (teachDart) co_await TeachDart(context);
  if (teachLamp) co_await TeachLamp(context);
  co_await Line(context, kLesson, "Great");

  lesson.ShowSkipButton(false);
  lesson.PointTo(CoinDisplay);
  auto listener = std::make_unique<CoinDisplayListener>(context);
  // The listener belongs to this coroutine, while the cleanup is held by the context and may run
  // after the listener is gone. It therefore keeps a handle and checks it instead of a plain
  // pointer.
  lesson.RegisterCleanup(Callback::Unowned([handle = Handle<CoinDisplayListener>(*listener)] {
    if (CoinDisplayListener* live = handle.Get()) live->Stop();
  }));
  co_await Line(context, kLesson, "CoinExplain");
  listener->Stop();
  lesson.HidePointer();
  lesson.StopHandIdleAnimation();
  // Some of these may be off already: the listener drops CoinDisplay on a tap, and the teaching
  // steps drop their own buttons.
  for (const TutorialTargetId target : {CoinDisplay, DartButton, LampButton}) lesson.DisableTarget(target);
  lesson.SetContinueButtonActive(true);
  lesson.ShowSkipButton(true);
  TutorialAbilityService::DisableFreeAbilityTutorialUses();
  lesson.HideCharacter();
  lesson.HideDialogue();
  lesson.HideOverlay();
  lesson.RestoreTutorialAbilityUse();
  lesson.Complete();
}

Routine AbilitiesTutorialScenario::TeachDart(std::shared_ptr<TutorialContext> context) {
  TutorialContext& lesson = *context;
  lesson.EnableTarget(DartButton);
  co_await Line(context, kLesson, "DartExplain");
  // The keyboard is lifted so that the dart's effect on it can be seen, but typing stays blocked
  // until AllowTyping at the end of this step.
  lesson.BlockTyping();
  lesson.EnableTarget(Keyboard);
  co_await Say(context, kLesson, "DartTry");
  lesson.SetContinueButtonActive(false);
  lesson.PointTo(DartButton);
  lesson.PlayHandIdleAnimation();
  // Opened just before the wait and for the dart alone; with the continue button off, the step
  // moves on when the dart is used.
  lesson.AllowTutorialAbilityUse(TutorialAbilityType::Dart);
  co_await lesson.WaitForAbilityUsed(TutorialAbilityType::Dart);

  // Blocked again at once, so that no second use can happen while the result is being explained.
  lesson.BlockTutorialAbilityUse();
  lesson.SetContinueButtonActive(true);
  lesson.StopHandIdleAnimation();
  lesson.HidePointer();
  lesson.DisableTarget(DartButton);
  co_await Delay(1);
  co_await lesson.ShowCharacter(Middle(Excited, Entry::InPlace));
  co_await Line(context, kLesson, "DartResult");
  lesson.DisableTarget(Keyboard);
  lesson.AllowTyping();
}

Routine AbilitiesTutorialScenario::TeachLamp(std::shared_ptr<TutorialContext> context) {
  TutorialContext& lesson = *context;
  co_await lesson.ShowCharacter(Middle(Happy, Entry::InPlace));
  lesson.EnableTarget(LampButton);
  co_await Line(context, kLesson, "LampExplain");
  // The row is looked up once and its node kept, so that the RemoveTarget at the end names the
  // same node as this AddTarget, even if another row has become the empty one.
  const Game::Board::NewWordsTable* grid = lesson.WordsTable();
  Game::Board::NewWord* currentEmptyWord = grid ? grid->GetEmptyWord() : nullptr;
  Node* rowNode = currentEmptyWord ? &currentEmptyWord->GetNode() : nullptr;
  TutorialScenarioTargetHelper::AddTarget(rowNode, FirstGuessRow);
  lesson.EnableTarget(FirstGuessRow);
  co_await Say(context, kLesson, "LampTry");
  lesson.SetContinueButtonActive(false);
  lesson.PointTo(LampButton);
  lesson.PlayHandIdleAnimation();
  lesson.AllowTutorialAbilityUse(TutorialAbilityType::Lamp);
  co_await lesson.WaitForAbilityUsed(TutorialAbilityType::Lamp);

  lesson.BlockTutorialAbilityUse();
  lesson.SetContinueButtonActive(true);
  lesson.StopHandIdleAnimation();
  lesson.DisableTarget(LampButton);
  // Searched for after the wait because the lamp's use is what reveals the hint. Without a cell,
  // the result line still plays, with no new pointing and no LetterCell to remove.
  Game::Board::NewLetterCell* hintedCell = TutorialWordCellFinder::FindHintEnabledCellInCurrentRow(&lesson);
  if (hintedCell) TutorialScenarioTargetHelper::PointTo(&lesson, &hintedCell->GetNode(), LetterCell);
  co_await lesson.ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await Line(context, kLesson, "LampResult");
  lesson.HidePointer();
  lesson.DisableTarget(LetterCell);
  lesson.DisableTarget(FirstGuessRow);
  TutorialScenarioTargetHelper::RemoveTarget(rowNode, FirstGuessRow);
  if (hintedCell) TutorialScenarioTargetHelper::RemoveTarget(&hintedCell->GetNode(), LetterCell);
}

}  // namespace Brackenhold::Meta::Tutorial
