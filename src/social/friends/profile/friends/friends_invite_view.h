// What stands where there are no friends to list: a line that asks the player to invite some, and the invite itself.
#pragma once

#include <optional>
#include <string_view>

#include "engine/localization/localized_label.h"
#include "foundation/sharing/share_request_data.h"
#include "ui/widgets/share_button.h"

namespace Brackenhold::Social::Friends {

class FriendsInviteView final : public Component {
 public:
  /// The leaderboard's friends board without friends.
  static constexpr std::string_view LeaderboardEmptyTerm = "Friends/Empty/Leaderboard";
  /// The friends page without friends.
  static constexpr std::string_view ListEmptyTerm = "Friends/Empty/List";
  static constexpr std::string_view InviteLinkMessageTerm = "Share/InviteFriend/LinkMessage";

  struct Wiring {
    LocalizedLabel& messageText;
    Ui::ShareButton& inviteButton;
  };

  explicit FriendsInviteView(const Wiring& wiring) : _wiring(wiring) {}

  /// The message with the player's code standing alone, and the friend link; none without a code.
  static std::optional<ShareRequestData> CreateInviteRequest(SharingPlacement placement);

  /// The invite button shows only while the player has a code to send.
  void Show(std::string_view messageTerm, SharingPlacement placement);
  void Hide();

 private:
  Wiring _wiring;
};

/// The line and the invite button, in a column.
FriendsInviteView& BuildFriendsInviteView(Node& parent);

}  // namespace Brackenhold::Social::Friends
