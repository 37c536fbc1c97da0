#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddBoardScreens([[maybe_unused]] Ui::ScreenTable& screens) {}

}  // namespace Brackenhold
