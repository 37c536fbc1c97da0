// Where the player starts a new duel: with a friend from the friends list, with a random opponent, or by sharing a
// link to a waiting room. It stands in its own panel and inside the lobby, and asks its host to close it or to show
// the random search.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "duels/core/duel_records.h"
#include "duels/core/duel_service.h"
#include "duels/ui/views/duel_friend_view.h"
#include "duels/ui/views/duel_lobby_hosted.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/ui/scroll_view.h"
#include "social/friends/friends_state.h"

namespace Brackenhold::Duels::Ui {

class DuelStartContent final : public Component, public IDuelLobbyStart {
 public:
  static constexpr std::string_view StartedTerm = "Duels/Msg/Started";
  static constexpr std::string_view StartedYouPickTerm = "Duels/Msg/StartedYouPick";
  static constexpr std::string_view WaitingForFriendTerm = "Duels/Msg/WaitingForFriend";
  /// Rows kept in a list that does not scroll.
  static constexpr std::size_t MaxFriends = 5;
  /// An answer sooner than this shows no spinner.
  static constexpr double SpinnerDelaySeconds = 0.25;

  struct Wiring {
    Button& inviteButton;
    Button& randomButton;
    /// The friends caption, shown with at least one friend.
    Node& friendsHeader;
    Node& friendsList;
    DuelFriendView& (*friendTemplate)(Node& parent);
    /// The scroll view that holds the list; none keeps the list to `MaxFriends`.
    ScrollView* scroll = nullptr;
  };

  explicit DuelStartContent(const Wiring& wiring) : _wiring(wiring) {}

  Node& ViewNode() override { return GetNode(); }
  /// The content is done.
  Event<>& CloseRequested() override { return _closeRequested; }
  /// A random start may begin: the host shows the search.
  Event<>& SearchRequested() override { return _searchRequested; }

  /// A friend who can be challenged: with an account id, and not known to be unable to play duels.
  static bool CanChallenge(const Social::Friends::FriendEntry* entry);
  static Node* BusyAnchorOf(DuelFriendView* row);
  static std::string_view StartedTermFor(const std::optional<Core::DuelMatch>& match);

  void RefreshFriends();
  void RenderFriends();
  void SetStarting(bool starting);
  void Random();
  void Invite() { RunInvite().Forget(); }

  const std::vector<Handle<DuelFriendView>>& Rows() const { return _rows; }
  bool Busy() const { return _busy; }

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  Task<> WithFriend(std::string uuid, Handle<DuelFriendView> row);
  Task<> ShowSpinnerSoon(Handle<Node> anchor, int ticket);
  Task<> RunInvite();
  void OnShared(int showVersion);
  bool StillShown(int showVersion) const { return IsActiveAndEnabled() && showVersion == _showVersion; }

  Wiring _wiring;
  Event<> _closeRequested;
  Event<> _searchRequested;
  std::vector<Handle<DuelFriendView>> _rows;
  bool _busy = false;
  int _showVersion = 0;
  bool _renderLater = false;
  int _spinnerTicket = 0;
  bool _inviting = false;
};

/// Whether a duel service offers a preview of matchmaking; none does.
namespace DuelMatchmakingPreview {
bool IsPreview(const Core::IDuelService* service);
}  // namespace DuelMatchmakingPreview

/// The invite and random buttons over the friends list, for either host.
DuelStartContent& BuildDuelStartContent(Node& parent);

}  // namespace Brackenhold::Duels::Ui
