#include "social/friends/profile/friends/friend_link_flow.h"

#include "engine/scene/scenes.h"
#include "foundation/scene_names.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "social/friends/player_code.h"
#include "social/friends/profile/friends/friends_toast.h"
#include "social/friends/service/friend_links.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold::Social::Friends {
namespace {

constexpr std::string_view kCheckCall = "FriendLinkCheck";

}  // namespace

void FriendLinkFlow::Create() {
  if (Scenes::Find<FriendLinkFlow>(Search::IncludeInactive)) return;
  Scenes::AddKeptNode("FriendLinkFlow").Add<FriendLinkFlow>();
}

void FriendLinkFlow::OnActivated() {
  FriendLinks::Queued().Add({this, &FriendLinkFlow::LookSoon});
  if (FriendLinks::HasPending()) LookSoon();
}

void FriendLinkFlow::OnDeactivated() {
  FriendLinks::Queued().RemoveAllOf(this);
  CancelCalls(kCheckCall);
}

// Looks only while a link waits, so that a still screen's loop need not wake each second for nothing.
void FriendLinkFlow::LookSoon() {
  if (!IsCallPending(kCheckCall)) CallLater(CheckSeconds, {this, &FriendLinkFlow::Check}, std::string(kCheckCall));
}

void FriendLinkFlow::Check() {
  if (FriendLinks::HasPending()) LookSoon();
  // A link that came during a round waits for the menu, and there for its lesson, whose guide would stand over the
  // question's answers: a new player's first start often comes from a friend's link.
  const Game::ITutorialGate* tutorial = Game::TutorialGate();
  if (Scenes::Active().name != SceneNames::kMenu || (tutorial && tutorial->IsTutorialInterveningInMenu()) ||
      !FriendsService::Ready() || !FriendLinks::HasPending())
    return;
  const std::optional<std::string> code = FriendLinks::Take();
  if (!code || PlayerCode::Normalize(FriendsService::SelfCode()) == code) return;
  FriendsToast::Confirm(ConfirmTerm, {this, [this, code = *code] { Send(code).Forget(); }},
                        {{"id", FriendsToast::QuestionParameter(*code)}});
}

Task<> FriendLinkFlow::Send(std::string code) {
  const FriendActionOutcome outcome = co_await FriendsService::SendByCode(std::move(code));
  FriendsToast::Show(outcome.MessageTerm.value_or(""));
}

}  // namespace Brackenhold::Social::Friends
