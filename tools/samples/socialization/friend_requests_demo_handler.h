// The sample of the request-based friends interface: four lists with an action or two on each row, a request or a
// block by a typed code or uuid, the player's referral record and the redeeming of an invite code. One backend call
// runs at a time, and every control waits for it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/core/errors/pelm_exception.h"
#include "backend/socialization/logic/friends_protocol.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "samples/socialization/friend_request_row.h"
#include "ui/kit/buttons.h"

namespace Brackenhold::Pelm::Socialization::Demo {

class FriendRequestsDemoHandler final : public Component {
 public:
  using FriendListKind = Logic::FriendListKind;
  /// Starts one backend call.
  using Action = std::function<Task<Logic::FriendActionResult>()>;
  /// Starts one backend call whose outcome is a text.
  using ReferralAction = std::function<Task<std::string>()>;

  struct Wiring {
    FriendRequestRow& (*rowTemplate)(Node& parent);
    Node& rowsContainer;
    TextField& idInput;
    Button& sendRequestButton;
    Button& blockButton;
    Button& friendsTab;
    Button& incomingTab;
    Button& outgoingTab;
    Button& blockedTab;
    Button& copyCodeButton;
    Button& refreshButton;
    Label& headerText;
    Label& statusText;
    /// How the refresh button was made, for its two copies.
    Ui::Kit::TextButtonParts (*buttonTemplate)(Node& parent, std::string name, std::string_view caption);
  };

  explicit FriendRequestsDemoHandler(const Wiring& wiring) : _wiring(wiring) {}

  void OnPelmServicesReady();
  void OnPelmServicesInitializationFailed(const Core::PelmException& exception);
  void ShowFriends() { Show(FriendListKind::Friends); }
  void ShowIncoming() { Show(FriendListKind::Incoming); }
  void ShowOutgoing() { Show(FriendListKind::Outgoing); }
  void ShowBlocked() { Show(FriendListKind::Blocked); }
  void Show(FriendListKind list);
  void Refresh() { LoadListAsync(false).Forget(); }
  void CopyMyCode();
  void SendRequest();
  void BlockTyped();
  void RedeemTyped();
  void ShowReferralInfo();
  void Run(Action action) { RunAsync(std::move(action)).Forget(); }
  void RunReferral(ReferralAction action) { RunReferralAsync(std::move(action)).Forget(); }
  Task<> RunAsync(Action action);
  Task<> RunReferralAsync(ReferralAction action);
  Task<> LoadListAsync(bool keepStatus);
  void ShowList(const Logic::FriendList& list, FriendListKind kind, bool keepStatus);
  void SetActions(FriendRequestRow& row, const Logic::FriendEntry& entry, FriendListKind kind);
  void SetTabLabels(const Logic::FriendCounts& counts, FriendListKind kind);
  /// Refuses to turn busy while busy.
  bool SetBusy(bool busy);
  void ClearRows();

  Button& CopyButton(const Button& like, std::string_view label) const;
  static void SetLabel(const Button& button, const std::string& text, bool selected);
  static std::string Title(FriendListKind list);
  static std::string Message(const std::exception_ptr& exception);
  static std::string Describe(const Logic::FriendActionResult& result);
  static std::string Describe(const Logic::ReferralRedeemResult& result);
  static std::string Describe(const Logic::ReferralInvite& invite, const std::optional<Logic::FriendProfile>& inviter);
  static std::string Describe(const Logic::ReferralInfo& info);
  static std::string DescribeRequest(const Logic::FriendActionResult& result);
  static std::string Name(const std::optional<Logic::FriendProfile>& profile);
  static std::string Since(std::string_view iso);
  /// Whether the text reads as a uuid, in any of the usual forms; player codes do not.
  static bool IsGuid(std::string_view text);

 private:
  void OnStarted() override;
  void OnDestroyed() override;
  std::vector<Button*> Buttons() const;
  std::string TypedText() const;

  Wiring _wiring;
  Button* _redeemButton = nullptr;
  Button* _referralInfoButton = nullptr;
  std::vector<FriendRequestRow*> _rows;
  FriendListKind _list = FriendListKind::Friends;
  bool _busy = false;
};

}  // namespace Brackenhold::Pelm::Socialization::Demo
