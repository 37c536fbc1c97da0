// The player's answer to the desktop's privacy form, kept as a consent platform keeps it: in the preference store,
// from one start to the next, until the player changes it in the privacy options or a tester's reset forgets it.
#pragma once

#include <optional>

namespace Brackenhold::Platform::Desktop::ConsentChoice {

/// The settings' region asks its players with the privacy form.
bool FormApplies();

/// True for "accept", false for "only necessary"; none before the first answer, or when the stored one cannot be
/// read, which asks again.
std::optional<bool> Accepted();
void Keep(bool accepted);
void Forget();

}  // namespace Brackenhold::Platform::Desktop::ConsentChoice
