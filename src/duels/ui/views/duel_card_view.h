// One card of the duels lobby: both avatars, the opponent's name and presence, the round, the phase or the result,
// when it last moved, both scores with a crown on the leading side and the round slots of each player; and what the
// player can do with the match: open it, nudge, share a waiting room's invite again, and delete it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "duels/core/duel_lobby.h"
#include "duels/ui/duel_card_round_strip.h"
#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Duels::Ui {

class DuelCardView final : public Component {
 public:
  static constexpr std::string_view RoundTerm = "Duels/Card/Round";
  static constexpr std::string_view NudgeTerm = "Duels/Card/Nudge";
  static constexpr std::string_view WaitingNameTerm = "Duels/Card/WaitingForFriend";
  static constexpr std::string_view WaitingStatusTerm = "Duels/Card/Waiting";
  static constexpr std::string_view ResignTerm = "Duels/Card/Resign";
  static constexpr std::string_view EndTerm = "Duels/Card/End";
  static constexpr std::string_view DeleteTerm = "Duels/Card/Delete";

  // The phase line's colours.
  static constexpr Color MyTurnColor = Brackenhold::Ui::Kit::Theme::kDuelMyTurn;
  static constexpr Color TheirTurnColor = Brackenhold::Ui::Kit::Theme::kDuelTheirTurn;
  static constexpr Color FinishedColor = Brackenhold::Ui::Kit::Theme::kDuelFinished;
  static constexpr Color WonColor = Brackenhold::Ui::Kit::Theme::kDuelWon;
  static constexpr Color LostColor = Brackenhold::Ui::Kit::Theme::kDuelLost;
  static constexpr Color DrawColor = MyTurnColor;

  using Handler = std::function<void(const Core::DuelMatch&)>;

  struct Wiring {
    Button& openButton;
    Picture& theirAvatar;
    Picture& myAvatar;
    Node& onlineDot;
    Label& nameText;
    LocalizedLabel& round;
    LocalizedLabel& phase;
    LocalizedLabel& time;
    Label& myScore;
    Label& theirScore;
    Node& myCrown;
    Node& theirCrown;
    Button& nudgeButton;
    /// "Nudge" under the bell, which the remaining wait replaces.
    LocalizedLabel& nudgeLabel;
    Label& nudgeCaption;
    Button& deleteButton;
    LocalizedLabel& deleteLabel;
    /// The turn area of a normal match, and the share-again area of a waiting room.
    Node& turn;
    Node& inviteContainer;
    Button& inviteButton;
    DuelCardRoundStrip& roundStrip;
  };

  explicit DuelCardView(const Wiring& wiring) : _wiring(wiring) {}

  void Bind(const Core::DuelMatch& match, DateTime now, Core::DuelLobby::RoundReplayed roundReplayed, Handler onOpen,
            Handler onNudge, Handler onDelete);
  const std::optional<Core::DuelMatch>& Match() const { return _match; }

  static Color PhaseColor(const Core::DuelMatch& match, Core::DuelCardPhase phase);
  static Color EndColor(std::string_view endTerm);
  static std::string_view DeleteButtonTerm(const Core::DuelMatch* match);
  /// "2h" or "1m"; in Persian "۲ ساعت" or "۱ دقیقه". Empty once the time has come. A wait rounds up.
  static std::string WaitText(std::optional<DateTime> nextAt, DateTime now, bool persian);
  /// The wait as a label shows it, reading right to left in Persian.
  static std::string FormatWait(std::optional<DateTime> nextAt, DateTime now, bool persian);
  /// The toast of a tap on the disabled nudge, and its wait.
  static std::pair<std::string_view, std::optional<std::string>> TooSoon(const Core::DuelMatch& match, DateTime now);
  static bool WaitIsOver(const Core::DuelMatch& match, DateTime now);

  void NudgeTooSoon();
  void Invite();

 private:
  void OnDeactivated() override { ++_bindVersion; }
  void Wire();
  void Open();
  void OnNudge();
  void OnDelete();
  void BindNudge(const Core::DuelMatch& match, DateTime now, bool waiting);
  Task<> InviteAsync();

  Wiring _wiring;
  std::optional<Core::DuelMatch> _match;
  Handler _onOpen;
  Handler _onNudge;
  Handler _onDelete;
  bool _wired = false;
  bool _inviting = false;
  int _bindVersion = 0;
};

/// A card under `parent`, unbound.
DuelCardView& BuildDuelCard(Node& parent);

}  // namespace Brackenhold::Duels::Ui
