/*
 * Lets the player pick the word for a duel round, from offers in four tiers or by typing one, and
 * pays for what costs coins. Show opens a session and Load fetches the offers; Send and Refresh
 * spend coins, then hand over to SendAsync and RefreshAsync. Those tasks carry the session number
 * they began with and touch the screen only while it is current, but settle the coins even when
 * the picker has gone. _busy blocks a second request, and Render redraws everything from the
 * state. While a custom word is typed, its row moves to an overlay, timed by Tick.
 */
#include "duels/ui/views/duel_word_picker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "duels/core/duel_analytics.h"
#include "duels/core/duel_messages.h"
#include "duels/core/duel_session.h"
#include "duels/hub/duel_hub.h"
#include "duels/runtime/duel_runtime.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/duel_text.h"
#include "duels/ui/views/word_selector_button.h"
#include "duels/words/duel_word_sources.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/localization/localized_label.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/mask.h"
#include "engine/ui/picture.h"
#include "engine/ui/shape.h"
#include "engine/ui/text_field.h"
#include "ui/framework/buttons/press_feedback_relay.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Duels::Ui {

using Core::DuelCode;
using Core::DuelMatch;
using Core::DuelMatchResult;
using Core::DuelMoveKind;
using Core::DuelOffersResult;
using Core::DuelTier;
namespace DuelMessages = Core::DuelMessages;
namespace DuelPaidMoves = Core::DuelPaidMoves;

namespace {

constexpr std::string_view kForWhoeverJoins = "Duels/Picker/ForWhoeverJoins";
constexpr std::string_view kSendingTerm = "Duels/Hud/Sending";
constexpr std::string_view kWordSentTerm = "Duels/Msg/WordSent";
constexpr std::string_view kWordRefund = "duelWordRefund";
constexpr std::string_view kRefreshSource = "duelRefresh";
constexpr double kRefocusAfterRefusal = 0.1;
constexpr double kRefocusAfterOpening = 0.05;
/// Under the lifted row, the send button keeps this much more room than half of both heights.
constexpr float kSendBelowRow = 40;

PerRun<std::map<int, std::unique_ptr<WordPackDuelWordSource>>> dictionaries;
// Minus infinity lets the first wrong letter of a run show its toast, whatever the clock reads.
PerRun<double> wrongLetterToastAt{[] { return -std::numeric_limits<double>::infinity(); }};

double Now() { return Time::UnscaledElapsed(); }

bool IsBlank(char32_t c) {
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == U'\u0085' || c == U'\u00A0' || c == U'\u1680' ||
         (c >= U'\u2000' && c <= U'\u200A') || c == U'\u2028' || c == U'\u2029' || c == U'\u202F' || c == U'\u205F' ||
         c == U'\u3000';
}

bool HasOffers(const DuelOffersResult& result) { return result.Succeeded() && !result.Offers.All().empty(); }

void Toast(std::optional<std::string_view> term) {
  if (term) Core::DuelToast::Show(*term);
}

/// Every answer goes through the hub before anything else looks at it.
template <class Result>
Task<Result> Kept(Task<Result> answer) {
  co_return DuelHub::Keep(co_await answer);
}

DuelPaidMoves::Refund CoinsBack(int paid, std::string_view source, std::optional<Core::DuelOffers> offersBefore = {}) {
  return {.type = Game::ResourceType::Coin,
          .amount = paid,
          .source = std::string(source),
          .offersBefore = std::move(offersBefore)};
}

/// A payment answered with a code that keeps its move pending stays with that move; when there was none to keep it
/// with (the service never sent it), a payment that surely did not land is given back.
void KeepOrRefund(Core::IDuelService* service, const DuelMatch& match, DuelMoveKind move, int round,
                  const std::string& word, DuelTier tier, DuelCode code, const DuelPaidMoves::Refund& back) {
  // Once Keep accepts the move the coins stay with it and nothing is refunded. If it does not,
  // only Offline and NotReady return the coins; other codes do not prove that the payment failed
  // to land.
  if (DuelPaidMoves::Keep(service, match.Id, move, round, back.amount, word, tier, back)) return;
  if (code == DuelCode::Offline || code == DuelCode::NotReady) DuelFlow::RefundCoins(back.amount, back.source);
}

}  // namespace

// A missing result proves nothing and gives false. The two final codes count even without a match;
// otherwise the match itself decides, and picking is over unless it is live, on the player's turn
// and in the Pick phase.
bool DuelWordPickerContent::PickingIsOver(const DuelMatchResult* result) {
  if (!result) return false;
  if (result->Code == DuelCode::NotFound || result->Code == DuelCode::MatchEnded) return true;
  if (!result->Match) return false;
  const DuelMatch& match = *result->Match;
  return !(match.IsLive() && match.IsMyTurn && match.Phase == Core::DuelPhase::Pick);
}

// The caller passes 0 for paid when the payment was not kept, so the message for paid moves
// appears only while coins are still tied to the move.
std::string DuelWordPickerContent::NotSentTerm(const DuelMatchResult& result, int paid) {
  if (paid > 0 && result.Code == DuelCode::Offline) return std::string(DuelMessages::BoosterNotSent);
  return Core::DuelMoves::GuessRefusalTerm(&result);
}

// True guarantees that result->Match is set, which lets the caller read its id and version
// unchecked. A conflict whose newer match no longer waits for a pick is not retried.
bool DuelWordPickerContent::ShouldRetrySend(const DuelMatchResult* result) {
  if (!result || result->Code != DuelCode::VersionConflict || !result->Match) return false;
  const DuelMatch& match = *result->Match;
  return match.IsLive() && match.IsMyTurn && match.Phase == Core::DuelPhase::Pick;
}

// Returns the character to store, or 0 to refuse it. In left-to-right languages only A to Z pass,
// with lower case raised: U+0071 - U+0061 + U+0041 gives U+0051, so q becomes Q, while an accented
// letter gives 0.
char32_t DuelWordPickerContent::CustomCharacter(char32_t c, std::string_view language) {
  if (!Core::DuelLanguage::IsRtl(language)) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    return c >= U'A' && c <= U'Z' ? c : 0;
  }
  // Arabic kaf and yeh become their Persian forms before the lookup, so either keyboard's letter
  // enters the word as the same character.
  if (c == U'\u0643') c = U'\u06A9';
  if (c == U'\u064A') c = U'\u06CC';
  return PersianAlphabet.find(c) != std::u32string_view::npos ? c : 0;
}

char32_t DuelWordPickerContent::TypedCharacter(char32_t c, std::string_view language) {
  return TypedCharacter(c, language, Now());
}

char32_t DuelWordPickerContent::TypedCharacter(char32_t c, std::string_view language, double now) {
  const char32_t kept = CustomCharacter(c, language);
  // Control characters, blanks and zero-width joiners are refused without a toast, as they are not
  // letters the player got wrong.
  const bool silent = c < 0x20 || c == 0x7F || IsBlank(c) || c == U'\u200C' || c == U'\u200D';
  if (kept == 0 && !silent) {
    double& last = *wrongLetterToastAt;
    // Toasts keep a minimum gap. The second condition covers a clock that has gone back: with last
    // at 500 and now at 3, the first test alone would keep the toast away until the clock passed
    // 500 again.
    if (now - last >= WrongLetterToastGap || now < last) {
      Core::DuelToast::Show(DuelMessages::WrongLetter(language));
      last = now;
    }
  }
  return kept;
}

// Builds one dictionary for each word length on first use. The map owns them through pointers, so
// the returned reference stays valid when other lengths are added.
WordPackDuelWordSource& DuelWordPickerContent::DictionaryFor(int length) {
  std::unique_ptr<WordPackDuelWordSource>& source = (*dictionaries)[length];
  if (!source) source = std::make_unique<WordPackDuelWordSource>(length);
  return *source;
}

// Sessions.

void DuelWordPickerContent::Show(std::optional<DuelPickerRequest> request) {
  // Ends the previous session first, which also runs its OnDone if no word was sent.
  Dismiss();
  _request = std::move(request);
  _showing = true;
  ++_session;
  // Must precede the character limit and the rendering below, because WordLength and Language read
  // _match.
  _match = _request ? std::optional(_request->Match) : std::nullopt;
  _offers.reset();
  _tier = DuelTier::None;
  _busy = false;
  _sent = false;
  _wiring.customInput.SetTextSilently("");
  _wiring.customInput.SetCharacterLimit(WordLength());
  _wiring.customInput.SetFilter({this, &DuelWordPickerContent::OnCustomTyped});
  Render();
  PlayReveal();
  if (_match) Load(_session, *_match).Forget();
}

// Leaves the picker with no session: the overlay closes, the reveal ends in its final layout, and
// the raised session number makes answers still on their way stale.
void DuelWordPickerContent::Dismiss() {
  CloseCustomOverlay();
  _showing = false;
  ++_session;
  _reveal.Kill();
  RestoreLayout();
  // Copied out before the request is cleared and called last, so a callback that calls Show again
  // meets a finished cleanup. After a sent word it is skipped here, because Finish calls it.
  std::function<void()> onDone = _request && !_sent ? _request->OnDone : nullptr;
  _request.reset();
  _busy = false;
  if (onDone) onDone();
}

// If a listener of the close event already dismisses the picker, the second Dismiss finds no
// request and OnDone does not run twice.
void DuelWordPickerContent::Close() {
  _closeRequested.Raise();
  Dismiss();
}

// SendAsync passes a temporary copy of OnDone, so the function survives Dismiss clearing _request.
// Calling it last again lets it open a new session.
void DuelWordPickerContent::Finish(const std::function<void()>& onDone) {
  _closeRequested.Raise();
  Dismiss();
  if (onDone) onDone();
}

// The gate after every wait. Show and Dismiss both raise _session, so a task from an earlier
// showing fails the test even if the picker is visible again.
bool DuelWordPickerContent::IsCurrent(int session) const { return IsAlive() && _showing && _session == session; }

int DuelWordPickerContent::WordLength() const { return _match ? _match->WordLength : Core::DuelRules::WordLength; }

std::string DuelWordPickerContent::Language() const { return _match ? _match->Language : DuelHub::Language(); }

// Keeps the match that came with an answer, so the next request carries its version. An answer
// without a match leaves the old one in place.
void DuelWordPickerContent::TakeMatch(const DuelMatchResult& result) {
  if (result.Match) _match = result.Match->Clone();
}

// The offers.

Task<> DuelWordPickerContent::Load(int session, DuelMatch match) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service) co_return;
  _busy = true;
  _sendingWord = false;
  Render();
  try {
    DuelOffersResult result = co_await Kept(service->Offers(match.Id, match.Version));
    if (!IsCurrent(session)) co_return;
    // A conflict that brings the newer match gets one more try with its version; a second conflict
    // falls through to the refusal below.
    if (result.Code == DuelCode::VersionConflict && result.Match) {
      result = co_await Kept(service->Offers(result.Match->Id, result.Match->Version));
    }
    if (!IsCurrent(session)) co_return;
    _busy = false;
    TakeMatch(result);
    if (HasOffers(result)) {
      for (const DuelPaidMoves::Refund& back :
           DuelPaidMoves::TakeEarlierRunsUnrefreshed(match.Id, Core::DuelMoves::PickRound(match), result.Offers)) {
        DuelFlow::RefundCoins(back.amount, back.source);
      }
      _offers = result.Offers;
      Render();
      co_return;
    }
    Log::Info("[Duels] Word offers refused: {}", EnumName(result.Code));
    Toast(DuelMessages::For(result.Code));
    // Offline leaves the picker open without offers, so the loading sign stays. Other refusals
    // close it, and Dismiss then reports through OnDone.
    if (result.Code == DuelCode::Offline) {
      Render();
    } else {
      Close();
    }
  } catch (...) {
    Fail(std::current_exception(), 0, "duelOffers", session);
  }
}

// Drawing.

void DuelWordPickerContent::Render() {
  if (!IsAlive()) return;
  const Core::DuelPlayer* opponent = _match ? _match->OpponentPlayer() : nullptr;
  DuelText::SetAvatar(_wiring.opponentAvatar, opponent ? opponent->AvatarAsset : std::string());
  if (opponent) {
    _wiring.forParams.SetTerm("");
    _wiring.forParams.GetLabel().SetText(DuelText::OpponentName(&*_match, &_wiring.forParams.GetLabel()));
  } else {
    _wiring.forParams.SetTerm(kForWhoeverJoins, {{"name", "-"}});
  }
  if (_wiring.playingWith) _wiring.playingWith->SetActive(opponent != nullptr);

  // Loading shows both during a request and whenever there are no offers, so a failed load does
  // not leave empty rows looking ready.
  _wiring.loading.SetActive(_busy || !_offers);
  _wiring.loadingLabel.SetTerm(_busy && _sendingWord ? kSendingTerm : DuelMessages::Connecting);

  const Core::DuelPrices prices = _match ? _match->Prices : Core::DuelPrices{};
  const Core::DuelUnlocks unlocks = _match ? _match->Unlocks : Core::DuelUnlocks{};
  const int together = _match ? _match->RoundsTogether : 0;
  const bool ready = !_busy && _offers.has_value();
  // The first three tiers are drawn without a lock or a price; only VeryHard and the custom word
  // depend on the match's unlocks.
  ShowOffer(_wiring.easy, DuelTier::Easy, false, 0, std::nullopt);
  ShowOffer(_wiring.medium, DuelTier::Medium, false, 0, std::nullopt);
  ShowOffer(_wiring.hard, DuelTier::Hard, false, 0, std::nullopt);
  ShowOffer(_wiring.veryHard, DuelTier::VeryHard, !unlocks.VeryHard,
            Core::DuelRules::RoundsUntil(together, unlocks.VeryHardAfter), prices.VeryHard);
  if (_wiring.veryHardPrice) _wiring.veryHardPrice->SetText(std::to_string(prices.VeryHard));

  const std::string language = Language();
  _wiring.customSelector.Render(Core::DuelLanguage::Normalize(_wiring.customInput.Text(), language), WordLength(),
                                Core::DuelLanguage::IsRtl(language), _tier == DuelTier::Custom, ready, !unlocks.Custom,
                                Core::DuelRules::RoundsUntil(together, unlocks.CustomAfter), prices.Custom);
  _wiring.customInput.SetInteractable(ready && unlocks.Custom);
  if (_wiring.refreshPrice) _wiring.refreshPrice->SetText(std::to_string(prices.Refresh));
  _wiring.refreshButton.SetInteractable(ready);
  // Enabled by length alone; whether the text is a real word is checked only in Send.
  if (_wiring.customOverlaySend) _wiring.customOverlaySend->SetInteractable(ready && WordFor(DuelTier::Custom));
}

void DuelWordPickerContent::ShowOffer(WordSelectorButton& offer, DuelTier tier, bool locked, int rounds,
                                      std::optional<int> price) {
  const std::optional<std::string> word = _offers ? _offers->For(tier) : std::nullopt;
  offer.Render(word.value_or(""), WordLength(), Core::DuelLanguage::IsRtl(Language()), tier == _tier,
               !_busy && word && !word->empty(), locked, rounds, price);
}

// Gives a word only when it could be sent: an empty offer or a custom word of the wrong length
// yields nothing.
std::optional<std::string> DuelWordPickerContent::WordFor(DuelTier tier) const {
  if (tier == DuelTier::None) return std::nullopt;
  if (tier != DuelTier::Custom) {
    std::optional<std::string> word = _offers ? _offers->For(tier) : std::nullopt;
    return word && !word->empty() ? word : std::nullopt;
  }
  std::string typed = Core::DuelLanguage::Normalize(_wiring.customInput.Text(), Language());
  // Counts UTF-16 units rather than bytes. A Persian letter takes two bytes in UTF-8 but one unit
  // here, so a five-letter word counts as 5 and not 10.
  if (static_cast<int>(Text::ToUtf16(typed).size()) != WordLength()) return std::nullopt;
  return typed;
}

// Choosing and sending.

void DuelWordPickerContent::Select(DuelTier tier) {
  if (!_showing || _busy || !_offers) return;
  const Core::DuelUnlocks unlocks = _match ? _match->Unlocks : Core::DuelUnlocks{};
  // Choosing the custom row only marks it and schedules the overlay, since the word has yet to be
  // typed. Choosing an offered tier sends its word at once.
  if (tier == DuelTier::Custom) {
    if (!_match || !unlocks.Custom) return;
    _tier = DuelTier::Custom;
    // Each change of the text comes through here too, so the opening is scheduled only while the
    // overlay is closed.
    if (!CustomOverlayOpen()) _openOverlayAt = Now();
    WakeForWhatIsDue();
  } else {
    if (tier == DuelTier::VeryHard && (!_match || !unlocks.VeryHard)) return;
    _tier = tier;
    _wiring.customInput.Unfocus();
    CloseCustomOverlay();
    Send();
  }
  Render();
}

void DuelWordPickerContent::SelectCustomOffer() {
  Select(DuelTier::Custom);
  // Select may have refused because of a lock or a running request, so the field takes focus only
  // if the custom tier is really the chosen one.
  if (_tier == DuelTier::Custom && !_busy) _wiring.customInput.Focus();
}

void DuelWordPickerContent::Send() {
  const std::optional<std::string> word = WordFor(_tier);
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!_showing || _busy || !word || !_match || !service) return;
  // Only typed words are looked up; offered words come from the service.
  if (_tier == DuelTier::Custom && !DictionaryFor(WordLength()).IsWord(Language(), *word)) {
    Core::DuelToast::Show(DuelMessages::NotAWord);
    return;
  }
  const DuelTier tier = _tier;
  const DuelMatch match = *_match;
  const int price = Core::DuelRules::PriceOf(tier, &match.Prices);
  const int session = _session;
  // Set before the payment starts, so a second tap while the coins are being spent cannot pay
  // again.
  _busy = true;
  _sendingWord = false;
  Render();
  // A pending move with the same word and tier has been paid for already. It skips SpendCoins and
  // goes out again below with the amount that was kept: if 30 was paid then, paid is 30 now and no
  // new coins leave.
  if (!DuelPaidMoves::IsPending(service.get(), match.Id, DuelMoveKind::SetWord, *word, tier)) {
    const std::string source = tier == DuelTier::Custom ? "duelCustomWord" : "duelVeryHardWord";
    DuelFlow::SpendCoins(
        price, source,
        [picker = Handle<DuelWordPickerContent>(this), session, word = *word, tier, price, match](bool ok) {
          if (picker) {
            picker->Spent(ok, session, word, tier, price, match);
          } else if (ok) {
            DuelFlow::RefundCoins(price, std::string(kWordRefund));
          }
        });
    return;
  }
  _sendingWord = true;
  Render();
  const int paid = DuelPaidMoves::Take<int>(service.get(), match.Id, DuelMoveKind::SetWord, *word, tier);
  SendAsync(*word, tier, paid, session, match).Forget();
}

void DuelWordPickerContent::Spent(bool ok, int session, std::string word, DuelTier tier, int paid, DuelMatch match) {
  // The picker exists but has moved on to another session or closed, so the word is not sent and
  // coins already spent are returned.
  if (!IsCurrent(session)) {
    if (ok) DuelFlow::RefundCoins(paid, std::string(kWordRefund));
    return;
  }
  if (!ok) {
    _busy = false;
    Render();
    return;
  }
  _sendingWord = true;
  Render();
  SendAsync(std::move(word), tier, paid, session, std::move(match)).Forget();
}

// Ends in one of three ways: the answer leaves the move pending, the word is set, or it is
// refused. In each the coins are settled first, and only then does a check of the session decide
// whether the screen may change.
Task<> DuelWordPickerContent::SendAsync(std::string word, DuelTier tier, int paid, int session, DuelMatch match) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  const int round = Core::DuelMoves::PickRound(match);
  // Records the payment before the first wait, together with what to give back. Both the normal
  // path and the catch block close the record through Answered.
  const int outTicket = DuelPaidMoves::GoingOut(match.Id, DuelMoveKind::SetWord, round, CoinsBack(paid, kWordRefund));
  try {
    // Thrown inside the try block so that Fail returns the coins.
    if (!service) throw std::runtime_error("no duel service");
    DuelMatchResult result = co_await DuelRuntime::SendUntilAnswered<DuelMatchResult>(
        [service, id = match.Id, version = match.Version, word, tier] {
          return Kept(service->SetWord(id, version, word, tier));
        },
        [picker = Handle<DuelWordPickerContent>(this), session] { return picker && picker->IsCurrent(session); },
        nullptr, std::make_shared<Core::DuelMovePatience>(DuelHub::Clock));
    // One retry, with the id and version of the match that came with the conflict. A closed picker
    // does not retry.
    if (IsCurrent(session) && ShouldRetrySend(&result)) {
      result = co_await Kept(service->SetWord(result.Match->Id, result.Match->Version, word, tier));
    }
    DuelPaidMoves::Answered(outTicket);
    // Read after the last wait, so it describes the picker as it is when the answer gets handled.
    const bool current = IsCurrent(session);
    if (Core::DuelMoves::StaysPending(result.Code)) {
      KeepOrRefund(service.get(), match, DuelMoveKind::SetWord, round, word, tier, result.Code,
                   CoinsBack(paid, kWordRefund));
      if (!current) co_return;
      _busy = false;
      // KeepOrRefund may have kept the payment or returned it. Asking again prevents a message
      // about a held payment when nothing is held.
      const bool kept = DuelPaidMoves::IsPending(service.get(), match.Id, DuelMoveKind::SetWord, word, tier);
      Core::DuelToast::Show(NotSentTerm(result, kept ? paid : 0));
      TakeMatch(result);
      Render();
    } else if (result.Code == DuelCode::Ok) {
      Core::DuelAnalytics::WordPicked(&match, round, tier, paid);
      // The round now has its word, so the payments these two loops collect for it are returned,
      // even if the picker has closed.
      for (const int unlanded : DuelPaidMoves::Unlanded<int>(match.Id, DuelMoveKind::SetWord, round)) {
        DuelFlow::RefundCoins(unlanded, std::string(kWordRefund));
      }
      for (const DuelPaidMoves::Refund& unrefreshed :
           DuelPaidMoves::TakeRefreshesOfRoundSet(match.Id, round, tier, word)) {
        DuelFlow::RefundCoins(unrefreshed.amount, unrefreshed.source);
      }
      if (!current) co_return;
      _busy = false;
      Core::DuelToast::Show(kWordSentTerm);
      // Must be set before Finish, or Dismiss would run OnDone as well and the callback would fire
      // twice.
      _sent = true;
      Finish(_request ? _request->OnDone : nullptr);
    } else {
      DuelFlow::RefundCoins(paid, std::string(kWordRefund));
      if (!current) co_return;
      _busy = false;
      Toast(DuelMessages::For(result.Code));
      // Takes the newer match before the decisions below, so that a reload asks with its version.
      TakeMatch(result);
      if (PickingIsOver(&result)) {
        Close();
      } else if (result.Code == DuelCode::WordNotOffered) {
        // The offers on screen are out of date, so they are dropped and fetched again. A chosen
        // offer loses its mark, while the custom tier stays because its word does not come from
        // the offers.
        _offers.reset();
        if (_tier != DuelTier::Custom) _tier = DuelTier::None;
        Load(session, *_match).Forget();
      } else {
        Render();
      }
    }
  } catch (...) {
    DuelPaidMoves::Answered(outTicket);
    Fail(std::current_exception(), paid, kWordRefund, session);
  }
}

void DuelWordPickerContent::Refresh() {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!_showing || _busy || !_match || !service) return;
  const DuelMatch match = *_match;
  const int price = match.Prices.Refresh;
  const int session = _session;
  _busy = true;
  _sendingWord = false;
  Render();
  // Follows the same path as Send, but a refresh has no word or tier, so a pending refresh of this
  // match is enough to skip the payment.
  if (!DuelPaidMoves::IsPending(service.get(), match.Id, DuelMoveKind::Refresh)) {
    DuelFlow::SpendCoins(price, std::string(kRefreshSource),
                         [picker = Handle<DuelWordPickerContent>(this), session, price, match](bool ok) {
                           if (picker) {
                             picker->Refreshed(ok, session, price, match);
                           } else if (ok) {
                             DuelFlow::RefundCoins(price, std::string(kRefreshSource));
                           }
                         });
    return;
  }
  const int paid = DuelPaidMoves::Take<int>(service.get(), match.Id, DuelMoveKind::Refresh);
  RefreshAsync(paid, session, match).Forget();
}

void DuelWordPickerContent::Refreshed(bool ok, int session, int paid, DuelMatch match) {
  // As in Spent, coins for a session that is over go back and no request is sent.
  if (!IsCurrent(session)) {
    if (ok) DuelFlow::RefundCoins(paid, std::string(kRefreshSource));
    return;
  }
  if (!ok) {
    _busy = false;
    Render();
    return;
  }
  RefreshAsync(paid, session, std::move(match)).Forget();
}

Task<> DuelWordPickerContent::RefreshAsync(int paid, int session, DuelMatch match) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  const int round = Core::DuelMoves::PickRound(match);
  // Copies the offers before the first wait, so the refund record holds the ones that were there
  // when the refresh was paid for.
  const DuelPaidMoves::Refund back = CoinsBack(paid, kRefreshSource, _offers);
  const int outTicket = DuelPaidMoves::GoingOut(match.Id, DuelMoveKind::Refresh, round, back);
  try {
    if (!service) throw std::runtime_error("no duel service");
    DuelOffersResult result = co_await DuelRuntime::SendUntilAnswered<DuelOffersResult>(
        [service, id = match.Id, version = match.Version] { return Kept(service->RefreshOffers(id, version)); },
        [picker = Handle<DuelWordPickerContent>(this), session] { return picker && picker->IsCurrent(session); });
    if (Core::DuelMoves::ShouldRetryRefresh(&result) && IsCurrent(session)) {
      result = co_await Kept(service->RefreshOffers(result.Match->Id, result.Match->Version));
    }
    DuelPaidMoves::Answered(outTicket);
    const bool current = IsCurrent(session);
    if (Core::DuelMoves::StaysPending(result.Code)) {
      // The old offers stay on screen and can still be chosen while the paid refresh is pending.
      KeepOrRefund(service.get(), match, DuelMoveKind::Refresh, round, {}, DuelTier::None, result.Code, back);
      if (!current) co_return;
      _busy = false;
      Toast(DuelMessages::For(result.Code));
      Render();
      co_return;
    }
    // The payment counts only if words arrived: a successful answer with an empty list is refunded
    // like a refusal.
    const bool offers = HasOffers(result);
    if (offers) {
      Core::DuelAnalytics::OffersRefreshed(&match, paid);
    } else {
      DuelFlow::RefundCoins(paid, std::string(kRefreshSource));
    }
    if (!current) co_return;
    _busy = false;
    TakeMatch(result);
    if (offers) {
      _offers = result.Offers;
      // The word behind a chosen tier has changed, so the choice is cleared; a typed word is
      // unaffected.
      if (_tier != DuelTier::Custom) _tier = DuelTier::None;
      Render();
    } else {
      Toast(DuelMessages::For(result.Code));
      if (PickingIsOver(&result)) {
        Close();
      } else {
        Render();
      }
    }
  } catch (...) {
    DuelPaidMoves::Answered(outTicket);
    Fail(std::current_exception(), paid, kRefreshSource, session);
  }
}

// Returns the coins before the session check, so closing the picker does not cost the player the
// payment. Load passes 0 because it spends nothing.
void DuelWordPickerContent::Fail(const std::exception_ptr& error, int paid, std::string_view source, int session) {
  DuelFlow::RefundCoins(paid, std::string(source));
  if (!IsCurrent(session)) return;
  _busy = false;
  Log::Exception(error);
  Core::DuelToast::Show(DuelMessages::Failed);
  Render();
}

// The custom word.

void DuelWordPickerContent::OnCustomTyped(char32_t& c) {
  c = TypedCharacter(c, Language());
  if (c == 0) _refocusAt = Now() + kRefocusAfterRefusal;
  WakeForWhatIsDue();
}

void DuelWordPickerContent::SelectCustom(std::string /*text*/) { Select(DuelTier::Custom); }

void DuelWordPickerContent::OnCustomSubmitted(std::string /*text*/) { Send(); }

void DuelWordPickerContent::OnCustomFocused() { SelectCustom({}); }

void DuelWordPickerContent::Tick() {
  // Finishes a return of the row that was put off while the picker was being switched off.
  if (_restorePending) CloseCustomOverlay();
  // Strictly later than the moment of choice, so the row is not moved inside the input event that
  // chose it. The tier and the session are tested again because either may have changed since.
  if (_openOverlayAt >= 0 && Now() > _openOverlayAt) {
    _openOverlayAt = -1;
    if (_tier == DuelTier::Custom && _showing) OpenCustomOverlay();
  }
  if (_refocusAt >= 0 && Now() >= _refocusAt) {
    _refocusAt = -1;
    TextField& input = _wiring.customInput;
    // Focus returns only while the overlay is open and the field can take input, so a late timer
    // does not bring the keyboard back over the list.
    if (CustomOverlayOpen() && !input.IsFocused() && input.IsInteractable()) input.Focus();
  }
  WakeForWhatIsDue();
}

// Negative times mean that nothing is due. With _openOverlayAt at -1, _refocusAt at 12.1 and the
// clock at 12.0, the picker wakes in 0.1 seconds; with both at -1 no wake is asked for.
void DuelWordPickerContent::WakeForWhatIsDue() {
  double due = std::numeric_limits<double>::infinity();
  for (const double at : {_openOverlayAt, _refocusAt}) {
    if (at >= 0) due = std::min(due, at);
  }
  if (std::isfinite(due)) WakeIn(due - Now());
}

// Moves the custom row into the overlay and stores its parent, index, anchors, pivot, position and
// size for CloseCustomOverlay. The guard matters: a second opening would store the overlay's slot
// as the row's home.
void DuelWordPickerContent::OpenCustomOverlay() {
  Node& row = _wiring.customSelector.GetNode();
  if (CustomOverlayOpen() || !_showing || !EnsureCustomOverlay()) return;
  _rowParent = row.Parent();
  _rowSibling = row.SiblingIndex();
  _rowAnchorMin = row.AnchorMin();
  _rowAnchorMax = row.AnchorMax();
  _rowPivot = row.Pivot();
  _rowPosition = row.Position();
  _rowSize = row.Size();

  // Holds the row's place in the list with the same size and index, so the other rows do not shift
  // while it is away.
  Node& placeholder = _rowParent->AddChild("CustomRowPlaceholder").SetSize(_rowSize);
  placeholder.Add<LayoutHints>(LayoutHints::Wiring{.preferredWidth = _rowSize.x, .preferredHeight = _rowSize.y});
  placeholder.SetSiblingIndex(_rowSibling);
  _rowPlaceholder = &placeholder;

  Node& overlay = *_wiring.customOverlay;
  Node& slot = *_wiring.customOverlaySlot;
  overlay.SetActive(true);
  overlay.BringToFront();
  if (_overlayOwn) slot.SetWorldPosition(_wiring.easy.GetNode().WorldPosition());
  row.SetParent(slot);
  // The stored size is set again after the anchors, because they now refer to the slot instead of
  // the list.
  row.SetAnchors(Anchor::kCenter, Anchor::kCenter).SetPivot(Anchor::kCenter).SetPosition(Vec2(0)).SetSize(_rowSize);
  if (_overlayOwn && _wiring.customOverlaySend) {
    Node& send = _wiring.customOverlaySend->GetNode();
    send.SetWorldPosition(slot.WorldPosition());
    // Places the button by centres: for a row 100 high and a button 80 high it goes 50 + 40 + 40 =
    // 130 below the slot's centre, which leaves 40 clear between their edges.
    send.SetPosition(send.Position() - Vec2(0, _rowSize.y / 2 + send.Size().y / 2 + kSendBelowRow));
  }
  Log::Info("[Duels] Custom word: typing above the keyboard");
  _refocusAt = Now() + kRefocusAfterOpening;
  WakeForWhatIsDue();
}

// Uses the wired overlay if both it and its slot exist; otherwise it builds a dimmed one, once,
// and stores it in the wiring so that later calls take the first branch. False means that there is
// nothing to open.
bool DuelWordPickerContent::EnsureCustomOverlay() {
  if (_wiring.customOverlay && _wiring.customOverlaySlot) {
    WireCustomOverlayBackdrop();
    return true;
  }
  if (_overlayBuilt) return false;
  _overlayBuilt = true;
  Node& overlay = GetNode().AddChild("CustomWordOverlay").Stretch();
  overlay.Add<Shape>({.color = Brackenhold::Ui::Kit::Theme::kDeep.WithAlpha(0.65f)});
  overlay.Add<Button>();
  Node& slot = overlay.AddChild("Slot");
  slot.SetAnchors(Anchor::kCenter, Anchor::kCenter).SetSize(Vec2(0));
  overlay.SetActive(false);
  _wiring.customOverlay = &overlay;
  _wiring.customOverlaySlot = &slot;
  _overlayOwn = true;
  WireCustomOverlayBackdrop();
  return true;
}

void DuelWordPickerContent::WireCustomOverlayBackdrop() {
  // With a close button of its own, the overlay does not close on a tap on the backdrop.
  if (_wiring.customOverlayClose) return;
  Button& backdrop = _wiring.customOverlay->GetOrAdd<Button>();
  // Runs at every opening, so the handler is removed before it is added; otherwise one tap would
  // call DoneTyping several times.
  backdrop.onClick.Remove({this, &DuelWordPickerContent::DoneTyping});
  backdrop.onClick.Add({this, &DuelWordPickerContent::DoneTyping});
}

// Ends typing without giving up the word: the tier and the text stay, and Render shows them in the
// list.
void DuelWordPickerContent::DoneTyping() {
  Log::Info("[Duels] Custom word: overlay closed");
  _wiring.customInput.Unfocus();
  CloseCustomOverlay();
  Render();
}

void DuelWordPickerContent::CloseCustomOverlay() {
  // Cleared even when the overlay is closed, so that an opening still waiting for Tick is
  // cancelled too.
  _refocusAt = -1;
  _openOverlayAt = -1;
  if (!CustomOverlayOpen()) return;
  if (_disabling) {
    // Nothing moves while the picker is being switched off; the row goes back on its next active frame.
    _restorePending = true;
    return;
  }
  _restorePending = false;
  Log::Info("[Duels] Custom word: back in the list");
  Node& row = _wiring.customSelector.GetNode();
  // The parent comes first, as the index counts among its children, and the anchors come before
  // the position and size that are measured from them.
  row.SetParent(*_rowParent);
  row.SetSiblingIndex(_rowSibling);
  row.SetAnchors(_rowAnchorMin, _rowAnchorMax).SetPivot(_rowPivot).SetPosition(_rowPosition).SetSize(_rowSize);
  if (_rowPlaceholder) _rowPlaceholder->Destroy();
  _rowPlaceholder = nullptr;
  _rowParent = nullptr;
  if (_wiring.customOverlay) _wiring.customOverlay->SetActive(false);
}

// The reveal.

void DuelWordPickerContent::PlayReveal() {
  Node* root = _wiring.revealRoot;
  if (!_wiring.animateReveal || !root || _wiring.revealDuration <= 0) return;
  _reveal.Kill();
  // A reveal cut short has changed the offsets. Without restoring them first, the lines below
  // would store a half-open panel as the full one.
  RestoreLayout();
  // The offsets hold whatever layout comes later, so the reveal works from the first frame of a new panel.
  _originalOffsetMin = root->OffsetMin();
  _originalOffsetMax = root->OffsetMax();
  _revealMask = root->Get<Mask>();
  if (_revealMask) _revealMask->SetEnabled(true);
  _revealing = true;
  // Folds the panel before the first step of the tween, so it does not appear at full size for a
  // moment.
  ShowRevealed(0);
  _reveal = Tweens::Between(this, 0.0f, 1.0f, _wiring.revealDuration, [this](float shown) { ShowRevealed(shown); })
                .SetEase(Ease::OutCubic)
                .SetUnscaled()
                .OnComplete({this, &DuelWordPickerContent::RestoreLayout});
}

// Lowers the top edge by the hidden share of the height and keeps the bottom fixed. With a parent
// 1000 high, anchors 0 to 1 and offsets 20 and -30, the height is 950: at 0 the top offset is -980
// and nothing shows, at 0.5 it is -505, at 1 it is -30 again. The parent is measured at each step,
// so a layout that settles late is followed.
void DuelWordPickerContent::ShowRevealed(float shown) {
  Node& root = *_wiring.revealRoot;
  const Node* parent = root.Parent();
  const float span = parent ? parent->Size().y * (root.AnchorMax().y - root.AnchorMin().y) : 0;
  const float height = span + _originalOffsetMax.y - _originalOffsetMin.y;
  root.SetOffsets(_originalOffsetMin, {_originalOffsetMax.x, _originalOffsetMax.y - (1 - shown) * height});
}

// Does nothing unless a reveal is under way, so Dismiss can call it freely without writing offsets
// that were never stored.
void DuelWordPickerContent::RestoreLayout() {
  if (!_revealing || !_wiring.revealRoot) return;
  _revealing = false;
  _wiring.revealRoot->SetOffsets(_originalOffsetMin, _originalOffsetMax);
  if (_revealMask) _revealMask->SetEnabled(false);
}

// Wiring.

void DuelWordPickerContent::OnActivated() {
  if (_restorePending) CloseCustomOverlay();
  _wiring.easy.GetButton().onClick.Add({this, &DuelWordPickerContent::SelectEasy});
  _wiring.medium.GetButton().onClick.Add({this, &DuelWordPickerContent::SelectMedium});
  _wiring.hard.GetButton().onClick.Add({this, &DuelWordPickerContent::SelectHard});
  _wiring.veryHard.GetButton().onClick.Add({this, &DuelWordPickerContent::SelectVeryHard});
  _wiring.customSelector.GetButton().onClick.Add({this, &DuelWordPickerContent::SelectCustomOffer});
  _wiring.customInput.onFocused.Add({this, &DuelWordPickerContent::OnCustomFocused});
  _wiring.customInput.onValueChanged.Add({this, &DuelWordPickerContent::SelectCustom});
  _wiring.customInput.onSubmit.Add({this, &DuelWordPickerContent::OnCustomSubmitted});
  _wiring.refreshButton.onClick.Add({this, &DuelWordPickerContent::Refresh});
  if (_wiring.customOverlaySend) _wiring.customOverlaySend->onClick.Add({this, &DuelWordPickerContent::Send});
  if (_wiring.customOverlayClose) {
    _wiring.customOverlayClose->onClick.Add({this, &DuelWordPickerContent::DoneTyping});
  }
  if (_wiring.closeButton) _wiring.closeButton->onClick.Add({this, &DuelWordPickerContent::Close});
  Brackenhold::Ui::PressFeedbackRelay::Attach(_wiring.customInput.GetNode(),
                                              _wiring.customSelector.GetButton().GetNode());
}

void DuelWordPickerContent::OnDeactivated() {
  _wiring.easy.GetButton().onClick.RemoveAllOf(this);
  _wiring.medium.GetButton().onClick.RemoveAllOf(this);
  _wiring.hard.GetButton().onClick.RemoveAllOf(this);
  _wiring.veryHard.GetButton().onClick.RemoveAllOf(this);
  _wiring.customSelector.GetButton().onClick.RemoveAllOf(this);
  _wiring.customInput.onFocused.RemoveAllOf(this);
  _wiring.customInput.onValueChanged.RemoveAllOf(this);
  _wiring.customInput.onSubmit.RemoveAllOf(this);
  _wiring.refreshButton.onClick.RemoveAllOf(this);
  if (_wiring.customOverlaySend) _wiring.customOverlaySend->onClick.RemoveAllOf(this);
  if (_wiring.customOverlayClose) _wiring.customOverlayClose->onClick.RemoveAllOf(this);
  if (_wiring.closeButton) _wiring.closeButton->onClick.RemoveAllOf(this);
  // Dismiss closes the overlay, and this flag makes that put off moving the row until the picker
  // is active again. Deactivation also ends the session, so OnDone runs here if no word was sent.
  _disabling = true;
  Dismiss();
  _disabling = false;
}

}  // namespace Brackenhold::Duels::Ui
