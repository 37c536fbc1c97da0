#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddShopScreens([[maybe_unused]] Ui::ScreenTable& screens) {}

}  // namespace Brackenhold
