#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddTutorialScreens([[maybe_unused]] Ui::ScreenTable& screens) {}

}  // namespace Brackenhold
