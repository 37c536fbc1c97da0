/*
 * Replaces the rows at each level load and from then on finds the current row by asking the rows
 * themselves, so no index of the current guess is stored. Initialize drops the old rows at once
 * and Build makes the new ones at the end of the frame; input that arrives between the two finds
 * no row and is ignored. An accepted guess turns typing off, runs the row's reveal and comes back
 * through OnFinishCallback, which decides whether typing resumes. Each late tick compares the
 * content size and row count with the last ones used and resizes the rows when either has changed.
 */
#include "game/board/grid/new_words_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/ui/layout.h"
#include "foundation/feedback/sound_events.h"
#include "game/board/guess_events.h"
#include "game/language/language_events.h"
#include "game/language/persian_letter_replacer.h"
#include "game/words/word_letter_validator.h"
#include "meta/tutorial/hooks/tutorial_keep_clear.h"

namespace Brackenhold::Game::Board {
namespace {

bool ApproximatelyEqual(float a, float b) {
  // The tolerance grows with the larger value: near 100 it is 0.0001, so 100 and 100.00005 count
  // as equal. The tiny floor matters for two zeros, whose difference of 0 would not be less than a
  // tolerance of 0.
  const float tolerance =
      std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
  return std::abs(a - b) < tolerance;
}

}  // namespace

void NewWordsTable::OnCreated() {
  Listen(this, *loadLevelGameEvent, &NewWordsTable::Initialize);
  Listen(this, *onPlayerAddedCharacter, &NewWordsTable::OnPlayerAddedCharacter);
  Listen(this, *onPlayerRemovedCharacter, &NewWordsTable::OnPlayerRemovedCharacter);
  Listen(this, *onPlayerClearedWord, &NewWordsTable::OnPlayerClearedWord);
  Listen(this, *onPlayerSubmittedCorrectWord, &NewWordsTable::OnPlayerSubmittedCorrectWord);
  Listen(this, *onPlayerSubmittedInvalidWord, &NewWordsTable::OnPlayerSubmittedInvalidWord);
  Listen(this, *onRevealLetterHintUsed, [this](const HintData& hint) { ShowHint(hint); });
}

void NewWordsTable::OnActivated() {
  // The event belongs to the cell class and not to one cell, so this one subscription keeps
  // working when the rows are replaced. OnDeactivated has to take it off again.
  NewLetterCell::OnHintedLetterFail->Add({this, [this](const HintData& hint) { ShowHint(hint); }});
}

void NewWordsTable::OnDeactivated() { NewLetterCell::OnHintedLetterFail->RemoveAllOf(this); }

// Empty here means not filled, so a row with a few typed letters still counts. Null when each row
// holds a guess or when no rows are built.
NewWord* NewWordsTable::GetEmptyWord() const {
  const auto found = std::ranges::find_if(_words, [](const NewWord* row) { return !row->IsFilled(); });
  return found == _words.end() ? nullptr : *found;
}

int NewWordsTable::GetLastFilledWordIndex() const {
  for (int i = static_cast<int>(_words.size()) - 1; i >= 0; --i) {
    if (_words[i]->IsFilled()) return i;
  }
  return -1;
}

NewWord* NewWordsTable::GetLastFilledWord() const {
  const int index = GetLastFilledWordIndex();
  return index < 0 ? nullptr : _words[index];
}

// The check for rows keeps a grid that is still waiting for its build from reading as one with no
// guesses left.
bool NewWordsTable::IsOutOfGuesses() const { return !_words.empty() && !GetEmptyWord(); }

int NewWordsTable::UnfilledRowCount() const {
  return static_cast<int>(std::ranges::count_if(_words, [](const NewWord* row) { return !row->IsFilled(); }));
}

void NewWordsTable::ResetGuesses() {
  _guessesUsed = 0;
  ClearCurrentRow();
}

void NewWordsTable::Initialize(const LoadLevelDataModel& level) {
  onInputToggle->Raise(true);
  for (NewWord* row : _words) row->GetNode().Destroy();
  _words.clear();
  // Reading the flag also resets it, so it silences one load and the next one has its sound again.
  const bool quiet = std::exchange(BuildQuietly, false);
  // A second load in the same frame replaces the first one's build, so only one grid is made.
  StopRoutine(_building);
  _building = StartRoutine(Build(level, quiet));
  _isFinished = false;
}

// The level is taken by value because the routine pauses before reading it, when the event's
// argument may be gone. The copy also shares ownership of the save, which keeps the reference to
// it below valid.
Routine NewWordsTable::Build(LoadLevelDataModel level, bool quiet) {
  co_await EndOfFrame();
  _wordLength = level.WordLength;
  const LevelSaveDataModel& save = *level.SaveData;
  // A limit stored in the save wins over the level's own; kNoValue means that the save has none.
  const int rowCount = save.maxAttempts == LevelSaveDataModel::kNoValue ? level.MaxAttempts : save.maxAttempts;
  // Spacing and bottom edge both enter the cell size, so they are settled before the first row is
  // measured.
  _wiring.verticalLayout.SetSpacing(RowSpacing(save.hasExtraGuess));
  FitAboveKeyboard(_wiring.keyboardContent ? _wiring.keyboardContent() : nullptr);

  _isRightToLeft = languageVariable->Value().isRTL;
  Vec2 size{0};
  for (int i = 0; i < rowCount; ++i) {
    NewWord& row = _wiring.wordTemplate(_wiring.contentTransform);
    row.GetNode().SetName(fmt::format("Word_{}", i));
    // The gap between cells is read from a row, so the size can only be worked out once the first
    // row exists. The other rows reuse it.
    if (i == 0) size = CalculateSquareCellSize(_wordLength, rowCount, row.Spaceing());
    // Saved guesses fill the rows from the top. With two guesses and six rows, rows 0 and 1 get
    // one each and rows 2 to 5 get null.
    const GuessFeedback* guess = i < static_cast<int>(save.guesses.size()) ? &save.guesses[i] : nullptr;
    row.SetSize(size);
    row.Initilialize(_wordLength, guess, _isRightToLeft);
    _words.push_back(&row);
  }
  // Remembering the size and count used here keeps the next late tick from resizing the rows again
  // when nothing has changed.
  _lastContentSize = _wiring.contentTransform.Size();
  _lastRowCount = rowCount;
  if (!quiet) RequestSound(_wiring.generateTableAudio, 1, 1);
  // A board saved on its winning guess comes back won, its win to play again: no row is the one to type in, to grow
  // and take the hints bought for the word.
  if (!save.guesses.empty() && IsSolved(save.guesses.back())) {
    SetFinished();
    co_return;
  }
  for (const HintSaveData& hint : save.revealedLetters) ShowHint(hint);
  HighlightLater();
}

// The row is looked up when the delay ends, not when the call is scheduled, so a guess submitted
// in between moves the highlight to the row after it.
void NewWordsTable::HighlightLater() { CallLater(kHighlightDelay, {this, &NewWordsTable::HighlightWord}); }

// Goes to a row along with a highlight change, so that the column can be laid out again while that
// row takes more or less room.
Callback NewWordsTable::RelayoutEachStep() { return {this, &NewWordsTable::UpdateWordsContainerLayout}; }

void NewWordsTable::FitAboveKeyboard(Node* keyboard) {
  Node& content = _wiring.contentTransform;
  Node* parent = content.Parent();
  if (!parent) return;
  // The first call stores the bottom edge as it was laid out. Later calls start from that value
  // and not from the current one, so the grid comes back down when the keyboard goes away.
  if (!_authoredContentBottom) _authoredContentBottom = content.OffsetMin().y;
  float target = *_authoredContentBottom;
  if (keyboard && keyboard->IsActiveInHierarchy()) {
    const auto corners = keyboard->WorldCorners();
    const float top = std::max(parent->WorldToLocal(corners[1]).y, parent->WorldToLocal(corners[2]).y);
    const Rect area = parent->LocalRect();
    // Turns the keyboard's top into an offset from the lower anchor. With an area from -500 to
    // 500, an anchor at 0 and a keyboard top at -200, the result is -200 + 24 + 500 = 324. An
    // authored bottom of 300 then rises to 324, while one of 400 stays.
    const float needed = top + kKeyboardClearance - (area.min.y + area.Size().y * content.AnchorMin().y);
    target = std::max(target, needed);
  }
  const Vec2 min = content.OffsetMin();
  // This runs on each late tick, so an edge that is already in place is not written again.
  if (ApproximatelyEqual(target, min.y)) return;
  content.SetOffsets({min.x, target}, content.OffsetMax());
}

Vec2 NewWordsTable::CalculateSquareCellSize(int wordLength, int rowCount, float horizontalSpacing) {
  Node& content = _wiring.contentTransform;
  // The bottom edge may just have moved, so the layout is rebuilt before its size is read.
  Layout::RebuildNow(content);
  const Vec2 room = content.Size();
  const Insets padding = _wiring.verticalLayout.Padding();
  const float spacing = _wiring.verticalLayout.Spacing();
  const float n = static_cast<float>(std::max(1, wordLength));
  const float r = static_cast<float>(std::max(1, rowCount));
  // A highlighted row grows with its gaps, so the whole row has to fit after scaling. If the scale
  // were 1.1, a width of 660 without padding and five cells with gaps of 10 would give (600 - 40)
  // / 5 = 112.
  const float fromWidth =
      ((room.x - padding.left - padding.right) / NewWord::HighlightScale - (n - 1) * horizontalSpacing) / n;
  // One row at a time is counted as enlarged, so the rows take r - 1 plain heights and one scaled
  // height. With a scale of 1.1, six rows, a height of 990 and a spacing of 15, that is (990 - 75)
  // / 6.1 = 150. Next to a width result of 112, the width decides.
  const float fromHeight =
      (room.y - padding.top - padding.bottom - spacing * (r - 1)) / (r + NewWord::HighlightScale - 1);
  // Room smaller than the gaps and padding would give a negative size, so the cell stops at 0.
  const float cell = std::max(0.0f, std::min(fromWidth, fromHeight));
  return {(n - 1) * horizontalSpacing + cell * n, cell};
}

void NewWordsTable::RefreshLayout(Node* keyboard) {
  // Comes first because it can change the content size that is compared below.
  FitAboveKeyboard(keyboard);
  if (_words.empty() || _wordLength <= 0) return;
  const Vec2 size = _wiring.contentTransform.Size();
  const Vec2 change = size - _lastContentSize;
  const int rowCount = static_cast<int>(_words.size());
  // The squared length of the change is compared, so shifts under about 0.00001 units are ignored.
  // A new row count forces a resize even when the content kept its size.
  if (glm::dot(change, change) < 9.9999994e-11f && rowCount == _lastRowCount) return;
  const Vec2 rowSize = CalculateSquareCellSize(_wordLength, rowCount, _words.front()->Spaceing());
  for (NewWord* row : _words) row->SetSize(rowSize);
  _lastContentSize = _wiring.contentTransform.Size();
  _lastRowCount = rowCount;
  UpdateWordsContainerLayout();
}

void NewWordsTable::UpdateWordsContainerLayout() { Layout::RebuildNow(_wiring.contentTransform); }

void NewWordsTable::OnPlayerAddedCharacter(char16_t c) {
  if (NewWord* row = GetEmptyWord()) row->AddCharacter(c);
}

void NewWordsTable::OnPlayerRemovedCharacter(char16_t /*c*/) {
  if (NewWord* row = GetEmptyWord()) row->ClearLast();
}

void NewWordsTable::OnPlayerClearedWord() {
  NewWord* row = GetEmptyWord();
  if (!row) return;
  // The row remains the current one: it shows the refusal, loses its letters and then shows the
  // type indicator again.
  row->WrongFeedback();
  row->ClearAll();
  row->ShowTypeIndicator();
}

void NewWordsTable::OnPlayerSubmittedCorrectWord(const GuessFeedback& feedback) {
  // Typing stays off during the reveal; OnFinishCallback raises the toggle again with its
  // decision.
  onInputToggle->Raise(false);
  if (std::ranges::all_of(feedback, [](const auto& record) { return record.letterStatus == LetterStatus::Correct; })) {
    SetFinished();
  }
  // The row has to be fetched before Submit, because it counts as filled once its reveal starts
  // and the lookup would then return the next one.
  NewWord* row = GetEmptyWord();
  if (!row) return;
  const ComplimentData data = ComplimentData::FromGuess(feedback, row->HasNewDiscovery(feedback));
  // The compliment is copied into the callback, since the feedback reference may no longer be
  // valid when the reveal ends.
  row->Submit(feedback, {this, [this, data] { OnFinishCallback(data); }}, RevealSpeed);
  row->UnHighlightWord(RelayoutEachStep());
}

void NewWordsTable::OnFinishCallback(const ComplimentData& data) {
  HighlightLater();
  // Raised before goOn is worked out, so a change that a listener makes during the raise, such as
  // finishing the board, counts in the decision.
  onShowWordCompleted->Raise();
  const auto& revealed = WordLetterValidator::NewRevealedLetters();
  const auto greens = std::ranges::count(revealed, LetterStatus::Correct, &WordLetterValidationData::letterStatus);
  // Typing resumes only if the board is not finished, a row is left and fewer greens are revealed
  // than the word has letters. In a word of five, three greens go on and five do not.
  const bool goOn = !_isFinished && !IsOutOfGuesses() && greens < _wordLength;
  onInputToggle->Raise(goOn);
  onShowCompliment->Raise(data);
  if (goOn) GuessRevealCompleted.Raise(UnfilledRowCount());
}

void NewWordsTable::LateTick() {
  RefreshLayout();
  MarkCurrentRowReadable();
}

void NewWordsTable::MarkCurrentRowReadable() const {
  const NewWord* current = _isFinished ? nullptr : GetEmptyWord();
  // At most one row has its marker enabled, and none once the board is finished. The marker is
  // added to a row the first time it is needed.
  for (NewWord* row : _words) row->GetNode().GetOrAdd<Meta::Tutorial::TutorialKeepClear>().SetEnabled(row == current);
}

void NewWordsTable::HighlightWord() {
  NewWord* row = GetEmptyWord();
  if (!row) return;
  row->HighlightWord(RelayoutEachStep());
  if (!_isFinished) row->ShowTypeIndicator();
}

void NewWordsTable::SetFinished() {
  _isFinished = true;
  // A win on the first guess gets here before any row is filled, hence the null check.
  if (NewWord* last = GetLastFilledWord()) last->HideTypeIndicator();
  for (NewWord* row : _words) row->SetFinished();
}

void NewWordsTable::OnPlayerSubmittedInvalidWord(const WordLetterValidationData& record) {
  EffectPlayer& toast = _wiring.wrongFeedback;
  // Stopping and resetting first makes a second refusal play the toast from its beginning, even
  // while the first is still showing.
  toast.Stop();
  toast.Reset();
  toast.Play();
  LocalizedLabel& text = _wiring.toastTerm;
  text.GetNode().SetActive(true);
  // Any status other than Correct takes the orange text.
  const std::string term = record.letterStatus == LetterStatus::Correct ? "InGame/HardMode/Toast_GreenLetter"
                                                                        : "InGame/HardMode/Toast_OrangeLetter";
  text.SetTerm(term, {{"L", Text::ToUtf8(std::u16string(1, record.letter))},
                      {"N", PersianLetterReplacer::ChangeNumberToOrdinal(record.index + 1, Localization::Language())}});
  if (NewWord* row = GetEmptyWord()) row->WrongFeedback();
}

void NewWordsTable::ShowHint(const HintData& hint) {
  if (NewWord* row = GetEmptyWord()) row->SetHint(hint);
}

void NewWordsTable::ShowHint(const HintSaveData& hint) {
  if (NewWord* row = GetEmptyWord()) row->SetHint(hint);
}

void NewWordsTable::ShowWinFeedback() {
  const int solved = GetLastFilledWordIndex();
  if (solved < 0) return;
  _words[solved]->ShowCorrectWinFeedback();
  // Rows below the solved one get their own index as the first argument: solved at index 2 of six,
  // they receive 3, 4 and 5.
  for (int i = solved + 1; i < static_cast<int>(_words.size()); ++i) {
    _words[i]->ShowEmptyWinFeedback(static_cast<float>(i), -1);
  }
}

void NewWordsTable::ClearCurrentRow() {
  // Works on the last submitted guess and not on the row being typed.
  NewWord* row = GetLastFilledWord();
  if (!row) return;
  for (NewLetterCell* cell : row->LetterCells()) cell->Clear();
}

void NewWordsTable::ClearLastGuessesForTutorial(int count) {
  int cleared = 0;
  // Goes from the bottom up and does not count unfilled rows. With six rows, four filled and a
  // count of 2, it skips rows 5 and 4 and clears rows 3 and 2, so typing continues in row 2. A
  // count above the number of guesses clears them all.
  for (int i = static_cast<int>(_words.size()) - 1; i >= 0 && cleared < count; --i) {
    if (!_words[i]->IsFilled()) continue;
    _words[i]->ClearInstantForTutorial();
    ++cleared;
  }
  // Reset so that a board that had ended accepts guesses again and its current row is marked
  // readable.
  _isFinished = false;
  if (NewWord* row = GetEmptyWord()) {
    row->HighlightWord(RelayoutEachStep());
    row->ShowTypeIndicator();
  }
  onInputToggle->Raise(true);
}

void NewWordsTable::RebuildWordsForTest(int wordLength, bool hasExtraGuess) {
  _wordLength = wordLength;
  _wiring.verticalLayout.SetSpacing(RowSpacing(hasExtraGuess));
  if (_words.empty()) return;
  const Vec2 size = CalculateSquareCellSize(wordLength, static_cast<int>(_words.size()), _words.front()->Spaceing());
  for (NewWord* row : _words) {
    row->SetSize(size);
    // The null guess leaves each row without a saved result; the rows themselves are kept, so
    // their number does not change.
    row->Initilialize(wordLength, nullptr, _isRightToLeft);
  }
}

}  // namespace Brackenhold::Game::Board
