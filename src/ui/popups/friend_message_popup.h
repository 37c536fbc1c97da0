// A banner at the top of the screen with a friend's avatar, name and what they did.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/line_layout.h"
#include "engine/ui/picture.h"
#include "ui/popups/sliding_popup.h"

namespace Brackenhold::Ui {

struct FriendMessagePopupData {
  /// A term, whose "value" is the friend's name. Without one, `MessageString` is shown as it is.
  std::string message;
  std::string MessageString;
  std::string avatarUrl;
  std::string friendName;
  float hideDelay = 0.5f;
};

/// Puts the avatar of a key on a picture: the catalogue's, then a remote one once it has come. The avatars belong to
/// the friends' area, above this library.
using ShowAvatar = std::function<void(Picture& picture, const std::string& key)>;

class FriendMessagePopup final : public SlidingPopup {
 public:
  struct Wiring {
    SlidingPopup::Wiring banner;
    /// Built as wide as a name may get.
    Label& friendNameText;
    /// Holds the name; its children are added as they stand, left to right, in Persian.
    RowLayout& layoutGroup;
    Picture& avatar;
    ShowAvatar showAvatar;
  };

  explicit FriendMessagePopup(const Wiring& wiring);

 private:
  void OnShow(const PanelData& data) override;
  void SetFriendName(const std::string& name);
  void FitFriendName();

  Label& _friendNameText;
  RowLayout& _layoutGroup;
  Picture& _avatar;
  ShowAvatar _showAvatar;
  float _friendNameMaxWidth;
};

FriendMessagePopup& BuildFriendMessagePopup(Node& parent, ShowAvatar showAvatar);

}  // namespace Brackenhold::Ui
