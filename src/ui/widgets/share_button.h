// A button that shares what it was given.
#pragma once

#include <optional>

#include "engine/ui/button.h"
#include "foundation/sharing/share_request_data.h"

namespace Brackenhold::Ui {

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

}  // namespace Brackenhold::Ui
