#include "duels/ui/views/duel_match_record_heads_up.h"

#include "duels/ui/duel_text.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/ui/label.h"

namespace Brackenhold::Duels::Ui {

DuelMatchRecordHeadsUp::DuelMatchRecordHeadsUp(const Wiring& wiring)
    : SlidingPopup(Brackenhold::Ui::MessagePopupIds::DUELMATCHRECORDHEADSUP, wiring.banner), _wiring(wiring) {
  SetHideDelay(DefaultHideDelay);
}

void DuelMatchRecordHeadsUp::OnShow(const Brackenhold::Ui::PanelData& data) {
  if (const auto* request = data.As<DuelMatchRecordHeadsUpData>()) {
    Bind(request->Record, request->OpponentName);
    SetHideDelay(request->HideDelay);
  }
  DoInitClipMast();
  AnimateToHide();
}

void DuelMatchRecordHeadsUp::Bind(const std::optional<Core::DuelPairRecord>& record, const std::string& opponentName) {
  const Core::DuelPairRecord shown = record.value_or(Core::DuelPairRecord{});
  PlaceCards(Localization::IsRightToLeft());
  SetMessage(std::string(TitleTerm), {}, "");
  _wiring.myName.SetTerm(YouTerm);
  SetWins(_wiring.myWins, shown.MyWins);
  _wiring.theirName.SetRightToLeft(false);
  _wiring.theirName.SetText(DuelText::Name(Text::Trim(opponentName), &_wiring.theirName));
  SetWins(_wiring.theirWins, shown.TheirWins);
  _wiring.drawsTitle.SetTerm(DrawsTerm);
  _wiring.draws.SetText(std::to_string(shown.Draws));
}

void DuelMatchRecordHeadsUp::PlaceCards(bool rightToLeft) {
  _wiring.cards.SetReversed(rightToLeft);
  Layout::RebuildNow(_wiring.cards.GetNode());
}

void DuelMatchRecordHeadsUp::SetWins(LocalizedLabel& label, int wins) { label.SetTerm(WinsTerm, {{"value", wins}}); }

}  // namespace Brackenhold::Duels::Ui
