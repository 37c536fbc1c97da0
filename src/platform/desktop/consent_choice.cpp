/*
 * Keeps the answer as one JSON text under a single preference key, which Keep overwrites and
 * Forget deletes.
 */
#include "platform/desktop/consent_choice.h"

#include "engine/core/json.h"
#include "engine/storage/prefs.h"
#include "engine/storage/settings.h"

namespace Brackenhold::Platform::Desktop::ConsentChoice {
namespace {

constexpr const char* kKey = "ConsentForm.Choice";

struct StoredChoice {
  std::optional<bool> accepted;
  LURBIN_JSON(accepted)
};

}  // namespace

bool FormApplies() { return Settings::Section("vendors")["consent"]["formRequired"].AsBool().value_or(false); }

std::optional<bool> Accepted() {
  // Text that does not parse gives no StoredChoice, and a parsed one may itself hold no answer;
  // both come out as none, not as a refusal.
  const std::optional<StoredChoice> stored = TryFromJsonText<StoredChoice>(Prefs::GetString(kKey));
  return stored ? stored->accepted : std::nullopt;
}

void Keep(bool accepted) { Prefs::SetString(kKey, ToJsonText(StoredChoice{.accepted = accepted})); }

void Forget() { Prefs::DeleteKey(kKey); }

}  // namespace Brackenhold::Platform::Desktop::ConsentChoice
