// The words of a bare test board's status panel, for each thing that happens on the board. They are the prototype's
// own, in English whatever the language, and lower-case names independently of it.
#pragma once

#include <string>

#include "meta/mosaic/board/events/mosaic_event_bus.h"

namespace Brackenhold::Meta::Mosaic::MosaicBoardStatusTexts {

inline constexpr const char* kNoColorSelected = "No color selected";
inline constexpr const char* kChooseColor = "Choose a shard color, then tap a glowing tile.";
inline constexpr const char* kPatternRestored = "Pattern restored! The tilework is complete.";

/// The selected-shard line and the status line.
std::string SelectedShardText(const TileShardSO* shard);
std::string SelectionStatus(const TileShardSO* shard);
std::string Placed(const RegionCompletedEvent& event);
std::string Rejected(PlacementFailureReason reason);
std::string Progress(int completed, int total);
/// ASCII letters only, as names are shown in the prototype.
std::string LowerCase(const std::string& text);

}  // namespace Brackenhold::Meta::Mosaic::MosaicBoardStatusTexts
