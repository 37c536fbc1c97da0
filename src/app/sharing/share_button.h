// A button that shares what it was given.
#pragma once

#include <optional>

#include "app/sharing/share_request_data.h"
#include "engine/ui/button.h"

namespace Brackenhold::App {

class ShareButton final : public Component {
 public:
  explicit ShareButton(Button& button) : _button(button) {}

  /// Binds the click once, however often it is called.
  void Initialize(ShareRequestData request);
  void Deinitialize();
  void Share() const;

 private:
  Button& _button;
  std::optional<ShareRequestData> _shareRequestData;
};

}  // namespace Brackenhold::App
