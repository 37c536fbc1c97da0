// The store's payment sheet, drawn by the game as a phone's store draws its own over the game: the game's icon, the
// product's title and price, Buy and Cancel.
#pragma once

#include <functional>

#include "platform/store.h"

namespace Brackenhold::Platform::Desktop {

/// On a kept node in front of the game. `onAnswer` hears true for Buy or false for Cancel, once, after the sheet is
/// gone; the back key is Cancel.
void ShowPurchaseSheet(const StoreProduct& product, std::function<void(bool paid)> onAnswer);

}  // namespace Brackenhold::Platform::Desktop
