// The folder's own time, which every process on it shares (the backend keeps it; see Backend::Now).

#include <fmt/format.h>

#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {
namespace {

// Moves the backend's time forward through the command "advance-time", by at most ten years of 365
// days in one call.
constexpr std::int64_t kLongestAdvance = 10LL * 365 * 24 * 3600;

std::string AdvanceTime(const Context& context, const std::vector<std::string>& arguments) {
  const std::optional<std::int64_t> seconds = Text::ParseInt64(arguments[0]);
  // A negative number is refused, so this command cannot turn the time back; 0 leaves it as it is.
  if (!seconds || *seconds < 0 || *seconds > kLongestAdvance) {
    throw Refusal(400, "INVALID", "The seconds must be a whole number from 0 to ten years");
  }
  context.MoveTimeOn(*seconds);
  // context.now still holds the time from before the move, so the seconds are added for the
  // answer.
  return fmt::format("The backend's time is {}\n", DateTime::FromUnixSeconds(context.now + *seconds).ToString());
}

}  // namespace

RouteGroup ServerTimeRoutes() {
  return {.commands = {{"advance-time",
                        "Move the backend's time on by SECONDS, for every device, without moving theirs",
                        {"seconds"},
                        AdvanceTime}}};
}

}  // namespace Brackenhold::LocalBackend
