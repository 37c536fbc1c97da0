// Sending a push to a player's devices, for the routes whose events push and for the operator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "local_backend/call.h"

namespace Brackenhold::LocalBackend {

/// Queues one push of the kind for each of the player's devices that has its group and does not mute it ("test"
/// reaches every device), in the device's language. `ref` names what it is about; the members of `more` join the
/// push's data, in place of any of the same name. Returns the message ids.
std::vector<std::string> SendPush(const Context& context, const std::string& player, std::string_view kindName,
                                  const std::string& ref = "", const Json& more = Json());

}  // namespace Brackenhold::LocalBackend
