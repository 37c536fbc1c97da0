/*
 * Runs a report as a chain of questions and tasks: Start asks, a yes runs Send, a report that
 * succeeds leads to OfferBlock, and a yes there runs Block. The match id and the target travel
 * along as copies, because the player may answer long after the caller's match pointer has gone.
 * What is checked before a question is checked again after the answer, since it can change while
 * the question is open.
 */
#include "duels/ui/report/duel_report.h"

#include "duels/core/duel_messages.h"
#include "duels/hub/duel_hub.h"
#include "duels/ui/duel_text.h"
#include "engine/core/per_run.h"
#include "social/friends/profile/friends/friends_toast.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold::Duels::Ui::DuelReport {
namespace {

using Core::DuelMatch;
using Social::Friends::FriendAction;
using Social::Friends::FriendRelation;
namespace FriendsService = Social::Friends::FriendsService;
namespace FriendsToast = Social::Friends::FriendsToast;

// Set by Send once its checks pass and cleared when its coroutine ends. It is not kept per match,
// so a report on one match holds back a report on another.
PerRun<bool> sending;

// Fills the profile part of the entry and leaves the entry's own fields at their defaults.
Pelm::Socialization::Logic::FriendEntry EntryOf(const FriendProfile& target) {
  Pelm::Socialization::Logic::FriendEntry entry;
  static_cast<FriendProfile&>(entry) = target;
  return entry;
}

}  // namespace

// CanReport and Start both go through here, so whether a report is possible and whom it names
// cannot disagree. A null match gives none.
std::optional<FriendProfile> FriendTargetOf(const DuelMatch* match) {
  if (!match || match->OpponentIsBot()) return std::nullopt;
  const Core::DuelPlayer* opponent = match->OpponentPlayer();
  if (!opponent || opponent->Uuid.empty()) return std::nullopt;
  const Core::DuelPlayer& player = *opponent;
  return FriendProfile{.uuid = player.Uuid,
                       .public_id = player.PublicId,
                       .name = player.Name,
                       .username = player.Username,
                       .avatar_asset = player.AvatarAsset};
}

bool CanReport(const DuelMatch* match) { return FriendTargetOf(match).has_value(); }

void Start(const DuelMatch* match) {
  const std::optional<FriendProfile> target = FriendTargetOf(match);
  if (!target || *sending || !DuelHub::Service()) return;
  FriendsToast::Confirm(ConfirmTerm, Callback::Unowned([id = match->Id, who = *target] { Send(id, who).Forget(); }),
                        ParamsOf(*target));
}

TermParameters ParamsOf(const FriendProfile& target) { return {{"name", DuelText::QuestionName(target.name)}}; }

bool Sending() { return *sending; }

Task<> Send(std::string matchId, FriendProfile target) {
  // Held as a shared pointer so that the service lives through the wait for its answer.
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service || *sending) co_return;
  *sending = true;
  // The destructor clears the flag however the coroutine ends, an exception included; otherwise
  // one failed call would block reports for the rest of the run.
  struct Done {
    ~Done() { *sending = false; }
  } done;
  const Core::DuelResult answer = co_await service->Report(matchId, Core::DuelReportReason::Other, "");
  if (answer.Succeeded()) {
    Core::DuelToast::Show(ReportedTerm);
    OfferBlock(target);
  } else {
    Core::DuelToast::Show(Core::DuelMessages::For(answer.Code).value_or(FailedTerm));
  }
}

void OfferBlock(const FriendProfile& target) {
  if (!CanBlock(target)) return;
  FriendsToast::Confirm(BlockTerm, Callback::Unowned([target] {
                          if (CanBlock(target) && !FriendsService::IsBusy(target.uuid)) Block(target).Forget();
                        }),
                        ParamsOf(target));
}

bool CanBlock(const FriendProfile& target) {
  if (FriendsService::Unavailable()) return false;
  // A relation is looked up only once the service is known to be available.
  const FriendRelation relation = FriendsService::RelationOf(target.uuid);
  return relation != FriendRelation::Self && relation != FriendRelation::Blocked;
}

Task<> Block(FriendProfile target) {
  const Social::Friends::FriendActionOutcome outcome =
      co_await FriendsService::Act(FriendAction::Block, EntryOf(target));
  FriendsToast::Show(outcome.MessageTerm.value_or(""));
  DuelHub::RefreshLobbyIfStale();
}

}  // namespace Brackenhold::Duels::Ui::DuelReport
