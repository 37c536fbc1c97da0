// One friend of the older friends sample: the uuid, which a press copies, and the name.
#pragma once

#include "backend/socialization/friends_models.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::Pelm::Socialization::Demo {

class FriendRow final : public Component {
 public:
  struct Wiring {
    Label& uuid;
    Button& uuidButton;
    Label& playerName;
  };

  explicit FriendRow(const Wiring& wiring) : _wiring(wiring) {}

  void CopyUUID();
  void SetData(const Models::FriendInfo& friendInfo);

 private:
  void OnStarted() override;

  Wiring _wiring;
};

FriendRow& BuildFriendRow(Node& parent);

/// Puts the text on the device's clipboard, and says so in the log.
void CopyToClipboard(const std::string& text, std::string_view what);

}  // namespace Brackenhold::Pelm::Socialization::Demo
