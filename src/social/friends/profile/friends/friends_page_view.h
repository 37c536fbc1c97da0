// The Friends tab of the profile: incoming requests, friends, sent requests and blocked players with their actions,
// a field that adds a friend by a typed or pasted code, the player's own code with an invite, and the loading, error
// and empty states. Everything comes from the friends service, and is drawn again at each of its changes.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "social/friends/avatar_database.h"
#include "social/friends/profile/friends/friend_row_view.h"
#include "social/friends/profile/friends/friends_invite_view.h"
#include "social/friends/profile/friends/public_id_container.h"
#include "ui/kit/recycled_rows.h"
#include "ui/widgets/share_button.h"

namespace Brackenhold::Social::Friends {

class FriendsPageView final : public Component {
 public:
  static constexpr std::string_view ConfirmRemoveTerm = "Friends/Confirm/Remove";
  static constexpr std::string_view SendTerm = "Friends/Button/Send";
  static constexpr std::string_view JoinDuelTerm = "Friends/Button/JoinDuel";
  static constexpr std::string_view ConfirmBlockTerm = "Friends/Confirm/Block";
  static constexpr std::string_view LoadFailedTerm = "Friends/LoadFailed";
  static constexpr int InviteCodeLength = 8;
  static constexpr int MaxCodeLength = 12;

  enum class PageState : std::uint8_t { Loading = 0, List = 1, Error = 2 };

  struct Section {
    Node& root;
    LocalizedLabel& header;
    /// Only the rows in view have a view, which shows another player as the list scrolls.
    Ui::Kit::RecycledRows& rows;
  };

  struct Wiring {
    const AvatarDatabase& avatarDatabase;
    FriendRowView& (*rowTemplate)(Node& parent, FriendListKind kind);
    PublicIdContainer& publicId;
    Ui::ShareButton& inviteButton;
    TextField& codeInput;
    Button& pasteButton;
    Button& sendButton;
    /// The send button's label, which reads "Join duel" while the field holds a duel's join code.
    LocalizedLabel& sendLabel;
    Button& retryButton;
    Section incoming;
    Section friends;
    Section outgoing;
    Section blocked;
    FriendsInviteView& emptyState;
    ScrollView& scroll;
    Node& loading;
    Node& errorState;
    LocalizedLabel& errorText;
  };

  explicit FriendsPageView(const Wiring& wiring);

  /// The filter of code fields: digits and capitals stay, small letters grow, Persian and Arabic digits become
  /// Latin ones, anything else is dropped.
  static char32_t CodeCharacter(char32_t c);
  /// The friend code, or else a duel's join code, standing alone in a pasted text; else its first eight ASCII letters
  /// and digits; none without any.
  static std::optional<std::string> CodeFromClipboard(std::string_view text);
  static bool IsPlayerId(std::string_view text);
  /// A duel's join code, which the field joins instead of sending a request.
  static bool IsJoinCode(std::string_view text);
  static bool IsSendable(std::string_view text) { return IsPlayerId(text) || IsJoinCode(text); }
  /// Where a join code goes: the duels fill it at start-up. Without it a join code is never sendable.
  static std::function<Task<>(std::string typed)>& JoinDuel();

  PageState State() const { return _state; }
  Task<> Load(bool force);
  void Render();

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  void SetState(PageState state);
  void RenderSection(const Section& section, FriendListKind kind,
                     std::set<std::pair<FriendListKind, std::string>>& seen);
  /// Gives a section's list its views: a row made from the template for that list, bound to the player at an index.
  void ConnectRows(const Section& section, FriendListKind kind);
  void ShowRow(FriendListKind kind, Node& view, int index);
  Sprite AvatarFor(const std::string& key) const;
  void OnRowAction(const FriendEntry& entry, FriendAction action);
  void OpenProfile(const FriendEntry& entry) const;
  Task<> Run(FriendAction action, FriendEntry entry);
  void OnSend() { Send().Forget(); }
  Task<> Send();
  Task<> Join(std::string code);
  void OnPaste();
  void OnRetry() { Load(true).Forget(); }
  void OnCodeChanged(std::string /*text*/) { RefreshButtons(); }
  void OnCodeSubmitted(std::string /*text*/) { OnSend(); }
  void RefreshButtons();
  void FilterCode(char32_t& c) const { c = CodeCharacter(c); }

  Wiring _wiring;
  /// The rows of each section: one for each player of its list, in the list's order, a player only once in the page.
  std::map<FriendListKind, std::vector<FriendEntry>> _rows;
  bool _sending = false;
  int _loadVersion = 0;
  PageState _state = PageState::Loading;
};

/// On a code field: its placeholder leaves while the player types, even before the first character.
class CodeInputPlaceholder final : public Component {
 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void Show(bool shown) const;
  void OnFocused() { Show(false); }
  void OnUnfocused() { Show(true); }

  TextField* _input = nullptr;
};

struct FriendsPageParts {
  FriendsPageView& view;
  /// The line under the player's code that names the referral reward.
  LocalizedLabel& referralReward;
};

/// The page, under the node of the profile's Friends tab.
FriendsPageParts BuildFriendsPage(Node& parent);

}  // namespace Brackenhold::Social::Friends
