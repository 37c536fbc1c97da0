// The self-signed certificate by which the game knows its local backend.
#pragma once

#include <string>
#include <vector>

namespace Brackenhold::LocalBackend {

struct Certificate {
  /// A new key, and a certificate for every first label under the domains.
  static Certificate Make(const std::vector<std::string>& domains);

  std::string certificatePem;
  std::string keyPem;
};

}  // namespace Brackenhold::LocalBackend
