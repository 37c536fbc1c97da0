// One player of the friend-requests sample: the name, the player code with the date under it, which a press copies,
// and the two actions that the list allows.
#pragma once

#include <string>

#include "backend/socialization/logic/friends_protocol.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::Pelm::Socialization::Demo {

class FriendRequestRow final : public Component {
 public:
  struct Wiring {
    Label& playerName;
    /// Takes the game's tags: the date stands smaller on the second line.
    Label& detail;
    Button& detailButton;
    Button& primaryButton;
    Button& secondaryButton;
  };

  explicit FriendRequestRow(const Wiring& wiring) : _wiring(wiring) {}

  void CopyCode();
  void SetData(const Logic::FriendEntry& entry, const std::string& since);
  /// Without a label the button hides; its earlier listeners go either way.
  void SetAction(bool primary, const std::optional<std::string>& label, Callback onClick);

  Button& PrimaryButton() const { return _wiring.primaryButton; }
  Button& SecondaryButton() const { return _wiring.secondaryButton; }

 private:
  void OnStarted() override;

  Wiring _wiring;
  std::string _publicId;
};

FriendRequestRow& BuildFriendRequestRow(Node& parent);

}  // namespace Brackenhold::Pelm::Socialization::Demo
