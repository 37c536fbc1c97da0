// Hands a URL to whichever app of the device takes it.
#pragma once

#include <string>

namespace Brackenhold::Platform {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;

  virtual void Open(const std::string& url) = 0;
};

}  // namespace Brackenhold::Platform
