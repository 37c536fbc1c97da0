/*
 * Settles duel entry fees by comparing the fee status each match carries with lists of match ids
 * kept in Prefs. Hub changes, start attempts and newly created matches all lead to Settle, which
 * charges, refunds, reports or drops marks according to that status. Because Settle runs again and
 * again over the same matches, the stored marks are what keep a fee from being charged or refunded
 * twice. A start passes TryBeginStart, which only checks for hearts; the debit waits until
 * SpendIfCreated or a later hub change settles the created match.
 */
#include "duels/ui/duel_hearts.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

#include "duels/core/duel_analytics.h"
#include "duels/core/duel_messages.h"
#include "duels/hub/duel_hub.h"
#include "duels/ui/duel_ui_config.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "game/resources/resource_shortage.h"

namespace Brackenhold::Duels::Ui::DuelHearts {
namespace {

using Core::DuelFeeStatus;
using Core::DuelMatch;

struct State {
  std::optional<bool> canStartOverride;
  std::function<void(std::string_view)> spent;
  std::function<void(std::string_view)> refunded;
  std::function<double()> clock = &Time::RealtimeSinceStartup;
  // When each match id was last reported to the service, on the state's clock; paid and settled
  // reports share the one entry.
  std::map<std::string, double> confirmedAt;
  // End of the start window. Minus infinity means no start is running, whatever the clock reads.
  double startingUntil = -std::numeric_limits<double>::infinity();
  bool hooked = false;
};

PerRun<State> state;

// Settle relies on this before it reads the fee, so a match with no fee, another kind of fee or an
// amount of zero is left alone.
bool HeartFee(const DuelMatch& match) { return match.Fee && match.Fee->IsHeart() && match.Fee->Amount > 0; }

// Never asks for less than one heart: 0 becomes 1, 3 stays 3.
int Asked(int amount) { return amount < 2 ? 1 : amount; }

void Write(std::string_view key, const std::vector<std::string>& ids) { Prefs::SetString(key, Text::Join(ids, ",")); }

/// A fee that is due: taken now when the hearts are there, else it stays owed.
void SettleDue(const DuelMatch& match, Core::IDuelService* service) {
  const std::string& id = match.Id;
  // Already taken here but still reported as due, so the service is only reminded, at the
  // throttled pace.
  if (PaidHere(id)) {
    ConfirmPaid(service, id, false);
    return;
  }
  // Asked quietly because this also runs on hub changes, when the player has not tried to start
  // anything. On a no, nothing is marked, so the next Settle tries again.
  if (!CanStart(match.Fee->Amount, true)) return;
  // Which list gets the id decides what a later refund does: a paid id gets hearts back, a free id
  // only a report.
  Spend(SourceOf(&match), match.Fee->Amount, [id](bool debited) { Remember(debited ? PaidKey : FreeKey, id); });
  ConfirmPaid(service, id, true);
}

bool SettleRefund(const DuelMatch& match, Core::IDuelService* service) {
  const std::string& id = match.Id;
  // Checked before the paid mark, which is still there after a refund: an id in both lists has had
  // its hearts back and only needs reporting again.
  if (Has(RefundedKey, id) || Has(FreeKey, id)) {
    ConfirmSettled(service, id, false);
    return false;
  }
  // With no mark on this device there is nothing to give back and nothing to report.
  if (!Has(PaidKey, id)) return false;
  Remember(RefundedKey, id);
  const bool refunded = Refund(SourceOf(&match), match.Fee->Amount, match);
  ConfirmSettled(service, id, true);
  return refunded;
}

}  // namespace

std::optional<bool>& CanStartOverride() { return state->canStartOverride; }
std::function<void(std::string_view)>& Spent() { return state->spent; }
std::function<void(std::string_view)>& Refunded() { return state->refunded; }
std::function<double()>& Clock() { return state->clock; }

bool TryBeginStart(std::string_view source) {
  if (Starting()) return false;
  // Settling first lets owed refunds come in and due fees be paid from them, so the check below
  // sees only fees the player still could not cover.
  Settle(DuelHub::AllMatches());
  if (OwesFee(DuelHub::AllMatches())) {
    Core::DuelAnalytics::StartBlockedByHearts(ModeOf(source));
    Core::DuelToast::Show(Core::DuelMessages::FeeOwed);
    return false;
  }
  if (!CanStart(Price, false)) {
    Core::DuelAnalytics::StartBlockedByHearts(ModeOf(source));
    return false;
  }
  // The window closes by itself if EndStart is never reached: opened at 100 seconds, it blocks
  // other starts until 130.
  state->startingUntil = state->clock() + StartTimeoutSeconds;
  return true;
}

bool Starting() { return state->clock() < state->startingUntil; }

void EndStart() { state->startingUntil = -std::numeric_limits<double>::infinity(); }

void SpendIfCreated(const Core::DuelMatchResult& result, std::string_view source) {
  Core::DuelAnalytics::StartAnswered(ModeOf(source), &result);
  if (result.Code == Core::DuelCode::Created && result.Match) Settle(&*result.Match);
}

int Settle(const std::vector<DuelMatch>& matches) {
  std::vector<const DuelMatch*> ordered;
  for (const DuelMatch& match : matches) ordered.push_back(&match);
  const auto owed = [](const DuelMatch* match) {
    return match->Fee && match->Fee->Status == DuelFeeStatus::RefundOwed;
  };
  // Refunds go first so their hearts can pay fees due in the same pass: with no hearts, one refund
  // and one due fee of 1, the refund covers the fee. The order is otherwise kept.
  std::ranges::stable_partition(ordered, owed);
  // The counting does the settling, as the predicate runs once for each match.
  return static_cast<int>(std::ranges::count_if(ordered, [](const DuelMatch* match) { return Settle(match); }));
}

bool Settle(const DuelMatch* match) {
  if (!match || match->Id.empty() || !HeartFee(*match)) return false;
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  const std::string& id = match->Id;
  // Must come before the switch: a due fee carried from a match paid here then finds its own mark
  // and is not charged again.
  if (!match->Fee->CarriedFrom.empty()) Take(match->Fee->CarriedFrom, id);
  switch (match->Fee->Status) {
    case DuelFeeStatus::Due: SettleDue(*match, service.get()); return false;
    case DuelFeeStatus::Paid:
      // Until the match is over the paid mark stays, because SettleRefund gives hearts back only
      // to an id that has it.
      if (match->Status == Core::DuelStatus::Ended || match->Status == Core::DuelStatus::Expired) Forget(id);
      return false;
    case DuelFeeStatus::RefundOwed: return SettleRefund(*match, service.get());
    case DuelFeeStatus::Waived:
      // Hearts debited here for a fee since waived are still reported as paid, and the marks are
      // kept.
      if (Has(PaidKey, id) && !Has(RefundedKey, id)) {
        ConfirmPaid(service.get(), id, false);
      } else {
        Forget(id);
      }
      return false;
    case DuelFeeStatus::Carried:
      // The mark moves to the new match before the old id is forgotten; the other way round it
      // would be lost and the new match charged again.
      if (!match->MovedTo.empty()) Take(id, match->MovedTo);
      Forget(id);
      return false;
    case DuelFeeStatus::Settled: Forget(id); return false;
    case DuelFeeStatus::None:
    case DuelFeeStatus::Unknown: return false;
  }
  return false;
}

bool CanStart(int amount, bool quiet) {
  if (state->canStartOverride) return *state->canStartOverride;
  const DuelUiConfig* config = DuelUiConfig::Instance();
  if (!config || !config->canConsumeResource) {
    Log::Warning("[Duels] No heart check wired (DuelUiConfig.canConsumeResource): starting for free.");
    return true;
  }
  // Shared with the callback, so the callback never points at a dead local. The answer is read as
  // soon as the raise returns, so one given later is not seen.
  const auto answer = std::make_shared<std::optional<bool>>();
  const auto ask = [config, amount, answer] {
    config->canConsumeResource->Raise(Game::ResourceType::Heart, Asked(amount),
                                      Delegate<bool>::Unowned([answer](bool can) { *answer = can; }));
  };
  if (quiet) {
    Game::QuietResourceCheck::Ask(ask);
  } else {
    ask();
  }
  // Tests whether anyone answered, not what the answer was; a refusal is returned here as false.
  if (*answer) return **answer;
  Log::Warning("[Duels] Nobody answered the heart check: starting for free.");
  return true;
}

// Looks through to the match a fee was carried from, so the result holds even before Settle has
// copied the mark.
bool OwesFee(const std::vector<DuelMatch>& matches) {
  return std::ranges::any_of(matches, [](const DuelMatch& match) {
    return HeartFee(match) && match.Fee->Status == DuelFeeStatus::Due && !PaidHere(match.Id) &&
           (match.Fee->CarriedFrom.empty() || !PaidHere(match.Fee->CarriedFrom));
  });
}

// Link starts and unlisted sources fall through to "join".
std::string ModeOf(std::string_view source) {
  if (source == SourceRandom) return "random";
  if (source == SourceFriend) return "friend";
  if (source == SourceRoom) return "room";
  if (source == SourceCode) return "code";
  return "join";
}

std::string SourceOf(const DuelMatch* match) {
  if (!match) return std::string(SourceFriend);
  switch (match->Flow) {
    case Core::DuelStartFlow::Random: return std::string(SourceRandom);
    case Core::DuelStartFlow::Challenge: return std::string(SourceFriend);
    case Core::DuelStartFlow::Room: return std::string(SourceRoom);
    case Core::DuelStartFlow::Code: return std::string(SourceCode);
    case Core::DuelStartFlow::Link: return std::string(SourceLink);
    case Core::DuelStartFlow::None:
    case Core::DuelStartFlow::Unknown: break;
  }
  // Reached when the flow is none or unknown; the origin then tells only random from the rest.
  return std::string(match->Origin == Core::DuelOrigin::Random ? SourceRandom : SourceFriend);
}

void Spend(std::string_view source, int amount, const std::function<void(bool)>& debited) {
  if (state->spent) state->spent(source);
  const DuelUiConfig* config = DuelUiConfig::Instance();
  if (state->canStartOverride || !config || !config->consumeResource) {
    debited(true);
    return;
  }
  const auto answered = std::make_shared<bool>(false);
  const Game::ConsumeResourceModel model{.type = Game::ResourceType::Heart,
                                         .callback = Delegate<bool>::Unowned([answered](bool) { *answered = true; }),
                                         .amount = Asked(amount),
                                         .reason = "duelStart",
                                         .source = std::string(source)};
  // The applied amount is read back from the model once this returns, so the debit has to happen
  // within the call.
  config->consumeResource->Raise(model);
  // Nothing removed, as during unlimited hearts, is not a debit.
  if (*answered) debited(model.appliedAmount > 0);
}

bool Refund(std::string_view source, int amount, const DuelMatch& match) {
  if (state->refunded) state->refunded(source);
  const DuelUiConfig* config = DuelUiConfig::Instance();
  if (!state->canStartOverride && config && config->addResource) {
    const Game::AddResourceModel model{.type = Game::ResourceType::Heart,
                                       .amount = Asked(amount),
                                       .reason = "duelRefund",
                                       .source = std::string(source)};
    config->addResource->Raise(model);
    if (model.handled && model.appliedAmount < 1) return false;
  }
  // A match that moved on to another gets its refund without a toast.
  if (match.MovedTo.empty()) {
    Core::DuelToast::Show(match.EndReason == Core::DuelEndReason::Redundant ? RoomRefundedTerm : HeartBackTerm);
  }
  return true;
}

bool Due(const std::string& id, bool force) {
  const double now = state->clock();
  const auto at = state->confirmedAt.find(id);
  // With a report at 100 seconds, one at 120 is dropped and one at 130 goes out. A forced report
  // skips the test but still restarts the interval.
  if (!force && at != state->confirmedAt.end() && now - at->second < ConfirmEverySeconds) return false;
  state->confirmedAt[id] = now;
  return true;
}

void ConfirmPaid(Core::IDuelService* service, const std::string& id, bool force) {
  // The service is tested first, so a missing one does not use up the interval.
  if (!service || !Due(id, force)) return;
  service->FeePaid(id);
  // The paid mark travels to the backend with this request; version 0 is what the server expects of it.
  service->Seen(id, 0).Forget();
}

void ConfirmSettled(Core::IDuelService* service, const std::string& id, bool force) {
  if (!service || !Due(id, force)) return;
  service->FeeSettled(id);
  service->Seen(id, 0).Forget();
}

// Free marks count too, so a match entered during unlimited hearts is not charged once they run
// out.
bool PaidHere(const std::string& id) { return Has(PaidKey, id) || Has(FreeKey, id); }

bool Has(std::string_view key, const std::string& id) {
  const std::vector<std::string> ids = List(key);
  return std::ranges::find(ids, id) != ids.end();
}

std::vector<std::string> List(std::string_view key) {
  return Text::Split(Prefs::GetString(key), ",", {.skipEmpty = true});
}

void Remember(std::string_view key, const std::string& id) {
  std::vector<std::string> ids = List(key);
  // An id already listed keeps its place, so marking it again does not make it newer.
  if (std::ranges::find(ids, id) != ids.end()) return;
  ids.push_back(id);
  // Drops the oldest ids from the front: with 201 ids, the first one goes.
  if (ids.size() > Remembered) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(Remembered));
  Write(key, ids);
  Prefs::Flush();
}

void Forget(const std::string& id) {
  // Clears the throttle as well, so a later report for this id would go out at once.
  state->confirmedAt.erase(id);
  for (const std::string_view key : {PaidKey, FreeKey, RefundedKey}) {
    std::vector<std::string> ids = List(key);
    if (std::erase(ids, id) > 0) Write(key, ids);
  }
}

void Take(const std::string& from, const std::string& to) {
  // The refunded mark is left behind, so a refund of the old match does not block one for the new
  // match.
  for (const std::string_view key : {PaidKey, FreeKey}) {
    if (Has(key, from)) Remember(key, to);
  }
}

void Hook() {
  // Removing first keeps a single registration however often Hook runs.
  DuelHub::Changed().Remove(&OnHubChanged);
  DuelHub::Changed().Add(&OnHubChanged);
}

void OnHubChanged() { Settle(DuelHub::AllMatches()); }

}  // namespace Brackenhold::Duels::Ui::DuelHearts
