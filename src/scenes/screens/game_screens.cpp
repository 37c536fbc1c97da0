/*
 * Adds no entries, though GameScreens calls it in its sequence.
 */
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddGameScreens([[maybe_unused]] Ui::ScreenTable& screens) {}

}  // namespace Brackenhold
