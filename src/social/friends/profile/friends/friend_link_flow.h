// Follows a friend link that opened the app or came while it ran: once a second while one waits, on the menu and with
// the friends service ready, it takes the link's code and asks whether to send that player a request. The player's own
// link is dropped without a word.
#pragma once

#include "engine/scene/component.h"

namespace Brackenhold::Social::Friends {

class FriendLinkFlow final : public Component {
 public:
  static constexpr std::string_view ConfirmTerm = "Friends/Confirm/AddFromLink";
  static constexpr double CheckSeconds = 1;

  /// After the first scene: the kept object that follows the links for the rest of the run.
  static void Create();

  void Check();

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void LookSoon();
  Task<> Send(std::string code);
};

}  // namespace Brackenhold::Social::Friends
