// The block of the profile where the player links the game's account to Google or Apple, sees which one is linked,
// and unlinks it. The authentication manager does the work; this block picks the buttons, says the status, confirms
// an unlink and turns errors of a link it started into short toasts.
#pragma once

#include "backend/core/authentication/authentication_manager.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"

namespace Brackenhold::Social::Friends {

class AccountLinkArea final : public Component {
 public:
  static constexpr std::string_view HintTerm = "Profile/Account/Hint";
  static constexpr std::string_view ConnectingTerm = "Profile/Account/Connecting";
  static constexpr std::string_view LinkedGoogleTerm = "Profile/Account/LinkedGoogle";
  static constexpr std::string_view LinkedAppleTerm = "Profile/Account/LinkedApple";
  static constexpr std::string_view UnlinkConfirmTerm = "Profile/Account/UnlinkConfirm";

  using AuthType = Pelm::Core::Authentication::AuthenticationManager::AuthType;
  using ErrorCode = Pelm::Core::Authentication::AuthenticationManager::ErrorCode;

  struct Wiring {
    Node& content;
    Button& googleButton;
    Button& appleButton;
    Button& unlinkButton;
    LocalizedLabel& statusText;
  };

  explicit AccountLinkArea(const Wiring& wiring) : _wiring(wiring) {}

  static bool GoogleEnabled();
  /// Only on an iPhone.
  static bool AppleEnabled();
  void Refresh();
  void OnClickGoogle() { Link(AuthType::Google); }
  void OnClickApple() { Link(AuthType::Apple); }
  void Link(AuthType authType);
  void OnClickUnlink();
  static void HideConfirm();
  /// Lets the cloud save ask whether to restore the account's save, when that waits for an answer.
  void PresentPendingDecision();
  void OnSignedIn(const Pelm::Core::Authentication::UserInfo& user);
  void OnSignedOut(AuthType authType);
  void OnUnlinked(AuthType /*authType*/) { Refresh(); }
  void OnAuthError(ErrorCode code);
  static void ShowMessage(std::string_view term);

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnRestoreFailed(std::string term) { ShowMessage(term); }

  Wiring _wiring;
  bool _linkRequested = false;
};

}  // namespace Brackenhold::Social::Friends
