// The desktop's clipboard, or a private one when there is no window.
#pragma once

#include "platform/clipboard.h"

namespace Brackenhold::Platform::Desktop {

class DesktopClipboard final : public IClipboard {
 public:
  explicit DesktopClipboard(bool hasWindow) : _hasWindow(hasWindow) {}

  void SetText(const std::string& text) override;
  std::string Text() const override;

 private:
  bool _hasWindow;
  std::string _text;
};

}  // namespace Brackenhold::Platform::Desktop
