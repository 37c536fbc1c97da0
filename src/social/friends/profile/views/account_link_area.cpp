/*
 * Ties the link and unlink buttons and a status text to the authentication manager. While active,
 * the block listens to its buttons, the manager, the authentication service and the cloud save;
 * the authentication handlers call Refresh, which works the buttons and the text out anew from the
 * manager's state. A flag raised when a link starts here tells this block's own sign-ins and
 * errors from those started elsewhere. Half a second after activation, one delayed call lets the
 * cloud save put its question.
 */
#include "social/friends/profile/views/account_link_area.h"

#include <algorithm>

#include "backend/data/config/auth_config.h"
#include "cloud_save/decision/account_save_decision.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "foundation/analytics/analytics_manager.h"
#include "platform/device.h"
#include "ui/popups/notiff_message_popup.h"
#include "ui/views/confirm_view.h"

namespace Brackenhold::Social::Friends {
namespace {

using Pelm::Core::Authentication::AuthenticationManager;
using Services = Pelm::Core::Authentication::Services::AuthenticationService;

bool Enabled(Pelm::Core::ThirdPartyType party) {
  const std::vector<Pelm::Core::ThirdPartyType>& parties =
      Pelm::Config::AuthConfigPrefs::CurrentInstance().enabledParties;
  return std::ranges::find(parties, party) != parties.end();
}

constexpr std::string_view kPresentDecisionCall = "PresentPendingDecision";

}  // namespace

bool AccountLinkArea::GoogleEnabled() { return Enabled(Pelm::Core::ThirdPartyType::google); }

bool AccountLinkArea::AppleEnabled() { return Platform::IsIPhone() && Enabled(Pelm::Core::ThirdPartyType::apple); }

void AccountLinkArea::OnActivated() {
  _wiring.googleButton.onClick.Add({this, &AccountLinkArea::OnClickGoogle});
  _wiring.appleButton.onClick.Add({this, &AccountLinkArea::OnClickApple});
  _wiring.unlinkButton.onClick.Add({this, &AccountLinkArea::OnClickUnlink});
  AuthenticationManager::OnError->Add({this, &AccountLinkArea::OnAuthError});
  AuthenticationManager::OnSignedIn->Add({this, &AccountLinkArea::OnSignedIn});
  AuthenticationManager::OnSignedOut->Add({this, &AccountLinkArea::OnSignedOut});
  Services::OnUnlinked->Add({this, &AccountLinkArea::OnUnlinked});
  CloudSave::CloudSaveMiddleware::OnRestoreFailed->Add({this, &AccountLinkArea::OnRestoreFailed});
  Refresh();
  // Shortly after the block shows, the cloud save may ask its question about the account's save.
  CallLater(0.5, {this, &AccountLinkArea::PresentPendingDecision}, std::string(kPresentDecisionCall));
}

void AccountLinkArea::OnDeactivated() {
  // The delayed call is cancelled by the name it was scheduled under, so a block closed within its
  // first half second asks nothing. Each listener added in OnActivated needs its match here, or a
  // second activation would handle every event twice.
  CancelCalls(kPresentDecisionCall);
  CloudSave::CloudSaveMiddleware::OnRestoreFailed->Remove({this, &AccountLinkArea::OnRestoreFailed});
  _wiring.googleButton.onClick.Remove({this, &AccountLinkArea::OnClickGoogle});
  _wiring.appleButton.onClick.Remove({this, &AccountLinkArea::OnClickApple});
  _wiring.unlinkButton.onClick.Remove({this, &AccountLinkArea::OnClickUnlink});
  AuthenticationManager::OnError->Remove({this, &AccountLinkArea::OnAuthError});
  AuthenticationManager::OnSignedIn->Remove({this, &AccountLinkArea::OnSignedIn});
  AuthenticationManager::OnSignedOut->Remove({this, &AccountLinkArea::OnSignedOut});
  Services::OnUnlinked->Remove({this, &AccountLinkArea::OnUnlinked});
}

void AccountLinkArea::Refresh() {
  const bool google = GoogleEnabled();
  const bool apple = AppleEnabled();
  const bool linked = AuthenticationManager::UserKnowinglyAuthenticated();
  // A linked account keeps the block visible even when both services are disabled, so that the
  // player can still unlink.
  _wiring.content.SetActive(google || apple || linked);
  // With the content off, the buttons and the text keep their old state until a later Refresh
  // shows the block again.
  if (!_wiring.content.IsActiveSelf()) return;
  const bool registering = AuthenticationManager::Registering();
  _wiring.googleButton.GetNode().SetActive(google && !linked);
  _wiring.appleButton.GetNode().SetActive(apple && !linked);
  _wiring.unlinkButton.GetNode().SetActive(linked);
  // All three buttons lock while a registration runs, so a second link or an unlink cannot be
  // started in the middle of one.
  for (Button* button : {&_wiring.googleButton, &_wiring.appleButton, &_wiring.unlinkButton}) {
    button->SetInteractable(!registering);
  }
  std::string_view status = HintTerm;
  if (registering) {
    status = ConnectingTerm;
  } else if (linked) {
    // Registering wins over linked. Every linked identity other than Apple gets the Google text,
    // so a further service needs its own case here.
    status = AuthenticationManager::IdentityType() == AuthType::Apple ? LinkedAppleTerm : LinkedGoogleTerm;
  }
  _wiring.statusText.SetTerm(std::string(status));
}

void AccountLinkArea::Link(AuthType authType) {
  // Set before the call, so that an error raised during it already counts as this block's own and
  // gets its toast.
  _linkRequested = true;
  AuthenticationManager::RegisterNewService(authType);
  Refresh();
}

void AccountLinkArea::OnClickUnlink() {
  // Nothing is unlinked on the tap itself: only the confirm callback does it, after closing the
  // question. The question is shown and hidden in the stack modes, which must stay paired.
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::CONFIRMVIEW,
       Ui::ConfirmViewPanelData{.onConfirm = {this,
                                              [this] {
                                                HideConfirm();
                                                AuthenticationManager::UnRegisterService();
                                                Refresh();
                                              }},
                                .onCancel = {this, [] { HideConfirm(); }},
                                .messageTerm = std::string(UnlinkConfirmTerm)},
       Ui::PanelShowMode::Stack});
}

void AccountLinkArea::HideConfirm() {
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::CONFIRMVIEW, Ui::PanelHideMode::Stack});
}

void AccountLinkArea::OnSignedIn(const Pelm::Core::Authentication::UserInfo& /*user*/) {
  const AuthType identity = AuthenticationManager::IdentityType();
  // An anonymous sign-in leaves the flag up, so the sign-up event waits for the real identity and
  // is sent once per requested link.
  if (_linkRequested && identity != AuthType::Anonymous) {
    _linkRequested = false;
    AnalyticsManager::SignUpEvent(std::string(EnumName(identity)));
  }
  Refresh();
}

void AccountLinkArea::OnSignedOut(AuthType /*authType*/) {
  ShowMessage("Msg/SignedOut");
  Refresh();
}

void AccountLinkArea::OnAuthError(ErrorCode code) {
  // The refresh comes before any early return, because an error from elsewhere can also change
  // what the buttons must show.
  Refresh();
  if (!_linkRequested) return;
  // A time-out while the registration still runs is not the end of it.
  if (code == ErrorCode::Timeout && AuthenticationManager::Registering()) return;
  _linkRequested = false;
  // A link the player cancelled ends the request like any other error, but without a toast.
  if (code == ErrorCode::Canceled) return;
  const bool network = code == ErrorCode::TransportError || code == ErrorCode::Timeout;
  ShowMessage(network ? "General/Message/CheckInternet" : "Msg/SomeThingWentWrong");
}

void AccountLinkArea::PresentPendingDecision() { CloudSave::AccountSaveDecision::PresentIfPending(); }

void AccountLinkArea::ShowMessage(std::string_view term) {
  Ui::PanelSignals::ShowPopupMessage->Dispatch(
      {Ui::MessagePopupIds::NOTIFFMESSAGEPOPUP,
       Ui::NotiffMessagePopupData{.message = std::string(term), .hideDelay = 2}});
}

}  // namespace Brackenhold::Social::Friends
