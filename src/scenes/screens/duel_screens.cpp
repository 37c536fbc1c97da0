#include "duels/ui/views/duel_match_record_heads_up.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddDuelScreens(Ui::ScreenTable& screens) {
  screens.messagePopups.Add(MessagePopupIds::DUELMATCHRECORDHEADSUP, [](Node& parent) -> Ui::MessagePopup& {
    return Duels::Ui::BuildDuelMatchRecordHeadsUp(parent);
  });
}

}  // namespace Brackenhold
