/*
 * Fills and runs what the duel summaries share. ShowSummary writes one request into the wired
 * parts and starts the search for the word's meaning; PrepareRound, PlayPresentation and
 * StopPresentation drive the animation for the views built on this class. Leaving goes through
 * Next or Hide, where one flag lets only the first of them act until the next ShowSummary. Parts
 * differ between screens, so optional pointers are tested before use. The popup layout at the end
 * keeps the dialog as tall as its visible rows.
 */
#include "duels/ui/views/duel_summary_view_base.h"

#include <algorithm>

#include "duels/core/duel_lobby.h"
#include "duels/core/duel_session.h"
#include "duels/runtime/duel_runtime.h"
#include "duels/ui/duel_card_round_strip.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/duel_screen_layout.h"
#include "duels/ui/duel_text.h"
#include "duels/ui/report/duel_report.h"
#include "duels/ui/views/duel_round_summary_presentation.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/picture.h"
#include "game/words/word_meanings.h"
#include "ui/framework/message_popup_ids.h"
#include "ui/framework/panel_signals.h"
#include "ui/popups/pivot_popup.h"

namespace Brackenhold::Duels::Ui {

using Core::DuelMatch;
using Core::DuelRound;

namespace {

// Kept as a function object so that BackPressedThisFrame can hand out a reference to it, through
// which the source of the back press can be replaced.
PerRun<std::function<bool()>> backPressed{[] { return std::function<bool()>(Input::BackPressedThisFrame); }};

const Core::DuelSeat* Seat(const DuelMatch& match, bool mine) { return mine ? match.Me() : match.Opponent(); }

// Without an opponent's seat the other of the two numbers is taken: 1 - 0 = 1 and 1 - 1 = 0. The
// card can then still be bound.
int OpponentSeat(const DuelMatch& match) {
  const Core::DuelSeat* seat = match.Opponent();
  return seat ? seat->Index : 1 - match.MySeat;
}

// One character of the Arabic block is enough, so a text that mixes scripts counts as Persian and
// is laid out from right to left.
bool HasPersianLetters(std::string_view text) {
  for (const char32_t c : Text::ToUtf32(text)) {
    if (c >= U'\u0600' && c <= U'\u06FF') return true;
  }
  return false;
}

}  // namespace

std::function<bool()>& DuelSummaryViewBase::BackPressedThisFrame() { return *backPressed; }

DuelSummaryViewBase::DuelSummaryViewBase(std::string_view panelId, const Parts& parts)
    : VexaPanel(panelId, parts.frame), _parts(parts) {}

void DuelSummaryViewBase::ShowSummary(const std::optional<DuelSummaryRequest>& request, std::string_view titleTerm,
                                      std::string_view nextTerm) {
  _request = request;
  _leaving = false;
  // Raised even when there is no match to show, so that a meaning still being looked up for the
  // former request is dropped on arrival.
  ++_bound;
  if (!request || !request->Match) return;
  const Parts& p = _parts;
  const DuelMatch& match = *request->Match;
  const std::optional<DuelRound>& round = request->Round;
  const bool finished = round && round->IsFinished();
  const Core::DuelPlayer* opponent = match.OpponentPlayer();

  if (p.title) {
    p.title->SetTerm(titleTerm, {{"name", DuelText::ParamName(opponent ? opponent->Name : "", &p.title->GetLabel())}});
  }
  if (p.word) {
    p.word->GetNode().SetActive(finished);
    // An unfinished round has its word hidden and its text emptied, so the answer isn't left in
    // the label.
    p.word->SetText(finished ? DuelText::Word(round->Word) : "");
  }
  BindMeaning(match, round);
  if (p.result) {
    p.result->GetNode().SetActive(finished);
    if (finished) {
      // A round solved with 4 guesses for 3 points gives value 4 and points 3; a round without a
      // score gives 0 points.
      p.result->SetTerm(round->Status == Core::DuelRoundStatus::Solved ? SolvedInTerm : NoWordTerm,
                        {{"value", static_cast<int>(round->Guesses.size())}, {"points", round->Score.value_or(0)}});
    }
  }
  if (p.myName) p.myName->SetText(DuelText::Name(DuelSelf::Name(match).value_or(""), p.myName));
  if (p.theirName) p.theirName->SetText(DuelText::OpponentName(&match, p.theirName));
  if (p.myOnlineDot) p.myOnlineDot->SetActive(true);
  if (p.theirOnlineDot) {
    p.theirOnlineDot->SetActive(!match.IsWaitingRoom() && match.IsLive() &&
                                match.OpponentPresence != Core::DuelPresence::Offline);
  }
  DuelText::SetAvatar(p.myAvatar, DuelSelf::AvatarAsset(match).value_or(""));
  DuelText::SetAvatar(p.theirAvatar, opponent ? opponent->AvatarAsset : "");
  const Core::DuelSeat* me = Seat(match, true);
  const Core::DuelSeat* them = Seat(match, false);
  if (p.myScore) p.myScore->SetText(std::to_string(me ? me->Score : 0));
  if (p.theirScore) p.theirScore->SetText(std::to_string(them ? them->Score : 0));
  const std::optional<int> leader = Core::DuelLobby::LeaderSeat(&match);
  // Without a leader both crowns are hidden; otherwise exactly one condition holds.
  if (p.myCrown) p.myCrown->SetActive(leader && *leader == match.MySeat);
  if (p.theirCrown) p.theirCrown->SetActive(leader && *leader != match.MySeat);
  if (p.guesses) p.guesses->SetParameters({{"me", me ? me->GuessTotal : 0}, {"them", them ? them->GuessTotal : 0}});
  if (p.nextLabel) p.nextLabel->SetTerm(nextTerm);
  if (p.shareButton) p.shareButton->GetNode().SetActive(finished);
  if (p.reportButton) p.reportButton->GetNode().SetActive(DuelReport::CanReport(&match));
  BindHold();
  // Last, because the calls above have changed texts and hidden or shown rows that the height
  // depends on.
  RefreshPopupLayout();
}

// Clears the former meaning and turns both ways to open it off first, so that they stay off if the
// round is unfinished, the word is empty or nothing is found.
void DuelSummaryViewBase::BindMeaning(const DuelMatch& match, const std::optional<DuelRound>& round) {
  _meaning.clear();
  if (_parts.wordButton) _parts.wordButton->SetInteractable(false);
  if (_parts.meaningButton) _parts.meaningButton->GetNode().SetActive(false);
  if (!round || !round->IsFinished() || round->Word.empty()) return;
  LoadMeaning(Core::DuelLanguage::ToGameName(match.Language), round->Word, _bound).Forget();
}

Task<> DuelSummaryViewBase::LoadMeaning(std::string language, std::string word, int bound) {
  const std::optional<Game::WordMeanings::Entry> entry =
      co_await Game::WordMeanings::Find(std::move(language), Text::ToUtf16(word));
  // Time has passed since the call: the panel may be inactive or show another round by now. If
  // bound was 5 and _bound is 6, the answer belongs to the former request and must not change the
  // word.
  if (!IsAlive() || !IsActiveAndEnabled() || bound != _bound || !entry) co_return;
  // The entry's spelling replaces the word even if it brings no meaning; the buttons wait for a
  // meaning that isn't empty.
  if (!entry->Spelling.empty() && _parts.word) _parts.word->SetText(DuelText::Word(entry->Spelling));
  _meaning = entry->Meaning;
  if (_parts.meaningButton && !_meaning.empty()) {
    if (_parts.wordButton) _parts.wordButton->SetInteractable(true);
    _parts.meaningButton->GetNode().SetActive(true);
  }
}

void DuelSummaryViewBase::ShowMeaning() {
  if (_meaning.empty() || !_parts.meaningButton) return;
  // While the animation takes taps, a tap on the word belongs to it and must not open the popup
  // too.
  if (_parts.presentation && _parts.presentation->TakesTheTap()) return;
  Brackenhold::Ui::PivotPopupData data{.messageString = _meaning,
                                       .isRightToLeftText = HasPersianLetters(_meaning),
                                       .targetTransform = &_parts.meaningButton->GetNode(),
                                       .targetAnchor = {0.5f, 0},
                                       .positionOffset = {0, -12},
                                       .pivot = {0.5f, 1}};
  Brackenhold::Ui::PanelSignals::ShowPopupMessage->Dispatch(
      {Brackenhold::Ui::MessagePopupIds::PIVOTPOPUP, std::move(data)});
}

// Both strips are bound, and the slot of the round is returned for the animation: the player's own
// if there is one, else the opponent's, or null.
DuelRoundIndicator* DuelSummaryViewBase::BindCards(const DuelMatch& match, const std::optional<DuelRound>& round) {
  DuelRoundIndicator* mine = BindCard(_parts.myBlock, match, match.MySeat, round);
  DuelRoundIndicator* theirs = BindCard(_parts.theirBlock, match, OpponentSeat(match), round);
  return mine ? mine : theirs;
}

DuelRoundIndicator* DuelSummaryViewBase::BindCard(Node* card, const DuelMatch& match, int seat,
                                                  const std::optional<DuelRound>& round) {
  // Inactive children are searched too, so a strip that is hidden for now still gets bound.
  DuelCardRoundStrip* strip = card ? card->GetInChildren<DuelCardRoundStrip>(Search::IncludeInactive) : nullptr;
  if (!strip) return nullptr;
  const Core::DuelSeat* player = match.SeatAt(seat);
  strip->BindPlayer(match, player);
  return strip->SlotFor(player, round ? &*round : nullptr);
}

void DuelSummaryViewBase::BindHold() {
  if (Node* hint = Frame().holdToDisappearText) {
    hint->SetActive(Frame().holdOverlayToDisappear && Core::DuelSession::Match().has_value());
  }
}

// Needs a match in the session to have a board to show, and yields to an animation that takes the
// tap. BindHold tests only the match, so its hint can be visible while a hold is still refused.
bool DuelSummaryViewBase::HoldShowsBoard(const DuelRoundSummaryPresentation* presentation) {
  return Core::DuelSession::Match().has_value() && (!presentation || !presentation->TakesTheTap());
}

void DuelSummaryViewBase::Disappear() {
  if (HoldShowsBoard(_parts.presentation)) VexaPanel::Disappear();
}

void DuelSummaryViewBase::RefreshPopupLayout() {
  if (_parts.popupLayout) _parts.popupLayout->RefreshLayout(true);
}

void DuelSummaryViewBase::StopPresentation() {
  if (_parts.presentation) _parts.presentation->Stop();
}

void DuelSummaryViewBase::PlayPresentation() {
  if (_parts.presentation) _parts.presentation->Play();
}

void DuelSummaryViewBase::PrepareRound(const DuelMatch& match, const std::optional<DuelRound>& round) {
  const bool solved = round && round->Status == Core::DuelRoundStatus::Solved;
  // An unsolved round counts as 0 points even if it carries a score, and a negative score is
  // raised to 0.
  const int points = solved ? std::max(0, round->Score.value_or(0)) : 0;
  DuelRoundIndicator* indicator = BindCards(match, round);
  if (!_parts.presentation) return;
  // Set before Prepare, and also when it is null, so the slot of an earlier round isn't kept.
  _parts.presentation->SetResultIndicator(indicator);
  if (!round) {
    _parts.presentation->Prepare(false, false, 0, 0);
    return;
  }
  const bool mine = round->GuesserSeat == match.MySeat;
  // The points go to whoever guessed. If the opponent solved it for 4, this is Prepare(true,
  // false, 0, 4); if the player did, Prepare(true, true, 4, 0).
  _parts.presentation->Prepare(round->IsFinished(), solved && mine, mine ? points : 0, mine ? 0 : points);
}

void DuelSummaryViewBase::ShowGuessTotals(const DuelMatch* match) const {
  const Core::DuelSeat* me = match ? Seat(*match, true) : nullptr;
  const Core::DuelSeat* them = match ? Seat(*match, false) : nullptr;
  if (_parts.myGuesses) _parts.myGuesses->SetText(std::to_string(me ? me->GuessTotal : 0));
  if (_parts.theirGuesses) _parts.theirGuesses->SetText(std::to_string(them ? them->GuessTotal : 0));
}

void DuelSummaryViewBase::ConfigureScoringHelp(int maxGuesses) {
  // Closed for each new use, so help opened for an earlier round doesn't stay open.
  if (_parts.scoringHelp) _parts.scoringHelp->SetActive(false);
  const int limit = std::max(maxGuesses, 1);
  if (_parts.scoringParams) _parts.scoringParams->SetParameters({{"limit", limit}, {"points", ScoringPoints(limit)}});
}

void DuelSummaryViewBase::ToggleScoringHelp() {
  if (!_parts.scoringHelp) return;
  _parts.scoringHelp->SetActive(!_parts.scoringHelp->IsActiveSelf());
  RefreshPopupLayout();
}

// Lists the score for solving with 1, 2 and so on up to the last guess. A limit of 3 gives three
// scores joined by " / "; a limit below 1 is treated as 1.
std::string DuelSummaryViewBase::ScoringPoints(int maxGuesses) {
  const int limit = std::max(maxGuesses, 1);
  std::string points;
  for (int guesses = 1; guesses <= limit; ++guesses) {
    if (!points.empty()) points += " / ";
    points += std::to_string(Core::DuelRules::Score(true, guesses, limit));
  }
  return points;
}

// Leaving.

void DuelSummaryViewBase::Next() {
  if (_leaving) return;
  // Set before the close, so that a Hide during it returns at once and OnBack doesn't run beside
  // OnNext.
  _leaving = true;
  RequestClose();
  if (_request && _request->OnNext) _request->OnNext();
}

// Leaving by way of back. A second call does nothing, and neither does a call after Next, so
// OnBack runs at most once per ShowSummary.
void DuelSummaryViewBase::Hide() {
  if (_leaving) return;
  _leaving = true;
  VexaPanel::Hide();
  if (_request && _request->OnBack) _request->OnBack();
}

void DuelSummaryViewBase::Tick() {
  VexaPanel::Tick();
  // The back press is read last, after the cheap reasons to ignore it: already leaving, covered by
  // another panel, or used up by someone else in this frame.
  if (_leaving || _covered || EscapeConsumedThisFrame() || !BackPressedThisFrame()()) return;
  // Consumed before hiding, so that another panel that checks for it doesn't close on the same
  // press.
  ConsumeEscape();
  Hide();
}

void DuelSummaryViewBase::Share() {
  if (!_request || !_request->Match || !_request->Round) return;
  const DuelMatch& match = *_request->Match;
  const bool rtl = Core::DuelLanguage::IsRtl(match.Language);
  std::vector<std::string> rows;
  for (const Core::DuelGuess& guess : _request->Round->Guesses)
    rows.push_back(Core::DuelPattern::ToEmoji(guess.Pattern, rtl));
  const Core::DuelSeat* me = Seat(match, true);
  const Core::DuelSeat* them = Seat(match, false);
  // The rows and scores are copied out of the request here, so a later ShowSummary can't change
  // what is being shared.
  ShareAsync(Text::Join(rows, "\n"), me ? me->Score : 0, them ? them->Score : 0).Forget();
}

Task<> DuelSummaryViewBase::ShareAsync(std::string rows, int mine, int theirs) {
  Button* button = _parts.shareButton;
  // The disabled button marks a share in progress, so a second call ends here.
  if (button && !button->IsInteractableSelf()) co_return;
  if (button) button->SetInteractable(false);
  try {
    co_await DuelFlow::ShareRound(std::move(rows), mine, theirs);
  } catch (...) {
    // The button is restored on failure as well, or it would stay disabled; the exception then
    // goes on to the task.
    if (IsAlive() && button) button->SetInteractable(true);
    throw;
  }
  if (IsAlive() && button) button->SetInteractable(true);
}

void DuelSummaryViewBase::Report() {
  if (_request && _request->Match) DuelReport::Start(&*_request->Match);
}

// The framework's hooks.

void DuelSummaryViewBase::OnActivated() {
  VexaPanel::OnActivated();
  BindHold();
  const Parts& p = _parts;
  if (p.nextButton) p.nextButton->onClick.Add({this, &DuelSummaryViewBase::Next});
  if (p.shareButton) p.shareButton->onClick.Add({this, &DuelSummaryViewBase::Share});
  if (p.reportButton) p.reportButton->onClick.Add({this, &DuelSummaryViewBase::Report});
  if (p.meaningButton) p.meaningButton->onClick.Add({this, &DuelSummaryViewBase::ShowMeaning});
  if (p.wordButton) p.wordButton->onClick.Add({this, &DuelSummaryViewBase::ShowMeaning});
  if (p.scoringButton) p.scoringButton->onClick.Add({this, &DuelSummaryViewBase::ToggleScoringHelp});
}

void DuelSummaryViewBase::OnDeactivated() {
  VexaPanel::OnDeactivated();
  // Mirrors OnActivated. A button that gets a handler there must be in this list too, or each new
  // activation would add one more.
  for (Button* button : {_parts.nextButton, _parts.shareButton, _parts.reportButton, _parts.meaningButton,
                         _parts.wordButton, _parts.scoringButton}) {
    if (button) button->onClick.RemoveAllOf(this);
  }
}

void DuelSummaryViewBase::OnPause() {
  VexaPanel::OnPause();
  _covered = true;
}

void DuelSummaryViewBase::OnResume() {
  VexaPanel::OnResume();
  _covered = false;
}

// Hidden by whatever way, the view counts as left: Next, Hide and the back press do nothing until
// ShowSummary clears the flag.
void DuelSummaryViewBase::OnPanelHide() { _leaving = true; }

// The popup's size.

void DuelSummaryPopupLayout::OnActivated() {
  // The direct children are collected once per activation, so a row added later isn't watched
  // until the next one.
  _rows.clear();
  if (_wiring.body) {
    for (Node* child : _wiring.body->Children()) _rows.push_back(child);
  }
  Localization::Changed().Add({this, &DuelSummaryPopupLayout::OnLanguageChanged});
  _dirty = true;
}

void DuelSummaryPopupLayout::OnDeactivated() { Localization::Changed().RemoveAllOf(this); }

void DuelSummaryPopupLayout::LateTick() {
  // Only equality matters: a change of any row's height or visibility, or of the body's width.
  std::uint32_t signature = _wiring.body ? static_cast<std::uint32_t>(std::hash<float>{}(_wiring.body->Size().x)) : 0;
  for (Node* row : _rows) {
    // Multiplying by 31 makes the order of the rows count, so two rows that swap heights also
    // change the sum. The height of the body is left out, as RefreshLayout sets it itself.
    signature = signature * 31U + static_cast<std::uint32_t>(std::hash<float>{}(Layout::PreferredHeight(*row))) +
                (row->IsActiveInHierarchy() ? 1U : 0U);
  }
  const auto packed = static_cast<std::int32_t>(signature);
  // The first pass after activation always goes through, whatever signature was left from before.
  if (!_dirty && packed == _signature) return;
  _signature = packed;
  RefreshLayout(true);
}

void DuelSummaryPopupLayout::RefreshLayout(bool fitToScreen) {
  Node* popup = _wiring.popup;
  Node* body = _wiring.body;
  if (!popup || !body) return;
  _dirty = false;
  // Rebuilt before measuring, so that the height isn't taken from the layout before the change.
  Layout::RebuildNow(*body);
  const float height = Layout::PreferredHeight(*body);
  // Rows of 700 with paddings of 30 and 50 make 780, above a minimum of 640. A separate body then
  // stands at y = -30 with a height of 700, while the popup gets 780.
  const float total = std::max(_wiring.minimumHeight, height + _wiring.topPadding + _wiring.bottomPadding);
  if (body != popup) {
    body->SetPosition({body->Position().x, -_wiring.topPadding});
    body->SetHeight(height);
  }
  popup->SetHeight(total);
  // The new height may move the rows, so they are placed again at once instead of showing the old
  // places.
  Layout::RebuildNow(*body);
  // The overhang counts above and below: a popup of 780 with an overhang of 40 asks for a
  // reference height of 860.
  if (fitToScreen && _wiring.screenLayout) _wiring.screenLayout->SetReferenceHeight(total + 2 * _wiring.titleOverhang);
}

}  // namespace Brackenhold::Duels::Ui
