// The banner that slides down from the top when a rematch opens before its first round: the player's wins, the
// opponent's wins and the draws of their earlier duels, for a few seconds. Over a round's board it comes down to
// just above the keyboard, over rows that no guess has reached yet, and leaves the pause, the scores and the typing
// row in sight.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "duels/core/duel_records.h"
#include "duels/ui/duel_panel_data.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/line_layout.h"
#include "ui/popups/sliding_popup.h"

namespace Brackenhold::Duels::Ui {

class DuelMatchRecordHeadsUp final : public Brackenhold::Ui::SlidingPopup {
 public:
  static constexpr std::string_view TitleTerm = "Duels/Record/Title";
  static constexpr std::string_view YouTerm = "Duels/Record/You";
  static constexpr std::string_view WinsTerm = "Duels/Record/Wins";
  static constexpr std::string_view DrawsTerm = "Duels/Record/Draws";
  static constexpr float DefaultHideDelay = 3.5f;

  struct Wiring {
    /// Its message is the title.
    SlidingPopup::Wiring banner;
    /// The player's card, the draws and the opponent's card, in that order.
    RowLayout& cards;
    LocalizedLabel& myName;
    LocalizedLabel& myWins;
    Label& theirName;
    LocalizedLabel& theirWins;
    LocalizedLabel& drawsTitle;
    Label& draws;
  };

  explicit DuelMatchRecordHeadsUp(const Wiring& wiring);

  void Bind(const std::optional<Core::DuelPairRecord>& record, const std::string& opponentName);
  /// The player's card stands where a line starts: on the left, or on the right in a right-to-left language.
  void PlaceCards(bool rightToLeft);
  static void SetWins(LocalizedLabel& label, int wins);

 private:
  void OnShow(const Brackenhold::Ui::PanelData& data) override;
  std::optional<Vec2> OwnRest() const override;

  Wiring _wiring;
};

DuelMatchRecordHeadsUp& BuildDuelMatchRecordHeadsUp(Node& parent);

}  // namespace Brackenhold::Duels::Ui
