// Keeps room under the grid's rows for the word help's offer, from the moment a word is offered until the next level,
// so that on a short screen the offer covers no row, and the rows do not jump back when it goes at the next guess.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "game/board/word_help_suggestion_data.h"
#include "game/modes/level_events.h"

namespace Brackenhold::Game::Board {

class SuggestionRoom final : public Component {
 public:
  struct Wiring {
    /// The grid's area, whose bottom rises.
    Node& grid;
    /// How much higher its bottom stands while the room is kept.
    float room;
  };

  explicit SuggestionRoom(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void OnWordHelpSuggested(const std::optional<WordHelpSuggestionData>& suggestion);
  void OnLevelLoaded(const LoadLevelDataModel& level);
  void MoveBottom(float bottom, float seconds);

  Wiring _wiring;
  float _authoredBottom = 0;
  bool _kept = false;
};

}  // namespace Brackenhold::Game::Board
