// Offers a word to try to a player in an early Journey level who has stopped acting for a while: one that fits
// everything the feedback has shown so far. At most one offer per number of guesses; never in hard mode, outside
// Journey, above the configured level, or when fewer than two tries remain.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "game/board/word_help_suggestion_data.h"
#include "game/modes/level_events.h"

namespace Brackenhold::Game::Board {

class WordHelpController final : public Component {
 public:
  static constexpr std::string_view WordSuggestionDesignEvent = "WordSuggestion";
  static constexpr std::string_view JourneyCandidates = "journey";
  static constexpr std::string_view DatabaseCandidates = "database_";
  /// The most words of a source that are normalised.
  static constexpr int MaxWordsToNormalize = 20000;

  /// What it watches changes in frames, but for the idle time, which asks for a frame of its own.
  WordHelpController() { TickOnlyInFramesThatRun(); }

  /// Any other sign of a player at work: the timer starts again.
  void HandleActivity() { ResetIdleTimer(); }

  static int GetTotalAttempts(const LoadLevelDataModel& level);
  static std::vector<std::u16string> NormalizeAndDeduplicate(const std::vector<std::u16string>* words,
                                                             std::string_view language, int expectedLength);

 private:
  using Candidates = std::vector<std::u16string>;

  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;
  void OnAppFocusChanged(bool hasFocus) override;
  void OnAppPaused(bool isPaused) override;

  void HandleLevelLoaded(const LoadLevelDataModel& level);
  void HandleLevelFinished();
  void HandleSubmittedWord();
  void HandleRevealLetterHintUsed();
  void HandleInputToggle(bool enabled);

  static bool IsHardModeActive();
  static bool IsJourneyMode();
  void UpdateHardModeSuppression(bool hardModeActive);
  void ReleaseCandidatesPastMaxLevel(const LoadLevelDataModel& level);
  void ResetIdleTimer();

  void TryRaiseSuggestion(const LoadLevelDataModel& level);
  static void SendSuggestionDesignEvent(const LoadLevelDataModel& level, std::string_view language,
                                        const WordHelpSuggestionData& suggestion);
  static std::vector<std::u16string> GetJourneySuggestionWords(std::string_view language);
  /// Cached by source, language and length; one dictionary list is kept per language and length.
  std::span<const std::u16string> GetNormalizedCandidates(std::string_view sourceName, std::string_view language,
                                                          int expectedLength,
                                                          const std::function<Candidates()>& source);

  RandomSource _random{Random::Source().Bits()};
  std::map<std::string, Candidates, std::less<>> _normalizedCandidates;
  double _lastActivityTime = 0;
  int _handledAttempt = -1;
  bool _levelActive = false;
  bool _inputEnabled = false;
  bool _hardModeWasActive = false;
};

}  // namespace Brackenhold::Game::Board
