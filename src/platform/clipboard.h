// The device's clipboard.
#pragma once

#include <string>

namespace Brackenhold::Platform {

class IClipboard {
 public:
  virtual ~IClipboard() = default;

  virtual void SetText(const std::string& text) = 0;
  // Returns a copy, so the text stays valid when the clipboard changes later.
  virtual std::string Text() const = 0;
};

}  // namespace Brackenhold::Platform
