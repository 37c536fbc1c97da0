/*
 * Raises the bottom of the grid's area when the first word of a level is suggested, and puts it
 * back when the next level loads. The kept flag allows one rise per level, and both positions are
 * reckoned from the bottom remembered at creation, so repeated moves cannot add up.
 */
#include "game/board/widgets/suggestion_room.h"

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::Game::Board {
namespace {

/// As long as the offer takes to grow in.
constexpr float kMakeRoomSeconds = 0.4f;

}  // namespace

void SuggestionRoom::OnCreated() { _authoredBottom = _wiring.grid.OffsetMin().y; }

void SuggestionRoom::OnActivated() {
  onWordHelpSuggested->RegisterListener({this, &SuggestionRoom::OnWordHelpSuggested});
  loadLevelGameEvent->RegisterListener({this, &SuggestionRoom::OnLevelLoaded});
}

void SuggestionRoom::OnDeactivated() {
  onWordHelpSuggested->UnregisterListener({this, &SuggestionRoom::OnWordHelpSuggested});
  loadLevelGameEvent->UnregisterListener({this, &SuggestionRoom::OnLevelLoaded});
}

void SuggestionRoom::OnWordHelpSuggested(const std::optional<WordHelpSuggestionData>& suggestion) {
  // A withdrawn suggestion arrives here as none or an empty word, and leaves the room as it is.
  if (_kept || !suggestion || suggestion->SuggestedWord.empty()) return;
  _kept = true;
  MoveBottom(_authoredBottom + _wiring.room, kMakeRoomSeconds);
}

// A new level builds its rows again, in the whole room.
void SuggestionRoom::OnLevelLoaded(const LoadLevelDataModel& /*level*/) {
  _kept = false;
  MoveBottom(_authoredBottom, 0);
}

void SuggestionRoom::MoveBottom(float bottom, float seconds) {
  Node& grid = _wiring.grid;
  // Without this, a rise still running when a level loads would overwrite the bottom just put
  // back.
  Tweens::Kill(this);
  // Reads the other offsets at each step, so a change made to them during the tween is kept.
  const auto set = [&grid](float y) { grid.SetOffsets({grid.OffsetMin().x, y}, grid.OffsetMax()); };
  if (seconds <= 0) {
    set(bottom);
    return;
  }
  Tweens::Between(this, grid.OffsetMin().y, bottom, seconds, set).SetEase(Ease::OutCubic);
}

}  // namespace Brackenhold::Game::Board
