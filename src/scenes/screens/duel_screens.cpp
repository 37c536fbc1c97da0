#include "duels/ui/views/duel_match_record_heads_up.h"
#include "duels/ui/views/duels_lobby_view.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddDuelScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::DUELSLOBBYVIEW, [](Node& parent) -> Ui::VexaPanel& {
    return Duels::Ui::BuildDuelsLobbyView(parent, Duels::Ui::DuelLobbyHosts{});
  });
  screens.messagePopups.Add(MessagePopupIds::DUELMATCHRECORDHEADSUP, [](Node& parent) -> Ui::MessagePopup& {
    return Duels::Ui::BuildDuelMatchRecordHeadsUp(parent);
  });
}

}  // namespace Brackenhold
