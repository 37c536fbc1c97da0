// One player of the friends page: avatar and name, which open the player's profile, the actions that the player's list
// offers, the nudge button and, for friends, whether they are online.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/shape.h"
#include "social/friends/friends_state.h"
#include "social/friends/service/friend_nudges.h"

namespace Brackenhold::Social::Friends {

class FriendRowView final : public Component {
 public:
  using OnAction = std::function<void(const FriendEntry&, FriendAction)>;
  using OnOpen = std::function<void(const FriendEntry&)>;

  struct Wiring {
    Picture& avatar;
    Label& nameText;
    /// The avatar and the name, which open the player's profile, and the mark that says they do.
    Button& profileButton;
    Node& profileIndicator;
    /// A row is made for one list and holds only the buttons of that list's actions.
    Button* acceptButton = nullptr;
    Button* declineButton = nullptr;
    Button* cancelButton = nullptr;
    Button* removeButton = nullptr;
    Button* unblockButton = nullptr;
    Shape& backgroundImage;
    FriendNudgeButton& nudgeButton;
    Node& onlineIndicator;
    Shape& onlineDot;
    Color onlineColor{0.3f, 0.78f, 0.35f, 1};
    Color offlineColor{0.62f, 0.62f, 0.62f, 1};
  };

  static constexpr float Height = 170;

  explicit FriendRowView(const Wiring& wiring) : _wiring(wiring) {}

  static std::vector<FriendAction> ActionsFor(FriendListKind kind);
  /// "-" for a blank name; Arabic letter forms replaced in a Persian one.
  static std::string DisplayName(std::string_view name);

  void Bind(const FriendEntry& entry, FriendListKind kind, const Sprite& avatarSprite, OnAction onAction,
            OnOpen onOpen);
  void Unbind();
  const FriendEntry& Entry() const { return _entry; }

 private:
  /// Away from the screen a row hears nothing, such as a nudge's wait running out: the next binding shows it afresh.
  void OnDeactivated() override { _shown.reset(); }
  void OnDestroyed() override { Unbind(); }
  Button* ButtonFor(FriendAction action) const;

  /// What the row was last bound to.
  struct Shown {
    FriendEntry entry;
    FriendListKind kind = FriendListKind::Friends;
    bool busy = false;
    bool showsOnline = false;

    bool operator==(const Shown&) const = default;
  };

  Wiring _wiring;
  std::optional<Shown> _shown;
  FriendEntry _entry;
  OnAction _onAction;
  OnOpen _onOpen;
  std::vector<std::pair<Button*, Callback>> _bound;
};

/// Builds one row of that list under the parent.
FriendRowView& BuildFriendRow(Node& parent, FriendListKind kind);

}  // namespace Brackenhold::Social::Friends
