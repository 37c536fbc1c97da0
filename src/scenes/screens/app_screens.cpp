#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddAppScreens([[maybe_unused]] Ui::ScreenTable& screens) {}

}  // namespace Brackenhold
