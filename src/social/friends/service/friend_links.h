// Friend invite links: written from a friend code, read back into one, and the one that opened the app (or came while
// it ran) kept until the friend-link flow takes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace Brackenhold::Social::Friends::FriendLinks {

/// "https://" + share host + "/f/" + the id; none for a blank id.
std::optional<std::string> Link(std::string_view publicId);
/// The normalised friend code of a friend link, or none.
std::optional<std::string> Parse(std::string_view url);
bool HasPending();
/// The waiting code, which is gone after.
std::optional<std::string> Take();
/// Queues the link's code unless the same link just came, by the other way or twice in 5 seconds. True for any
/// friend link.
bool Offer(std::string_view url, bool fromPelm);
Event<>& Queued();
/// At load, after the reset: hears both ways links arrive, and queues the link that started the app.
void Listen();
void ResetStatics();

}  // namespace Brackenhold::Social::Friends::FriendLinks
