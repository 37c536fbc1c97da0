/*
 * Turns friends events and screen calls into panel signals: message popups with their own hide
 * delay, and a confirm view stacked on top. Listen ties the service's two request events to
 * handlers here, and a received request has to pass the popup limit before it is announced. The
 * functions keep no state of their own, so what is on screen is known only to the panels behind
 * the signals.
 */
#include "social/friends/profile/friends/friends_toast.h"

#include "engine/render/text/display_text.h"
#include "social/friends/friend_request_popup_limit.h"
#include "social/friends/service/friends_service.h"
#include "ui/framework/panel_signals.h"
#include "ui/popups/friend_message_popup.h"
#include "ui/popups/notiff_message_popup.h"
#include "ui/views/confirm_view.h"

namespace Brackenhold::Social::Friends::FriendsToast {
namespace {

using Pelm::Socialization::Logic::FriendProfile;

// Both announcements come through here and differ only in the term. They ask for Queue mode and a
// hide delay of 3, against 2 for the plain toast in Show.
void ShowFriendMessage(const FriendProfile& friendProfile, std::string_view term) {
  Ui::PanelSignals::ShowPopupMessage->Dispatch({Ui::MessagePopupIds::FRIENDMESSAGEPOPUP,
                                                Ui::FriendMessagePopupData{.message = std::string(term),
                                                                           .avatarUrl = friendProfile.avatar_asset,
                                                                           .friendName = friendProfile.name,
                                                                           .hideDelay = 3},
                                                {},
                                                Ui::PanelShowMode::Queue});
}

void OnRequestReceived(FriendProfile friendProfile) {
  // The limit is asked for the pair of signed-in player and sender. Only this event path asks it:
  // a direct call of ShowReceivedRequest shows its popup whatever the limit says.
  if (FriendRequestPopupLimit::TryShow(FriendsService::SelfUuid(), friendProfile.uuid)) {
    ShowReceivedRequest(friendProfile);
  }
}

void OnRequestAccepted(FriendProfile friendProfile) { ShowAcceptedRequest(friendProfile); }

// Hides with Stack, the mode Confirm shows the view with. This is all that cancelling does, and
// the first half of confirming.
void HideConfirm() {
  Ui::PanelSignals::HidePopup->Dispatch({Ui::LurbinPanelIds::CONFIRMVIEW, Ui::PanelHideMode::Stack});
}

}  // namespace

void Show(std::string_view term, const TermParameters& parameters) {
  // Callers may pass on an outcome that has no message: the profile buttons turn a missing term
  // into "" and rely on nothing being shown for it.
  if (term.empty()) return;
  Ui::PanelSignals::ShowPopupMessage->Dispatch(
      {Ui::MessagePopupIds::NOTIFFMESSAGEPOPUP,
       Ui::NotiffMessagePopupData{.message = std::string(term), .parameters = parameters, .hideDelay = 2}});
}

void ShowReceivedRequest(const FriendProfile& friendProfile) { ShowFriendMessage(friendProfile, RequestReceivedTerm); }
void ShowAcceptedRequest(const FriendProfile& friendProfile) { ShowFriendMessage(friendProfile, RequestAcceptedTerm); }

void Listen() {
  // Removing before adding keeps one registration per handler however often this runs; with the
  // adds alone, a second call could announce one request twice.
  FriendsService::RequestAccepted().Remove(&OnRequestAccepted);
  FriendsService::RequestReceived().Remove(&OnRequestReceived);
  FriendsService::RequestAccepted().Add(&OnRequestAccepted);
  FriendsService::RequestReceived().Add(&OnRequestReceived);
}

void Confirm(std::string_view term, Callback onConfirm, const TermParameters& parameters) {
  // A popup, so that it stands in front of the screen that asks also when that is a popup, as another player's
  // profile is.
  Ui::PanelSignals::ShowPopup->Dispatch({Ui::LurbinPanelIds::CONFIRMVIEW,
                                         Ui::ConfirmViewPanelData{.onConfirm = Callback::Unowned([onConfirm] {
                                                                    // Hiding has to come first. If onConfirm asks a
                                                                    // further question, that one opens under the same
                                                                    // panel id, and a hide sent afterwards would be
                                                                    // aimed at the new dialog. The lambda holds its own
                                                                    // copy of onConfirm, so the caller's argument need
                                                                    // not outlive the call.
                                                                    HideConfirm();
                                                                    onConfirm();
                                                                  }),
                                                                  .onCancel = &HideConfirm,
                                                                  .messageTerm = std::string(term),
                                                                  .messageParams = parameters},
                                         Ui::PanelShowMode::Stack});
}

// The question's label reads tags for this alone: names and codes come as literal text.
std::string QuestionParameter(std::string_view outsideText) { return LiteralWithLatinDigits(outsideText); }

}  // namespace Brackenhold::Social::Friends::FriendsToast
