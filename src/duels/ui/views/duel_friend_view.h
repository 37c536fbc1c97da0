// One friend on the duel start screen: avatar and name on a button that challenges them.
#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Duels::Ui {

class DuelFriendView final : public Component {
 public:
  struct Wiring {
    Button& button;
    Label& nameText;
    Picture* avatar = nullptr;
  };

  explicit DuelFriendView(const Wiring& wiring) : _wiring(wiring) {}

  void Bind(const std::string& playerName, const std::string& avatarAsset);
  Button& GetButton() const { return _wiring.button; }
  Label& NameText() const { return _wiring.nameText; }
  /// Where the spinner of a challenge on its way stands: over the avatar, or over the whole row without one.
  Node& BusyAnchor() const;

 private:
  Wiring _wiring;
};

/// A row of the start screen's friends list.
DuelFriendView& BuildDuelFriendRow(Node& parent);

}  // namespace Brackenhold::Duels::Ui
