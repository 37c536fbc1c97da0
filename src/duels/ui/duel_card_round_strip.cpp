/*
 * Fills a player's and an opponent's row of round slots from a match. Each bind first tracks the
 * match, remembering the results of finished rounds, then lays out a row and gives every visible
 * slot its round, state and score. Rows are taken from the wired slots at the first bind and grow
 * from there. SlotFor reads what the last bind left in the first row.
 */
#include "duels/ui/duel_card_round_strip.h"

#include <algorithm>

#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {
namespace {

using Core::DuelMatch;
using Core::DuelRound;
using Core::DuelSeat;
using State = DuelRoundIndicatorState;

// The seats' rounds alternate, so match rounds 1 and 2 are both seat round 1, and match round 5 is
// seat round 3.
int SeatRound(int matchRound) { return (matchRound + 1) / 2; }

}  // namespace

void DuelCardRoundStrip::Bind(const DuelMatch& match) {
  Track(match);
  BindRow(_mineRow, _wiring.mine, match.Me(), match, false);
  BindRow(_theirsRow, _wiring.theirs, match.Opponent(), match, false);
}

void DuelCardRoundStrip::BindPlayer(const DuelMatch& match, const DuelSeat* seat) {
  Track(match);
  BindRow(_mineRow, _wiring.mine, seat, match, true);
}

// Looks in the player's row alone and needs an earlier bind. Slots past the visible count are
// skipped, because they may still carry the round of a longer match.
DuelRoundIndicator* DuelCardRoundStrip::SlotFor(const DuelSeat* seat, const DuelRound* round) const {
  if (!_mineRow || !seat || !round || !round->IsFinished() || round->GuesserSeat != seat->Index) return nullptr;
  for (int i = 0; i < _mineRow->visible && i < std::ssize(_mineRow->slots); ++i) {
    if (_mineRow->slots[i]->Round() == SeatRound(round->Number)) return _mineRow->slots[i];
  }
  return nullptr;
}

void DuelCardRoundStrip::Track(const DuelMatch& match) {
  // Results are keyed by seat and round without the match id, so those of another match have to go
  // before new ones are remembered.
  if (_boundMatch && _boundMatch->Id != match.Id) _results.clear();
  _boundMatch = match;
  RememberResult(match.LastRound);
  RememberResult(match.Current);
}

void DuelCardRoundStrip::RememberResult(const std::optional<DuelRound>& round) {
  if (!round || !round->IsFinished() || round->Number < 1) return;
  const bool missed = round->Status == Core::DuelRoundStatus::Missed;
  std::optional<int> score = round->Score;
  // A missed round without a score counts as 0; a solved one without a score stays without.
  if (!score && missed) score = 0;
  _results[{round->GuesserSeat, SeatRound(round->Number)}] = {missed ? State::Lost : State::Solved, score};
}

void DuelCardRoundStrip::BindRow(std::optional<Row>& row, const std::vector<DuelRoundIndicator*>& slots,
                                 const DuelSeat* seat, const DuelMatch& match, bool playerCard) {
  // Taken once, so slotSize keeps the laid-out width and a later, shorter match gets full-size
  // slots back.
  if (!row) row = RowOf(slots);
  if (!row) return;
  const int count = match.WordsEach >= 1 ? match.WordsEach : row->pageSize;
  Resize(*row, count);
  if (count < 1) return;
  const int played = seat ? std::max(0, seat->RoundsPlayed) : 0;
  int anchor = 0;
  // The zero-based round whose page is shown: the last one played when the seat is done, else the
  // next. With no word count, a page of 3 and 3 rounds played, a live match shows rounds 4 to 6
  // and a finished one 1 to 3.
  if (played >= 1) anchor = match.IsOver() || played == match.WordsEach ? played - 1 : played;
  const int first = anchor - anchor % count;
  const bool running = !playerCard && match.IsLive() && !match.IsWaitingRoom() && seat && match.Current &&
                       !match.Current->IsFinished() && match.Current->GuesserSeat == seat->Index;
  for (int i = 0; i < count; ++i) {
    const int round = first + i + 1;
    State slotState = State::Upcoming;
    std::optional<int> score;
    // A missing seat has played 0 rounds, so this branch can use the seat without a check.
    if (round <= played) {
      slotState = State::Completed;
      // The seat's own score wins over the remembered one; with neither, the slot stays Completed
      // without a score.
      if (const std::optional<int> kept = seat->RoundScore(round)) {
        score = kept;
        slotState = *kept != 0 ? State::Solved : State::Lost;
      } else if (const auto remembered = _results.find({seat->Index, round}); remembered != _results.end()) {
        std::tie(slotState, score) = remembered->second;
      }
    } else if (running && round == played + 1) {
      slotState = _wiring.markRunning ? State::Running : State::Current;
    }
    row->slots[i]->SetState(round, slotState, !playerCard, _wiring.style, score);
  }
}

std::optional<DuelCardRoundStrip::Row> DuelCardRoundStrip::RowOf(const std::vector<DuelRoundIndicator*>& slots) const {
  if (slots.empty() || !slots.front()) return std::nullopt;
  Node& first = slots.front()->GetNode();
  return Row{.slots = slots,
             .pageSize = static_cast<int>(slots.size()),
             .rect = first.Parent(),
             .slotSize = first.Size().x,
             .visible = static_cast<int>(slots.size())};
}

void DuelCardRoundStrip::Resize(Row& row, int count) {
  // Rows only grow. Surplus slots are switched off below and used again by a longer match.
  while (std::ssize(row.slots) < count && row.rect) {
    DuelRoundIndicator& slot = AddRoundIndicator(*row.rect, row.slotSize);
    slot.GetNode().SetName(row.slots.front()->GetNode().Name() + " (" + std::to_string(row.slots.size() + 1) + ")");
    row.slots.push_back(&slot);
  }
  const float spacing = _wiring.spacing;
  float size = row.slotSize;
  // A long match shrinks its slots to the row rather than overflowing it.
  if (row.rect && row.rect->Size().x > 0 && count > 0) {
    // In a row 300 wide with a spacing of 4, ten slots of 56 shrink to (300 - 36) / 10 = 26.4.
    size = std::max(1.0f, std::min(size, (row.rect->Size().x - spacing * static_cast<float>(count - 1)) /
                                             static_cast<float>(count)));
  }
  for (int i = 0; i < std::ssize(row.slots); ++i) {
    Node& node = row.slots[i]->GetNode();
    node.SetActive(i < count);
    if (i < count) Brackenhold::Ui::Kit::Fix(node, Vec2(size));
  }
  row.visible = std::max(0, count);
  row.contentWidth = count > 0 ? spacing * static_cast<float>(count - 1) + size * static_cast<float>(count) : 0;
}

DuelCardRoundStrip& AddCardRoundStrip(Node& parent, const RoundStripOptions& options) {
  using namespace Brackenhold::Ui::Kit;
  const float spacing = Theme::kStep / 3;
  Node& strip = AddColumn(parent, "RoundStrip", {.spacing = Theme::kStep / 4});
  const auto row = [&](std::string name) {
    // One slot is enough here: the first bind copies its size and name for the others.
    Node& slots = FixHeight(AddRow(strip, std::move(name), {.spacing = spacing}), options.slotSize);
    return std::vector<DuelRoundIndicator*>{&AddRoundIndicator(slots, options.slotSize)};
  };
  DuelCardRoundStrip::Wiring wiring{.markRunning = options.markRunning, .style = options.style, .spacing = spacing};
  wiring.mine = row("Mine");
  if (options.twoRows) wiring.theirs = row("Theirs");
  return strip.Add<DuelCardRoundStrip>(std::move(wiring));
}

}  // namespace Brackenhold::Duels::Ui
