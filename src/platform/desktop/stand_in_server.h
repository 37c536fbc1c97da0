// Where the stand-ins' own servers answer: beside the backend's API, outside it, on the host that the settings name.
#pragma once

#include <string>
#include <string_view>

namespace Brackenhold::Platform::Desktop {

/// `path` begins with "/".
std::string StandInServerUrl(std::string_view path);

}  // namespace Brackenhold::Platform::Desktop
