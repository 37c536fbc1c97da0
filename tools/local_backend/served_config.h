// What the remote configuration serves, for the routes that follow it.
#pragma once

#include <string_view>

#include "local_backend/call.h"

namespace Brackenhold::LocalBackend {

/// One entry of the served "remote_configs", with the backend folder's own entries laid over the shipped ones.
Json ServedConfig(const Context& context, std::string_view name);

}  // namespace Brackenhold::LocalBackend
