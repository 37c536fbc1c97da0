/*
 * Turns board events and counts into the status panel's sentences, as plain functions that keep no
 * state and accept a null shard or definition.
 */
#include "meta/mosaic/board/views/mosaic_board_status_texts.h"

#include <fmt/format.h>

#include <algorithm>

namespace Brackenhold::Meta::Mosaic::MosaicBoardStatusTexts {

std::string LowerCase(const std::string& text) {
  std::string lower = text;
  // The range test passes other bytes through, so UTF-8 letters stay intact. 'C' becomes 67 - 65 +
  // 97 = 99, which is 'c'.
  std::ranges::transform(lower, lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return lower;
}

std::string SelectedShardText(const TileShardSO* shard) {
  return shard ? "Selected: " + shard->DisplayName() : kNoColorSelected;
}

std::string SelectionStatus(const TileShardSO* shard) {
  return shard ? "Tap a highlighted tile that needs " + LowerCase(shard->DisplayName()) + "." : kChooseColor;
}

std::string Placed(const RegionCompletedEvent& event) {
  // Positions count from zero and the text from one: position 0 reads "tile 1". That leaves "tile
  // 0" to mean that the event had no definition.
  return fmt::format("Placed {} tile {}.", event.Shard ? event.Shard->DisplayName() : "shard",
                     event.Definition ? event.Definition->Position() + 1 : 0);
}

std::string Rejected(PlacementFailureReason reason) {
  switch (reason) {
    case PlacementFailureReason::NoSelectedShard: return "Select a shard color first.";
    case PlacementFailureReason::RegionAlreadyCompleted: return "That tile is already restored.";
    case PlacementFailureReason::WrongColor: return "That tile needs a different color.";
    case PlacementFailureReason::InsufficientShards: return "You are out of that shard color.";
    // These two share the general sentence after the switch, which also catches a reason that has
    // no case of its own.
    case PlacementFailureReason::UnknownRegion:
    case PlacementFailureReason::NoValidTarget: break;
  }
  return "That tile is not available.";
}

std::string Progress(int completed, int total) { return fmt::format("{}/{} restored", completed, total); }

}  // namespace Brackenhold::Meta::Mosaic::MosaicBoardStatusTexts
