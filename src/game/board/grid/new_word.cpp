/*
 * Runs one row on two pieces of typing state that move together, _word and the cursor
 * _currentIndex, and leaves the visible work to its cells. Initilialize comes first, since it
 * creates the cells that the other methods walk. Submit fans a guess out to the cells and counts
 * their callbacks back into one. Whether a letter is new is judged by what the sibling rows under
 * the same parent show at that moment.
 */
#include "game/board/grid/new_word.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "foundation/logging/my_debug.h"
#include "game/resources/pickups/extra_resource_events.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr float kPopInSeconds = 0.3f;
constexpr float kPopInStagger = 0.05f;
constexpr float kHighlightSeconds = 0.3f;
// Serves both as the delay between rows and as the length of a cell's pulse.
constexpr float kEmptyWinStagger = 0.3f;
/// How far a bonus badge keeps from the side of the grid, and from the end of its word.
constexpr float kBonusInset = 12;
constexpr float kBonusGap = 8;
constexpr float kBonusPopSeconds = 0.2f;
/// How far beyond its size the badge's pop takes it.
constexpr float kBonusOvershoot = 1.1f;
constexpr float kBonusLeastShown = 0.1f;
/// Seconds from the start of the unused rows' pulses. They start 0.2 s after the win, and the win view opens 3 s after
/// it.
constexpr float kBonusShownUntil = 2.3f;

}  // namespace

void NewWord::OnDestroyed() { Tweens::Kill(this); }

void NewWord::Initilialize(int length, const GuessFeedback* guess, bool valueIsRtl) {
  _wiring.horizontalLayout.SetReversed(!valueIsRtl);
  // The row's height gives the size of its cells, so it has to be set before this runs.
  const float side = _wiring.rect.Size().y;
  for (int i = 0; i < length; ++i) {
    NewLetterCell& cell = _wiring.lettercellTemplate(_wiring.content);
    cell.MakeInstantEmpty();
    cell.SetSize(Vec2(side));
    cell.Rect().SetScale(1);
    _letterCells.push_back(&cell);
  }
  // The pitch of a green letter rises along the word, so a solved row plays a little scale.
  for (int position = 0; position < length; ++position) {
    CellAt(position)->SetCorrectSoundPitch(1 + 0.06f * static_cast<float>(position));
  }
  if (guess) SetWord(*guess);
  // A saved guess already rests on its back at -1; popping toward 1 would turn it to the front.
  StartRoutine(PopIn(guess ? -1.0f : 1.0f));
}

Routine NewWord::PopIn(float x) {
  // Starts at the end of the list, where the first letter stands, so the pop follows reading
  // order. With five cells the last one starts at 0.2 s and ends at 0.5 s. Both ends of the tween
  // share the sign of x, so the face stays.
  for (int i = static_cast<int>(_letterCells.size()) - 1; i >= 0; --i) {
    Tweens::Scale(_letterCells[i]->Rect())
        .From(Vec2(1.5f * x, 1.5f))
        .To(Vec2(x, 1), kPopInSeconds)
        .SetEase(Ease::OutBack)
        .SetOwner(this);
    co_await Delay(kPopInStagger);
  }
}

void NewWord::SetWord(const GuessFeedback& feedback) {
  for (int i = 0; i < static_cast<int>(feedback.size()); ++i) {
    // Found by index, so the records may come in any order; a gap is logged and the rest is still
    // shown.
    const auto record = std::ranges::find(feedback, i, &WordLetterValidationData::index);
    NewLetterCell* cell = CellAt(i);
    if (record == feedback.end() || !cell) {
      MyDebug::LogError("---------> Letter Not Found <--------");
      continue;
    }
    cell->SubmitInstantly(*record);
  }
}

void NewWord::AddCharacter(char16_t c) {
  NewLetterCell* cell = CellAt(_currentIndex);
  // A full row ignores the letter, which keeps _currentIndex equal to the length of _word and
  // never above the number of cells.
  if (!cell) return;
  _word.push_back(c);
  cell->MakeFilled(c);
  ++_currentIndex;
  if (NewLetterCell* next = CellAt(_currentIndex)) next->ShowIndicator();
}

void NewWord::ClearLast() {
  if (_currentIndex == 0) return;
  // Not null here: the cursor moves past a cell only if that cell exists.
  NewLetterCell* last = CellAt(_currentIndex - 1);
  last->MakeEmpty();
  if (!_word.empty()) _word.pop_back();
  last->ShowIndicator();
  // Before the decrement the cursor still names the cell after the deleted letter, which had the
  // indicator; a full row has none there.
  if (NewLetterCell* next = CellAt(_currentIndex)) next->TurnOffIndicator();
  --_currentIndex;
}

void NewWord::ClearAll() {
  for (NewLetterCell* cell : _letterCells) cell->MakeEmpty();
  _currentIndex = 0;
  _word.clear();
}

void NewWord::ShowTypeIndicator() {
  if (NewLetterCell* cell = CellAt(_currentIndex)) cell->ShowIndicator();
}

void NewWord::HideTypeIndicator() {
  for (NewLetterCell* cell : _letterCells) cell->TurnOffIndicator();
}

void NewWord::ScaleTo(float scale, const Callback& onUpdate) {
  _scaleTween.Kill();
  _scaleTween = Tweens::Scale(_wiring.rect).To(Vec2(scale), kHighlightSeconds).SetEase(Ease::OutCirc).SetOwner(this);
  if (onUpdate) _scaleTween.OnUpdate(onUpdate);
}

void NewWord::HighlightWord(Callback onUpdate) {
  if (!_isFinished) ScaleTo(HighlightScale, onUpdate);
}

// Does not test _isFinished, so a row that finished while enlarged can still shrink back.
void NewWord::UnHighlightWord(Callback onUpdate) { ScaleTo(1, onUpdate); }

void NewWord::WrongFeedback() {
  for (NewLetterCell* cell : _letterCells) cell->WrongFeedback();
}

void NewWord::Submit(const GuessFeedback& feedback, Callback onFinishCallback, float speed) {
  if (feedback.empty()) {
    onFinishCallback();
    return;
  }
  const std::vector<NewWord*> rows = Siblings();
  const bool completeOnReveal =
      std::ranges::all_of(feedback, [](const auto& record) { return record.letterStatus == LetterStatus::Correct; });
  const float s = speed > 0 ? speed : 1;
  // Shared, because cells report after this method has returned. A position without a cell is
  // counted too, or the total would not reach zero. A stopped reveal does not report, and then the
  // row's callback does not come.
  auto remaining = std::make_shared<int>(static_cast<int>(feedback.size()));
  const Callback done{this, [remaining, onFinishCallback] {
                        if (--*remaining == 0) onFinishCallback();
                      }};
  for (const WordLetterValidationData& record : feedback) {
    NewLetterCell* cell = CellAt(record.index);
    if (!cell) {
      done();
      continue;
    }
    // At speed 2 the letter at index 4 waits 0.15 * 4 / 2 = 0.3 s, so the stagger shortens along
    // with the flip.
    cell->Submit(record, _wiring.revealStagger * static_cast<float>(record.index) / s, done,
                 IsNewDiscovery(record, rows), completeOnReveal, s);
  }
}

// The result includes this row; IsNewDiscovery leaves it out.
std::vector<NewWord*> NewWord::Siblings() const {
  Node* parent = GetNode().Parent();
  if (!parent) return {const_cast<NewWord*>(this)};
  std::vector<NewWord*> rows;
  for (Node* child : parent->Children()) {
    if (NewWord* row = child->Get<NewWord>()) rows.push_back(row);
  }
  return rows;
}

// A green letter is known if another row has it green at the same position; for other statuses,
// yellow or green anywhere is enough. So after a yellow A a green A is new, but after a green A a
// yellow A is not. Two equal yellow letters in one guess can both be new, since this row is
// skipped.
bool NewWord::IsNewDiscovery(const WordLetterValidationData& record, std::span<NewWord* const> rows) const {
  const auto knows = [&record](const NewWord& row) {
    if (record.letterStatus == LetterStatus::Correct) {
      const NewLetterCell* cell = row.CellAt(record.index);
      return cell && cell->Status() == LetterStatus::Correct && cell->Letter() == record.letter;
    }
    return std::ranges::any_of(row._letterCells, [&record](const NewLetterCell* cell) {
      return cell->Letter() == record.letter &&
             (cell->Status() == LetterStatus::OnWrongPlace || cell->Status() == LetterStatus::Correct);
    });
  };
  return std::ranges::none_of(rows, [&](const NewWord* row) { return row != this && knows(*row); });
}

bool NewWord::HasNewDiscovery(const GuessFeedback& letters) const {
  const std::vector<NewWord*> rows = Siblings();
  return std::ranges::any_of(letters, [&](const WordLetterValidationData& record) {
    // IsNewDiscovery alone would say yes to a grey letter that no other row has in yellow or
    // green, so the status is tested first.
    return record.letterStatus != LetterStatus::Wrong && record.letterStatus != LetterStatus::None &&
           IsNewDiscovery(record, rows);
  });
}

void NewWord::ShowCorrectWinFeedback() {
  for (int position = 0; position < static_cast<int>(_letterCells.size()); ++position) {
    CellAt(position)->ShowWinCorrectWordFeedback(position);
  }
}

void NewWord::ShowEmptyWinFeedback(float delayMultiplier, float direction) {
  // A multiplier of 2 gives 0.6 s, which the pulse, the badge and the reward share.
  const float delay = delayMultiplier * kEmptyWinStagger;
  for (int position = 0; position < static_cast<int>(_letterCells.size()); ++position) {
    CellAt(position)->ShowWinEmptyFeedback(direction, kEmptyWinStagger, delay);
  }
  ShowScoreText(delay);
  StartRoutine(GenerateReward(delay));
}

void NewWord::ShowScoreText(float delay) {
  // The front of the list is the last letter of the word, where the badge hangs.
  NewLetterCell* last = _letterCells.empty() ? nullptr : _letterCells.front();
  Node& holder = last ? last->UIBlock() : GetNode();
  Node& text = _wiring.scoreTextBlock(holder);
  // The row's own reading order, which a change of language while the board stands does not turn.
  const bool rightToLeft = !_wiring.horizontalLayout.IsReversed();
  // Just past the end of the word in reading order, as wide as the room to the side of the grid allows.
  const Vec2 edge = rightToLeft ? Anchor::kLeft : Anchor::kRight;
  text.SetAnchors(edge, edge).SetPivot(rightToLeft ? Anchor::kRight : Anchor::kLeft);
  // The pop is allowed a peak of 1.1, so a room of 220 gives a width of at most 200.
  text.SetWidth(std::min(text.Size().x, RoomPastTheEnd(holder, rightToLeft) / kBonusOvershoot));
  text.SetPosition({rightToLeft ? -kBonusGap : kBonusGap, 0}).SetScale(0);

  // Gone before the win view comes over the board, which it would show through while it fades in, and beside it.
  const float hideAt = std::max(kBonusShownUntil, delay + kBonusPopSeconds + kBonusLeastShown);
  // With a delay of 0.6 s the badge is full at 0.8 s, holds for 1.5 s and starts to shrink at 2.3
  // s. A delay of 2.4 s moves the shrink to 2.7 s, so the hold never falls below 0.1 s. The last
  // callback keeps a reference to the text node, which has to outlive the sequence.
  Tweens::Sequence(this)
      .AppendInterval(delay)
      .Append(Tweens::Scale(text).To(Vec2(1), kBonusPopSeconds).SetEase(Ease::OutBack))
      .AppendInterval(hideAt - delay - kBonusPopSeconds)
      .Append(Tweens::Scale(text).To(Vec2(0), kBonusPopSeconds).SetEase(Ease::InQuad))
      .AppendCallback({this, [&text] { text.SetActive(false); }});
}

float NewWord::RoomPastTheEnd(const Node& holder, bool rightToLeft) const {
  const Node* grid = GetNode().Parent();
  // Without a parent there is no side to measure to, and a holder of zero width would divide by
  // zero below.
  if (!grid || holder.Size().x <= 0) return 0;
  const auto cell = holder.WorldBounds();
  const auto room = grid->WorldBounds();
  const float scale = cell.Width() / holder.Size().x;
  const float free = rightToLeft ? cell.min.x - room.min.x : room.max.x - cell.max.x;
  // The world distance goes back to the holder's units before the margins come off: a cell 100
  // wide that measures 50 in the world has scale 0.5, so 60 free becomes 120, and less 8 and 12
  // leaves 100.
  return std::max(0.0f, free / scale - kBonusGap - kBonusInset);
}

Routine NewWord::GenerateReward(float delay) {
  co_await Delay(delay);
  Node& origin = _letterCells.empty() ? GetNode() : _letterCells.front()->UIBlock();
  addExtraResourceGameEvent->Raise({.type = ResourceType::Coin, .transform = origin});
  addExtraResourceGameEvent->Raise({.type = ResourceType::XP, .transform = origin});
}

void NewWord::SetHint(const HintData& hint) {
  if (NewLetterCell* cell = CellAt(hint.Index)) cell->SetHint(hint);
}

void NewWord::SetHint(const HintSaveData& hint) {
  if (NewLetterCell* cell = CellAt(hint.Index)) cell->SetHint(hint);
}

void NewWord::ActivateCellShadeForTutorial() {
  for (NewLetterCell* cell : _letterCells) cell->SetWhiteShade();
}

void NewWord::InactivateCellShadeForTutorial() {
  for (NewLetterCell* cell : _letterCells) cell->RemoveWhiteShade();
}

void NewWord::ClearInstantForTutorial() {
  for (NewLetterCell* cell : _letterCells) cell->MakeInstantEmpty();
  _word.clear();
  _currentIndex = 0;
  // Lets the row be highlighted again after SetFinished.
  _isFinished = false;
}

void NewWord::SetSize(Vec2 size) {
  _wiring.rect.SetSize(size);
  for (NewLetterCell* cell : _letterCells) cell->SetSize(size);
}

void NewWord::SetFinished() {
  _isFinished = true;
  for (NewLetterCell* cell : _letterCells) cell->SetFinished();
}

NewLetterCell* NewWord::GetLetterCell(int index) const {
  return index >= 0 && index < static_cast<int>(_letterCells.size()) ? _letterCells[index] : nullptr;
}

NewLetterCell* NewWord::CellAt(int letterIndex) const {
  // With five cells, letter 0 is list position 4 and letter 4 is 0; letter 5 gives -1 and letter
  // -1 gives 5, both null.
  return GetLetterCell(static_cast<int>(_letterCells.size()) - 1 - letterIndex);
}

bool NewWord::IsOccupied() const { return std::ranges::any_of(_letterCells, &NewLetterCell::IsOccupied); }

bool NewWord::IsFilled() const {
  // all_of is true for an empty list, so a row without cells is ruled out first.
  return !_letterCells.empty() &&
         std::ranges::all_of(_letterCells, [](const NewLetterCell* cell) { return cell->Letter() != 0; });
}

}  // namespace Brackenhold::Game::Board
