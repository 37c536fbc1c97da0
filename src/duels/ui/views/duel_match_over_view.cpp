/*
 * Turns an ended duel into a result screen and starts its rematch. OnPanelShow derives one Outcome
 * from the request's match, and the title, layout, compliment and intro follow from it; a request
 * without a match goes through the same path as a null pointer and ends as Unknown. The static
 * rules work on the match they are given and touch no view state. PrepareIntro sets the intro up
 * during the show, and OnShowTransitionComplete plays it later. A rematch runs as a coroutine that
 * can outlast the show it began in, so shows and hides both raise _showVersion, and the coroutine
 * compares it before it changes the screen.
 */
#include "duels/ui/views/duel_match_over_view.h"

#include <cstdint>
#include <cstdlib>

#include "backend/core/tokens/jwt_utils.h"
#include "duels/core/duel_lobby.h"
#include "duels/core/duel_messages.h"
#include "duels/hub/duel_hub.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/duel_hearts.h"
#include "duels/ui/report/duel_report.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "ui/framework/lurbin_panel_ids.h"

namespace Brackenhold::Duels::Ui {

using Core::DuelCode;
using Core::DuelMatch;

namespace {

// Goes to both DuelHearts calls of a rematch, so that the start and the spending carry the same
// source. The route queued in OpenFollowUp uses its own word.
constexpr std::string_view kRematchSource = "duel_friend";

// The rematch's day runs from the server's end of the duel, so it is counted on the server's time.
PerRun<std::function<DateTime()>> utcNow{
    [] { return std::function<DateTime()>([] { return Pelm::Core::JwtUtils::ServerUtcNow(); }); }};

// The number and order of the terms in these arrays decide which one a match gets, so adding or
// moving a term changes the compliment of matches that were already shown.
const std::array<std::string_view, 2> kWinClose{"Duels/MatchOver/Compliment/WinClose1",
                                                "Duels/MatchOver/Compliment/WinClose2"};
const std::array<std::string_view, 2> kWinBig{"Duels/MatchOver/Compliment/WinBig1",
                                              "Duels/MatchOver/Compliment/WinBig2"};
const std::array<std::string_view, 1> kWinForfeit{"Duels/MatchOver/Compliment/WinForfeit"};
// An opponent whose turn ran out did not give up: the server ended the duel for them.
const std::array<std::string_view, 1> kWinTimedOut{"Duels/MatchOver/Compliment/WinTimedOut"};
const std::array<std::string_view, 2> kLoseClose{"Duels/MatchOver/Compliment/LoseClose1",
                                                 "Duels/MatchOver/Compliment/LoseClose2"};
const std::array<std::string_view, 2> kLoseBig{"Duels/MatchOver/Compliment/LoseBig1",
                                               "Duels/MatchOver/Compliment/LoseBig2"};
const std::array<std::string_view, 1> kDraw{"Duels/MatchOver/Compliment/Draw"};

// N comes from the array itself, so the index stays inside it, and a list of one term always gives
// that term.
template <std::size_t N>
std::string Pick(const std::array<std::string_view, N>& terms, const std::string& id) {
  return std::string(terms[DuelMatchOverView::StableIndex(id, static_cast<int>(N))]);
}

}  // namespace

std::function<DateTime()>& DuelMatchOverView::UtcNow() { return *utcNow; }

// The next button's first colour is kept here because ShowMainAction paints over it with leadColor
// and needs it again once a rematch is offered.
DuelMatchOverView::DuelMatchOverView(const Wiring& wiring)
    : DuelSummaryViewBase(Brackenhold::Ui::LurbinPanelIds::DUELMATCHOVERVIEW, wiring.parts),
      _wiring(wiring),
      _nextColor(wiring.nextFace ? wiring.nextFace->GetColor() : Color{}) {}

// The rules.

DuelMatchOverView::Outcome DuelMatchOverView::OutcomeFor(const DuelMatch* match) {
  // A match that is still live or has no result yet counts as Unknown, just like a missing one, so
  // no side is declared the winner early.
  if (!match || match->IsLive() || !match->HasResult) return Outcome::Unknown;
  const std::optional<int> leader = Core::DuelLobby::LeaderSeat(match);
  // An ended match without a leading seat is a draw; this has to be settled before the seat is
  // compared with the player's own.
  if (!leader) return Outcome::Draw;
  return *leader == match->MySeat ? Outcome::Win : Outcome::Lose;
}

std::string_view DuelMatchOverView::TitleFor(Outcome outcome) {
  switch (outcome) {
    case Outcome::Win: return WonTerm;
    case Outcome::Lose: return LostTerm;
    case Outcome::Draw: return DrawTerm;
    case Outcome::Unknown: break;
  }
  return MatchOverTerm;
}

// Gives a localization term, not the finished text; PrepareIntro checks that it has a translation
// before showing it.
std::optional<std::string> DuelMatchOverView::ComplimentFor(Outcome outcome, const DuelMatch* match) {
  if (!match) return std::nullopt;
  const Core::DuelSeat* me = match->Me();
  const Core::DuelSeat* them = match->Opponent();
  // A missing seat counts as a score of 0, so the margin can be worked out for an incomplete match
  // too.
  const int margin = std::abs((me ? me->Score : 0) - (them ? them->Score : 0));
  // The yardstick for a close duel is the score of a single round with the arguments true and 1.
  // The inner max keeps the guess limit at 1 or more, even if the match carries 0.
  const int top = Core::DuelRules::Score(true, 1, std::max(match->MaxGuesses, 1));
  // The limit itself still counts as close: if top were 6, a margin of 6 would be close and 7 big.
  const bool close = margin <= top;
  switch (outcome) {
    case Outcome::Win:
      // An opponent who left is handled before the margin, so the scores play no part in this
      // compliment.
      if (match->TheyLeft()) return match->TimedOut() ? Pick(kWinTimedOut, match->Id) : Pick(kWinForfeit, match->Id);
      return close ? Pick(kWinClose, match->Id) : Pick(kWinBig, match->Id);
    case Outcome::Lose: return close ? Pick(kLoseClose, match->Id) : Pick(kLoseBig, match->Id);
    case Outcome::Draw: return Pick(kDraw, match->Id);
    case Outcome::Unknown: break;
  }
  return std::nullopt;
}

int DuelMatchOverView::StableIndex(std::string_view key, int count) {
  // A count below 1 would otherwise lead to a division by zero in the modulo.
  if (count < 1) return 0;
  // The arithmetic is unsigned 32-bit, where overflow wraps by definition, so a key gives the same
  // index on every platform and in every run. For the key "a" and a count of 2, the odd start
  // value xor 97 is even, the odd multiplier keeps it even, and the index is 0.
  std::uint32_t hash = 2166136261U;
  for (const char16_t unit : Text::ToUtf16(key)) {
    hash ^= unit;
    hash *= 16777619U;
  }
  // The remainder is taken while the hash is still unsigned. Cast to int first, a large hash could
  // turn negative and give an index below 0.
  return static_cast<int>(hash % static_cast<std::uint32_t>(count));
}

std::optional<std::string_view> DuelMatchOverView::NoteFor(const DuelMatch* match) {
  if (!match) return std::nullopt;
  // The opponent's side is asked first, so their note wins if both sides count as having left.
  if (match->TheyLeft()) return match->TimedOut() ? TheyTimedOutTerm : TheyLeftTerm;
  if (match->ILeft()) return match->TimedOut() ? YouTimedOutTerm : YouLeftTerm;
  return std::nullopt;
}

// The service is part of the condition because RematchAsync returns at once without one, and the
// button would then do nothing.
bool DuelMatchOverView::CanRematch(const DuelMatch* match, DateTime now) {
  return match && match->CanRematchAt(now) && DuelHub::Service() != nullptr;
}

std::optional<Pelm::Socialization::Logic::FriendProfile> DuelMatchOverView::FriendTargetOf(const DuelMatch* match) {
  return DuelReport::FriendTargetOf(match);
}

std::optional<DuelMatch> DuelMatchOverView::FollowUpOf(const DuelMatch& match) {
  for (DuelMatch& candidate : DuelHub::AllMatches()) {
    // An empty Id must not match, or a live duel whose Follows is also empty would pass for a
    // rematch.
    if (candidate.IsLive() && !match.Id.empty() && candidate.Follows == match.Id) return std::move(candidate);
  }
  return std::nullopt;
}

// Showing.

void DuelMatchOverView::OnPanelShow(const Brackenhold::Ui::PanelData& data) {
  ++_showVersion;
  const auto* found = data.As<DuelSummaryRequest>();
  // The request is copied, and the match pointer below points into that copy. It is valid only
  // until this method returns, so nothing called from here may keep it.
  const std::optional<DuelSummaryRequest> request = found ? std::optional(*found) : std::nullopt;
  const DuelMatch* match = request && request->Match ? &*request->Match : nullptr;
  const Outcome outcome = OutcomeFor(match);
  ApplyOutcomeLayout(outcome);
  ShowSummary(request, TitleFor(outcome), BackTerm);
  HideRoundDetails();
  ShowGuessTotals(match);
  ConfigureScoringHelp(match ? match->MaxGuesses : Core::DuelRules::MaxGuesses);
  ShowV1(match);
  RefreshPopupLayout();
  PrepareIntro(match, outcome);
}

void DuelMatchOverView::ApplyOutcomeLayout(Outcome outcome) {
  // Unknown matches none of the three contents, so they are all hidden along with the row around
  // the outcome.
  if (_wiring.winContent) _wiring.winContent->SetActive(outcome == Outcome::Win);
  if (_wiring.loseContent) _wiring.loseContent->SetActive(outcome == Outcome::Lose);
  if (_wiring.drawContent) _wiring.drawContent->SetActive(outcome == Outcome::Draw);
  if (_wiring.outcomeRow) _wiring.outcomeRow->SetActive(outcome != Outcome::Unknown);
}

void DuelMatchOverView::HideRoundDetails() {
  const Parts& parts = Common();
  if (_wiring.wordRow) _wiring.wordRow->SetActive(false);
  if (parts.word) parts.word->GetNode().SetActive(false);
  if (parts.meaningButton) parts.meaningButton->GetNode().SetActive(false);
  if (parts.result) parts.result->GetNode().SetActive(false);
  if (parts.guesses) parts.guesses->GetNode().SetActive(false);
}

void DuelMatchOverView::ShowV1(const DuelMatch* match) {
  const std::optional<std::string_view> note = NoteFor(match);
  if (LocalizedLabel* label = _wiring.forfeitNote) {
    label->GetNode().SetActive(note.has_value());
    if (note) label->SetTerm(*note);
  }
  if (_wiring.recordLabel) _wiring.recordLabel->SetActive(false);
  if (_wiring.rewardLabel) _wiring.rewardLabel->SetActive(false);
  if (_wiring.rematchLabel) _wiring.rematchLabel->SetTerm(RematchTerm);
  if (Button* rematch = _wiring.rematchButton) {
    // Visibility depends on the match and the clock, while the button's lock depends on
    // _rematching, so a request still running from an earlier show keeps it locked.
    rematch->GetNode().SetActive(CanRematch(match, UtcNow()()));
    rematch->SetInteractable(!_rematching);
  }
  // Has to come after the rematch button is shown or hidden, since it reads that state to choose
  // the colour.
  ShowMainAction();
  if (Social::Friends::PublicProfileFriendButton* addFriend = _wiring.addFriend) {
    if (const std::optional<Pelm::Socialization::Logic::FriendProfile> target = FriendTargetOf(match)) {
      addFriend->Bind(*target);
    } else {
      // Without a target the button must let go of the opponent bound by an earlier show.
      addFriend->Unbind();
    }
  }
}

void DuelMatchOverView::ShowMainAction() {
  if (!_wiring.nextFace) return;
  const bool rematchShown = _wiring.rematchButton && _wiring.rematchButton->GetNode().IsActiveSelf();
  _wiring.nextFace->SetColor(rematchShown ? _nextColor : _wiring.leadColor);
}

void DuelMatchOverView::PrepareIntro(const DuelMatch* match, Outcome outcome) {
  if (!_wiring.intro) return;
  if (match) BindCards(*match, std::nullopt);
  std::optional<std::string> term = ComplimentFor(outcome, match);
  if (term) {
    // A term with no translation, or an empty one, is dropped, which hides the compliment instead
    // of leaving a bare key or a blank label.
    const std::optional<std::string> text = Localization::TryTranslate(*term);
    if (!text || text->empty()) term.reset();
  }
  if (LocalizedLabel* compliment = _wiring.compliment) {
    compliment->GetNode().SetActive(term.has_value());
    if (term) compliment->SetTerm(*term);
  }
  _wiring.intro->Prepare(outcome, HeroFor(outcome));
}

Node* DuelMatchOverView::HeroFor(Outcome outcome) const {
  switch (outcome) {
    case Outcome::Win: return _wiring.winContent;
    case Outcome::Lose: return _wiring.loseContent;
    case Outcome::Draw: return _wiring.drawContent;
    case Outcome::Unknown: break;
  }
  return nullptr;
}

// The rematch.

void DuelMatchOverView::Rematch() {
  const std::optional<DuelSummaryRequest>& request = Request();
  // A second press while a rematch is running ends here.
  if (!request || !request->Match || _rematching) return;
  RematchAsync(*request->Match).Forget();
}

// The match is taken by value because the coroutine needs its own copy across the awaits; the
// view's request may be replaced by another show meanwhile.
Task<> DuelMatchOverView::RematchAsync(DuelMatch match) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service) co_return;
  const int version = _showVersion;
  _rematching = true;
  if (_wiring.rematchButton) _wiring.rematchButton->SetInteractable(false);
  bool began = false;
  // Both ways out run this. The start is ended only if TryBeginStart granted it, which `began`
  // records, so a follow-up that was merely opened ends nothing.
  const auto release = [this, &began] {
    if (began) DuelHearts::EndStart();
    _rematching = false;
    if (IsAlive() && _wiring.rematchButton) _wiring.rematchButton->SetInteractable(true);
  };
  try {
    // The opponent may have asked first. Known matches are searched, then once more after a lobby
    // refresh, and only when both searches fail is a new rematch requested.
    std::optional<DuelMatch> next = FollowUpOf(match);
    if (!next) {
      co_await DuelHub::RefreshLobby();
      next = FollowUpOf(match);
    }
    if (next) {
      if (StillShowing(version)) OpenFollowUp(*next);
    } else if (StillShowing(version) && DuelHearts::TryBeginStart(kRematchSource)) {
      began = true;
      const Core::DuelMatchResult result = DuelHub::Keep(co_await service->Rematch(match.Id));
      // Comes before the check of the view, so a match that was created is accounted for even if
      // the player has closed the panel.
      DuelHearts::SpendIfCreated(result, kRematchSource);
      if (StillShowing(version)) {
        // A match that already exists is opened like a new one. Either code without a match falls
        // through to the message lookup below.
        if ((result.Code == DuelCode::Created || result.Code == DuelCode::MatchExists) && result.Match) {
          OpenFollowUp(*result.Match);
        } else if (result.Code == DuelCode::NotFriends) {
          // The offer is withdrawn for this show, and the next button then has to take over as the
          // main action.
          if (_wiring.rematchButton) _wiring.rematchButton->GetNode().SetActive(false);
          ShowMainAction();
          Core::DuelToast::Show(Core::DuelMessages::RematchGone);
        } else if (const auto term = Core::DuelMessages::For(result.Code)) {
          Core::DuelToast::Show(*term);
        }
      }
    }
  } catch (...) {
    // The failure is passed on, but the button and the start must be released first.
    release();
    throw;
  }
  release();
}

void DuelMatchOverView::OpenFollowUp(const DuelMatch& next) {
  if (Scenes::Active().name != DuelFlow::GameScene) {
    Hide();
    DuelFlow::OpenMatch(&next);
    return;
  }
  // In the game scene the match is not opened directly: its id and version are queued as a route
  // before the panel hides.
  DuelHub::QueueRoute({.Kind = DuelRouteKind::Match, .MatchId = next.Id, .Version = next.Version, .Source = "rematch"});
  Hide();
}

// With version 1 saved at the press, a hide makes it 2 and a new show 3, so the late answer finds
// 1 against 3 and leaves the new show alone.
bool DuelMatchOverView::StillShowing(int showVersion) const {
  return IsAlive() && IsActiveAndEnabled() && _showVersion == showVersion;
}

// The framework's hooks.

void DuelMatchOverView::StopIntro() {
  if (_wiring.intro) _wiring.intro->Stop();
}

void DuelMatchOverView::OnActivated() {
  DuelSummaryViewBase::OnActivated();
  if (_wiring.rematchButton) _wiring.rematchButton->onClick.Add({this, &DuelMatchOverView::Rematch});
}

void DuelMatchOverView::OnDeactivated() {
  StopIntro();
  // Pairs with the Add in OnActivated; without it, a second activation would leave two handlers on
  // the button.
  if (_wiring.rematchButton) _wiring.rematchButton->onClick.RemoveAllOf(this);
  if (_wiring.addFriend) _wiring.addFriend->Unbind();
  DuelSummaryViewBase::OnDeactivated();
}

void DuelMatchOverView::OnShowTransitionComplete() {
  DuelSummaryViewBase::OnShowTransitionComplete();
  if (_wiring.intro) _wiring.intro->Play();
}

void DuelMatchOverView::OnPanelHide() {
  // Makes a rematch still waiting for its answer see that its show is over.
  ++_showVersion;
  StopIntro();
  DuelSummaryViewBase::OnPanelHide();
}

void DuelMatchOverView::OnPause() {
  // A pause stops the intro but leaves _showVersion as it is, so it does not by itself cancel a
  // running rematch.
  StopIntro();
  DuelSummaryViewBase::OnPause();
}

}  // namespace Brackenhold::Duels::Ui
