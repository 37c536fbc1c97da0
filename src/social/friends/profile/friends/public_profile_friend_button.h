// The friend buttons on another player's profile (the public profile, a duel's end): the actions that fit the
// player's relation to the one shown, which it runs and whose outcome it tells.
#pragma once

#include <optional>
#include <string_view>

#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "social/friends/friends_state.h"
#include "social/friends/service/friend_nudges.h"

namespace Brackenhold::Social::Friends {

class PublicProfileFriendButton final : public Component {
 public:
  static constexpr std::string_view AddTerm = "Friends/Button/Add";
  static constexpr std::string_view SentTerm = "Friends/Button/Sent";
  static constexpr std::string_view AcceptTerm = "Friends/Button/Accept";
  static constexpr std::string_view FriendTerm = "Friends/Button/IsFriend";
  static constexpr std::string_view UnblockTerm = "Friends/Button/Unblock";

  struct Wiring {
    Button& button;
    LocalizedLabel& label;
    Button& acceptButton;
    Button& declineButton;
    Button& cancelButton;
    Button& blockButton;
    Button& unblockButton;
    Button& removeButton;
    LocalizedLabel& statusLabel;
    FriendNudgeButton* nudgeButton = nullptr;
  };

  explicit PublicProfileFriendButton(const Wiring& wiring) : _wiring(wiring) {}

  static std::string_view TermFor(FriendRelation relation);

  /// Shows the buttons for that player, and refreshes the lists without waiting.
  void Bind(const FriendProfile& target);
  /// Forgets the player and hides every button.
  void Unbind();
  void Refresh();

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  bool CanShow() const;
  /// The relation to the shown player; None when there is none to show.
  FriendRelation Relation() const;
  bool IsBusy() const;
  /// Runs the action if the relation still asks for it and nothing else runs on the player.
  void RunIf(FriendAction action, bool relationFits);
  void Confirm(std::string_view term, FriendAction action);
  void OnAdd() { RunIf(FriendAction::Send, Relation() == FriendRelation::None); }
  void OnAccept() { RunIf(FriendAction::Accept, Relation() == FriendRelation::Incoming); }
  void OnDecline() { RunIf(FriendAction::Decline, Relation() == FriendRelation::Incoming); }
  void OnCancel() { RunIf(FriendAction::Cancel, Relation() == FriendRelation::Outgoing); }
  void OnBlock();
  void OnRemove();
  void OnUnblock() { RunIf(FriendAction::Unblock, Relation() == FriendRelation::Blocked); }

  Wiring _wiring;
  std::optional<FriendProfile> _target;
};

struct FriendButtonLayout {
  /// False where the screen's main action is another: adding and accepting then take the secondary style too.
  bool mainAction = true;
  /// Removing and blocking stand as icons at the end of the row of the others, instead of in a row under it, for a
  /// screen that is short of height.
  bool oneRow = false;
};

/// The buttons in a row, with the nudge and the friend status in the add button's place, and removing and blocking
/// under them or beside them.
PublicProfileFriendButton& BuildPublicProfileFriendButton(Node& parent, const FriendButtonLayout& layout = {});

}  // namespace Brackenhold::Social::Friends
