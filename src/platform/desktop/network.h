// Puts the game on the real network.
#pragma once

#include <filesystem>

namespace Brackenhold::Platform::Desktop {

/// Hosts under ".test" lead to the `pelm-local` that serves `backendFolder`, whenever one does.
void ConnectToNetwork(const std::filesystem::path& backendFolder);

}  // namespace Brackenhold::Platform::Desktop
