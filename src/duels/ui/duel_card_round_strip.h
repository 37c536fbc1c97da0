// The round slots of a duel, one row a player: a slot for each word the seat guesses in the match, numbered by the
// seat's own rounds. The lobby's cards, the round's head-up display and the summaries' player cards show them.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "duels/core/duel_records.h"
#include "duels/ui/duel_round_indicator.h"
#include "engine/scene/component.h"

namespace Brackenhold::Duels::Ui {

class DuelCardRoundStrip final : public Component {
 public:
  static constexpr std::string_view OpponentTerm = "Duels/Opponent";
  static constexpr std::string_view YouTerm = "Duels/Card/You";

  struct Wiring {
    /// The laid-out slots of the player's row and of the opponent's; the first of each is the pattern for more.
    std::vector<DuelRoundIndicator*> mine;
    std::vector<DuelRoundIndicator*> theirs;
    /// The running slot shows as Running rather than Current.
    bool markRunning = false;
    DuelRoundIndicatorStyle style = DuelRoundIndicatorStyle::Icons;
    /// The gap between two slots of a row.
    float spacing = 0;
  };

  /// One row of slots.
  struct Row {
    std::vector<DuelRoundIndicator*> slots;
    /// The slots laid out at first.
    int pageSize = 0;
    Node* rect = nullptr;
    float slotSize = 0;
    int visible = 0;
    float contentWidth = 0;
  };

  explicit DuelCardRoundStrip(Wiring wiring) : _wiring(std::move(wiring)) {}

  /// The player's seat in the first row and the opponent's in the second, as a lobby card shows them.
  void Bind(const Core::DuelMatch& match);
  /// Only the first row, with that seat as a player card: unnumbered slots, no running one.
  void BindPlayer(const Core::DuelMatch& match, const Core::DuelSeat* seat);
  /// The first row's slot that shows that finished round of that seat, if it shows it.
  DuelRoundIndicator* SlotFor(const Core::DuelSeat* seat, const Core::DuelRound* round) const;
  const Row* MineRow() const { return _mineRow ? &*_mineRow : nullptr; }
  const Row* TheirsRow() const { return _theirsRow ? &*_theirsRow : nullptr; }

 private:
  using Result = std::pair<DuelRoundIndicatorState, std::optional<int>>;

  void Track(const Core::DuelMatch& match);
  void RememberResult(const std::optional<Core::DuelRound>& round);
  void BindRow(std::optional<Row>& row, const std::vector<DuelRoundIndicator*>& slots, const Core::DuelSeat* seat,
               const Core::DuelMatch& match, bool playerCard);
  void Resize(Row& row, int count);
  std::optional<Row> RowOf(const std::vector<DuelRoundIndicator*>& slots) const;

  Wiring _wiring;
  /// (seat index, seat round) -> what it showed, for rounds whose scores the seat no longer keeps.
  std::map<std::pair<int, int>, Result> _results;
  std::optional<Core::DuelMatch> _boundMatch;
  std::optional<Row> _mineRow;
  std::optional<Row> _theirsRow;
};

struct RoundStripOptions {
  float slotSize = 56;
  bool markRunning = false;
  DuelRoundIndicatorStyle style = DuelRoundIndicatorStyle::Icons;
  /// Both rows, or only the player's.
  bool twoRows = true;
};

/// The strip's rows under `parent`, a slot each to begin with.
DuelCardRoundStrip& AddCardRoundStrip(Node& parent, const RoundStripOptions& options = {});

}  // namespace Brackenhold::Duels::Ui
