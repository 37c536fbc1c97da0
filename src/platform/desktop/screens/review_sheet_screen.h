// The store's review sheet, drawn by the game as a phone's store draws its own: the game's icon, stars to pick, Submit
// once one is picked, and Not now.
#pragma once

#include <functional>

namespace Brackenhold::Platform::Desktop {

/// On a kept node in front of the game. `onAnswer` hears the stars given, or 0 for Not now, once, after the sheet is
/// gone; the back key is Not now.
void ShowReviewSheet(std::function<void(int stars)> onAnswer);

}  // namespace Brackenhold::Platform::Desktop
