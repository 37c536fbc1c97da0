#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddAdsScreens([[maybe_unused]] Ui::ScreenTable& screens) {}

}  // namespace Brackenhold
