// The short toasts of the friends screens, the announcements of received and accepted requests, and the question put
// before an action that cannot be undone.
#pragma once

#include <string>

#include "engine/core/delegate.h"
#include "engine/localization/localization.h"
#include "social/friends/friends_state.h"

namespace Brackenhold::Social::Friends::FriendsToast {

inline constexpr std::string_view RequestReceivedTerm = "Friends/Notiff/UserRequested";
inline constexpr std::string_view RequestAcceptedTerm = "Friends/Notiff/UserAccepted";

/// Nothing for an empty term.
void Show(std::string_view term, const TermParameters& parameters = {});
void ShowReceivedRequest(const Pelm::Socialization::Logic::FriendProfile& friendProfile);
void ShowAcceptedRequest(const Pelm::Socialization::Logic::FriendProfile& friendProfile);
/// Before the first scene: hears the friends service's requests, once however often it is called.
void Listen();
/// Shows the confirm dialog in front of every panel and popup; `onConfirm` runs after it has been hidden.
void Confirm(std::string_view term, Callback onConfirm, const TermParameters& parameters = {});
/// A name or a code from another player as a parameter of Confirm's question: drawn as it stands, with the Latin
/// digits it was typed with, in Persian too.
std::string QuestionParameter(std::string_view outsideText);

}  // namespace Brackenhold::Social::Friends::FriendsToast
