/*
 * Fills a sliding banner with the earlier results of two players and picks the height where it
 * rests. OnShow binds the data and the delay first, then starts the slide of the base popup.
 * OwnRest supplies a lower resting place while a keyboard is visible.
 */
#include "duels/ui/views/duel_match_record_heads_up.h"

#include <algorithm>

#include "duels/ui/duel_text.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/ui/label.h"
#include "game/board/keyboard/vexa_lurbin_keyboard.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Duels::Ui {

namespace Kit = Brackenhold::Ui::Kit;

DuelMatchRecordHeadsUp::DuelMatchRecordHeadsUp(const Wiring& wiring)
    : SlidingPopup(Brackenhold::Ui::MessagePopupIds::DUELMATCHRECORDHEADSUP, wiring.banner), _wiring(wiring) {
  SetHideDelay(DefaultHideDelay);
}

void DuelMatchRecordHeadsUp::OnShow(const Brackenhold::Ui::PanelData& data) {
  // Data of another type leaves the labels and the delay as they were, yet the banner still
  // slides.
  if (const auto* request = data.As<DuelMatchRecordHeadsUpData>()) {
    Bind(request->Record, request->OpponentName);
    SetHideDelay(request->HideDelay);
  }
  DoInitClipMast();
  AnimateToHide();
}

std::optional<Vec2> DuelMatchRecordHeadsUp::OwnRest() const {
  const Node* keyboard = Game::Board::VexaLurbinKeyboard::VisibleContent();
  if (!keyboard) return std::nullopt;
  const Vec2 top = TopRest();
  // The banner's bottom a step above the keys, as far as it has to move from where it stands now.
  const Node& banner = RootBlock();
  // The banner must have a parent, since both heights are compared in that parent's space.
  const Node& layer = *banner.Parent();
  const Vec2 bottom = layer.WorldToLocal(Vec2(0, banner.WorldBounds().min.y));
  const Vec2 wanted = layer.WorldToLocal(Vec2(0, keyboard->WorldBounds().max.y)) + Vec2(0, Kit::Theme::kStep);
  // Moves the banner by the gap between its wanted and present bottom. With the banner at 900, its
  // bottom at 780 and the wanted bottom at 320, it rests at 900 + 320 - 780 = 440. The min keeps
  // it from resting higher than the usual top place.
  return Vec2(top.x, std::min(top.y, banner.Position().y + wanted.y - bottom.y));
}

void DuelMatchRecordHeadsUp::Bind(const std::optional<Core::DuelPairRecord>& record, const std::string& opponentName) {
  // A pair without a record shows the values of a default DuelPairRecord, so old numbers never
  // stay on the cards.
  const Core::DuelPairRecord shown = record.value_or(Core::DuelPairRecord{});
  PlaceCards(Localization::IsRightToLeft());
  SetMessage(std::string(TitleTerm), {}, "");
  _wiring.myName.SetTerm(YouTerm);
  SetWins(_wiring.myWins, shown.MyWins);
  // The name is a player's own text, so its direction is set here and does not follow the
  // interface language.
  _wiring.theirName.SetRightToLeft(false);
  _wiring.theirName.SetText(DuelText::Name(Text::Trim(opponentName), &_wiring.theirName));
  SetWins(_wiring.theirWins, shown.TheirWins);
  _wiring.drawsTitle.SetTerm(DrawsTerm);
  _wiring.draws.SetText(std::to_string(shown.Draws));
}

void DuelMatchRecordHeadsUp::PlaceCards(bool rightToLeft) {
  _wiring.cards.SetReversed(rightToLeft);
  // The row is laid out at once, so the cards already stand in their new order when the slide
  // starts.
  Layout::RebuildNow(_wiring.cards.GetNode());
}

void DuelMatchRecordHeadsUp::SetWins(LocalizedLabel& label, int wins) { label.SetTerm(WinsTerm, {{"value", wins}}); }

}  // namespace Brackenhold::Duels::Ui
