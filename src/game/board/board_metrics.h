// The measures that the board and the keyboard panel agree on. Canvas units, from the bottom of the safe area.
#pragma once

namespace Brackenhold::Game::Board::Metrics {

/// The row of the lamp, the submit button and the dart.
inline constexpr float kActionRowHeight = 212;
/// The keys stand on the action row, in this height.
inline constexpr float kKeyboardHeight = 560;
inline constexpr float kBottomHeight = kActionRowHeight + kKeyboardHeight;

}  // namespace Brackenhold::Game::Board::Metrics
