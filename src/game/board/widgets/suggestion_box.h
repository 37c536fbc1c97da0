// The box on the board that shows the word-help suggestion, until the next accepted guess.
#pragma once

#include <optional>

#include "engine/localization/localized_label.h"
#include "engine/ui/group.h"
#include "game/board/word_help_suggestion_data.h"
#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game::Board {

class SuggestionBox final : public Component {
 public:
  struct Wiring {
    Group& canvasGroup;
    /// Takes the suggestion's term, with the word, when one comes.
    LocalizedLabel& wordParam;
  };

  explicit SuggestionBox(const Wiring& wiring) : _wiring(wiring) {}

  void ChangeVisualStat(bool isOn);

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void OnWordHelpSuggested(const std::optional<WordHelpSuggestionData>& suggestion);
  void OnPlayerSubmittedCorrect();
  void ShowAnimate();
  void HideNow();

  Wiring _wiring;
};

SuggestionBox& BuildSuggestionBox(Node& parent);

}  // namespace Brackenhold::Game::Board
