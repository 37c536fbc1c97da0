// What a player would see now.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Brackenhold::Drive {
namespace OnScreen {

/// The ids of the open panels and popups, back to front.
std::vector<std::string> Panels();
/// Whether that panel or popup is among `Panels`, also while it opens or closes.
bool IsOpen(std::string_view panel);
/// Whether that scene is active and its first picture drawn, or that panel has finished opening and is seen: not
/// waiting behind a loading screen.
bool IsShown(std::string_view sceneOrPanel);
/// Every string that is drawn, also behind a dialog.
std::vector<std::string> Texts();
/// The names of the working controls that a tap would reach.
std::vector<std::string> Buttons();
/// Whether a tap would reach a working control of that name.
bool Reaches(std::string_view button);
/// Whether a tap would reach a control of that name that would lose it, as one still coming in does, and none of that
/// name that takes it. A switched-off control that tells the player why takes its taps.
bool HoldsTaps(std::string_view button);
/// Whether a cell of the board turns, glows or shakes, or a duel's server has yet to answer a row: a guess is still
/// on its way, being revealed or being refused.
bool IsBoardBusy();

/// Where a tap reaches the front-most node of that name, or else of that text.
std::optional<Vec2> TapPointOf(std::string_view nameOrText);

}  // namespace OnScreen
}  // namespace Brackenhold::Drive
