/*
 * Maps handler names from the catalogue to functions that move one quest's progress when a game
 * event arrives. Each handler first passes the type-erased payload through `Take`, which yields
 * null for a closed quest or a foreign payload, then applies its own condition. Wins share
 * `CountWin`, and first guesses share `FirstGuessSave`. Handlers keep no state and never change
 * the quest's state; the caller compares progress with the target afterwards.
 */
#include "meta/daily/quests/manager/quest_handlers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/text.h"
#include "foundation/sharing/share_request_data.h"
#include "game/board/hints/hint_events.h"
#include "game/modes/level_models.h"
#include "game/progress/progression_events.h"
#include "game/records/level_save_data_model.h"
#include "game/resources/resource_events.h"
#include "game/words/rules/word_normalize_util.h"
#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Meta::Daily {
namespace {

using Game::FinishLevelDataModel;
using Game::GameMode;
using Game::LevelSaveDataModel;

/// The payload when it is of the handler's kind and the quest can still move.
template <class T>
const T* Take(const QuestData& quest, const std::any& payload) {
  // The pointer form of `any_cast` gives null instead of throwing, and it matches the stored type
  // exactly. Callers therefore need a single null test for both reasons to ignore an event.
  return quest.state == QuestState::Open ? std::any_cast<T>(&payload) : nullptr;
}

/// A decimal integer with optional sign and surrounding white space.
std::optional<int> ControlNumber(const QuestData& quest) {
  const std::string trimmed = Text::Trim(quest.controlValue);
  if (trimmed.empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    const int value = std::stoi(trimmed, &used);
    // The whole text must be used up: "12" gives 12, while "12 words" stops after two characters
    // and gives nothing.
    return used == trimmed.size() ? std::optional(value) : std::nullopt;
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
}

// With progress 8, target 10 and amount 5 the result is 10, not 13.
void AddCapped(QuestData& quest, int amount) { quest.progress = std::min(quest.progress + amount, quest.target); }

// `counts` runs only after the payload proved to be a won level, so it may read the level freely.
// One event adds at most one step.
template <class Counts>
void CountWin(QuestData& quest, const std::any& payload, Counts counts) {
  if (const auto* level = Take<FinishLevelDataModel>(quest, payload); level && level->IsWin && counts(*level)) {
    ++quest.progress;
  }
}

// The limit is inclusive: a control value of "3" accepts 3 attempts and refuses 4. Without a
// readable number no win counts.
bool WonWithin(const QuestData& quest, const FinishLevelDataModel& level) {
  const auto most = ControlNumber(quest);
  return most && level.AttemptsUsed <= *most;
}

void CountWinEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  CountWin(quest, payload, [](const FinishLevelDataModel&) { return true; });
}

// The mode alone decides, so a plus win counts here as well as in the plus handler.
void DailyChallengeWinEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  CountWin(quest, payload, [](const FinishLevelDataModel& level) { return level.Mode == GameMode::DailyChallenge; });
}

void MarathonWinEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  CountWin(quest, payload, [](const FinishLevelDataModel& level) { return level.Mode == GameMode::Marathon; });
}

void DailyChallengePlusWinEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  CountWin(quest, payload, [](const FinishLevelDataModel& level) {
    return level.Mode == GameMode::DailyChallenge && level.IsDailyChallengePlus;
  });
}

void DailyChallengeGuessCountEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  CountWin(quest, payload, [&](const FinishLevelDataModel& level) {
    return level.Mode == GameMode::DailyChallenge && WonWithin(quest, level);
  });
}

// The same attempt limit as the daily variant, but in whichever mode the level was won.
void CountGuessEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  CountWin(quest, payload, [&](const FinishLevelDataModel& level) { return WonWithin(quest, level); });
}

// Hard mode is read from the context, as it stands when the event is handled, not from the level.
void HardModeEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext& context) {
  CountWin(quest, payload, [&](const FinishLevelDataModel&) { return context.hardMode; });
}

// The level-up is a flag, so an XP gain that crosses several levels still counts once.
void PlayerLevelUpEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  if (const auto* applied = Take<Game::ProgressionXpAppliedData>(quest, payload); applied && applied->hadLevelUp) {
    ++quest.progress;
  }
}

// The placement arrives as text and is compared with the enum names; shares from other placements
// are ignored.
void ShareGameResultEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  const auto* placement = Take<std::string>(quest, payload);
  if (!placement) return;
  for (const SharingPlacement counted :
       {SharingPlacement::Journey, SharingPlacement::Marathon, SharingPlacement::DailyChallenge}) {
    if (*placement == EnumName(counted)) {
      ++quest.progress;
      return;
    }
  }
}

// Reason and source must both match, so an ordinary win reward without the multiplying source does
// not count.
void MultiplyWinRewardEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  const auto* reward = Take<Meta::Shop::RewardDefinition>(quest, payload);
  if (!reward || reward->analyticsReason != "winReward") return;
  for (const char* source : {"multiplyJourneyReward", "multiplyMarathonReward", "multiplyDCReward"}) {
    if (reward->analyticSource == source) {
      ++quest.progress;
      return;
    }
  }
}

// Progress grows by the amount spent: 30 coins in one purchase move it by 30, up to the target.
void SpendCoinsEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  if (const auto* spent = Take<Game::ConsumeResourceModel>(quest, payload);
      spent && spent->type == Game::ResourceType::Coin) {
    AddCapped(quest, spent->amount);
  }
}

// The payload's type alone is the proof of use; its contents are not read.
void UseDartEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  if (Take<Game::Board::RemoveLettersHintData>(quest, payload)) AddCapped(quest, 1);
}

void UseLampEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  if (Take<Game::Board::HintData>(quest, payload)) AddCapped(quest, 1);
}

/// The level's save after its first accepted guess, and nothing after the others.
const LevelSaveDataModel* FirstGuessSave(const QuestData& quest, const std::any& payload) {
  const auto* save = Take<LevelSaveDataModel>(quest, payload);
  // A size of exactly one also lets callers take `guesses.front()` without another check.
  return save && save->guesses.size() == 1 ? save : nullptr;
}

std::u16string LettersOf(const Game::GuessFeedback& guess) {
  std::u16string letters;
  for (const auto& letter : guess) letters += letter.letter;
  return letters;
}

std::u16string Normalized(std::u16string_view text, const QuestHandlerContext& context) {
  return Game::WordNormalizeUtil::NormalizeStringAllLanguages(text, EnumName(context.language));
}

void FirstGuessCorrectLettersEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext&) {
  const auto* save = FirstGuessSave(quest, payload);
  const auto wanted = ControlNumber(quest);
  if (!save || !wanted) return;
  const auto& guess = save->guesses.front();
  // The wanted number is a minimum: with "2", a first guess with three correct letters counts too.
  const auto correct =
      std::ranges::count(guess, Game::LetterStatus::Correct, &Game::WordLetterValidationData::letterStatus);
  if (correct >= *wanted) ++quest.progress;
}

void FirstGuessEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext& context) {
  const auto* save = FirstGuessSave(quest, payload);
  if (!save || quest.controlValue.empty()) return;
  // Only the control value is normalised: the guess's letters are compared as they stand.
  if (Normalized(Text::ToUtf16(quest.controlValue), context) == LettersOf(save->guesses.front())) ++quest.progress;
}

void DailyFirstGuess(QuestData& quest, const std::any& payload, const QuestHandlerContext& context, bool plus) {
  const auto* save = FirstGuessSave(quest, payload);
  if (!save || quest.controlValue.empty() || save->gameMode != Game::Modes::DailyChallenge) return;
  // The word's length must fit the variant as well: 6 letters for plus, 5 for the ordinary
  // challenge. Unlike `FirstGuessEvent`, both sides are normalised before they are compared.
  if (save->isDailyChallengePlus != plus || save->currentWord.size() != (plus ? 6U : 5U)) return;
  if (Normalized(Text::ToUtf16(quest.controlValue), context) == Normalized(LettersOf(save->guesses.front()), context)) {
    ++quest.progress;
  }
}

void DailyChallengeFirstGuessEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext& context) {
  DailyFirstGuess(quest, payload, context, false);
}

void DailyChallengePlusFirstGuessEvent(QuestData& quest, const std::any& payload, const QuestHandlerContext& context) {
  DailyFirstGuess(quest, payload, context, true);
}

// The texts must match `handlerMethodName` in the catalogue, so renaming one breaks the quests
// that use it. Adjust the array's size with the entries: spare places would hold empty names with
// null handlers.
constexpr std::array<std::pair<std::string_view, QuestHandler>, 17> kHandlers{{
    {"CountWinEvent", &CountWinEvent},
    {"DailyChallengeWinEvent", &DailyChallengeWinEvent},
    {"MarathonWinEvent", &MarathonWinEvent},
    {"DailyChallengePlusWinEvent", &DailyChallengePlusWinEvent},
    {"DailyChallengeGuessCountEvent", &DailyChallengeGuessCountEvent},
    {"CountGuessEvent", &CountGuessEvent},
    {"HardModeEvent", &HardModeEvent},
    {"PlayerLevelUpEvent", &PlayerLevelUpEvent},
    {"ShareGameResultEvent", &ShareGameResultEvent},
    {"MultiplyWinRewardEvent", &MultiplyWinRewardEvent},
    {"SpendCoinsEvent", &SpendCoinsEvent},
    {"UseDartEvent", &UseDartEvent},
    {"UseLampEvent", &UseLampEvent},
    {"FirstGuessCorrectLettersEvent", &FirstGuessCorrectLettersEvent},
    {"FirstGuessEvent", &FirstGuessEvent},
    {"DailyChallengeFirstGuessEvent", &DailyChallengeFirstGuessEvent},
    {"DailyChallengePlusFirstGuessEvent", &DailyChallengePlusFirstGuessEvent},
}};

}  // namespace

QuestHandler FindQuestHandler(std::string_view name) {
  const auto* found = std::ranges::find(kHandlers, name, &std::pair<std::string_view, QuestHandler>::first);
  return found == kHandlers.end() ? nullptr : found->second;
}

}  // namespace Brackenhold::Meta::Daily
