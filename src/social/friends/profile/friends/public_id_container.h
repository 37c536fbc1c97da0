// The player's own friend code with its copy button, on the settings and on the friends page.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::Social::Friends {

class PublicIdContainer final : public Component {
 public:
  struct Wiring {
    Label& idText;
    Button& copyButton;
  };

  explicit PublicIdContainer(const Wiring& wiring) : _wiring(wiring) {}

  /// The signed-in player's public id; none without a player record.
  static std::optional<std::string> PublicId();
  /// Puts the code on the clipboard and says so; nothing without one.
  static void CopyPublicId();

  /// Shown only while there is a code to show.
  void Refresh();

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  Wiring _wiring;
};

/// The field, in a well of its own.
PublicIdContainer& AddPublicIdContainer(Node& parent);

}  // namespace Brackenhold::Social::Friends
