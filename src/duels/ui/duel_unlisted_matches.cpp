#include "duels/ui/duel_unlisted_matches.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "duels/core/duel_session.h"
#include "duels/hub/duel_hub.h"
#include "duels/runtime/duel_runtime.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/duel_hearts.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Duels::Ui::DuelUnlistedMatches {
namespace {

using Core::DuelCode;
using Core::DuelMatch;

using Owners = std::map<std::string, std::string, std::less<>>;

Owners ReadOwners() {
  Owners owners;
  const std::optional<Json> stored = Json::TryParse(Prefs::GetString(OwnersKey));
  if (!stored || !stored->IsObject()) return owners;
  for (const JsonMember& member : stored->Members()) {
    if (!member.name.empty() && member.value.IsString() && !member.value.ToString().empty()) {
      owners[member.name] = member.value.ToString();
    }
  }
  return owners;
}

struct State {
  Owners owners = ReadOwners();
  /// Asked of this service in this run; an answer that settled nothing is not asked for again.
  std::weak_ptr<Core::IDuelService> service;
  std::set<std::string, std::less<>> asked;
  bool reading = false;
};

PerRun<State> state;

void WriteOwners() {
  if (state->owners.empty()) {
    Prefs::DeleteKey(OwnersKey);
    return;
  }
  Json object = Json::Object();
  for (const auto& [id, account] : state->owners) object.Set(id, account);
  Prefs::SetString(OwnersKey, object.Dump());
}

void AddOnce(std::vector<std::string>& ids, const std::string& id) {
  if (!id.empty() && std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
}

/// Heart fees paid here and not yet given back, with the matches of `payments`.
std::vector<std::string> Owed(const std::vector<std::string>& payments) {
  std::vector<std::string> ids;
  const std::vector<std::string> refunded = DuelHearts::List(DuelHearts::RefundedKey);
  for (const std::string& id : DuelHearts::List(DuelHearts::PaidKey)) {
    if (std::ranges::find(refunded, id) == refunded.end()) AddOnce(ids, id);
  }
  for (const std::string& id : payments) AddOnce(ids, id);
  return ids;
}

/// The hub holds only the signed-in player's matches: an owed one it holds is that player's. Owners of matches owed
/// nothing any more are forgotten.
void NoteOwners(const std::vector<std::string>& owed, const std::string& account) {
  bool changed = std::erase_if(state->owners, [&owed](const auto& entry) {
                   return std::ranges::find(owed, entry.first) == owed.end();
                 }) > 0;
  for (const std::string& id : owed) {
    if (account.empty() || !DuelHub::Holds(id)) continue;
    std::string& owner = state->owners[id];
    if (owner != account) {
      owner = account;
      changed = true;
    }
  }
  if (changed) WriteOwners();
}

void NoteOwners() { NoteOwners(Owed(Core::DuelPaidMoves::MatchesPaidFor()), DuelRuntime::SafeAccount()); }

bool MayRead(const std::shared_ptr<Core::IDuelService>& service) {
  return service && service->Ready() && DuelHub::Enabled() && DuelHub::HasLobby() && !DuelHub::LastReadFailed();
}

std::vector<std::string> NotAsked() {
  std::vector<std::string> ids = Unlisted();
  std::erase_if(ids, [](const std::string& id) { return state->asked.contains(id); });
  return ids;
}

void Settle(const DuelMatch& match) {
  DuelHearts::Settle(&match);
  DuelFlow::GiveBackUnsentPayments(match);
  // The read may have put the match in the hub; the lobby shows what the server lists.
  if (!match.IsLive()) DuelHub::Forget(match.Id);
}

/// The server has no such match for its player: nothing it could show is still owed.
void ForgetGone(const std::string& id) {
  DuelHearts::Forget(id);
  Core::DuelPaidMoves::ForgetEarlierRuns(id);
}

Task<> ReadUnlisted(std::shared_ptr<Core::IDuelService> service) {
  state->reading = true;
  for (const std::string& id : NotAsked()) {
    state->asked.insert(id);
    const Core::DuelMatchResult answer = co_await service->Get(id, std::nullopt, std::nullopt);
    if (DuelHub::Service() != service) break;
    if (answer.Match && answer.Match->Id == id) {
      Settle(*answer.Match);
    } else if (answer.Code == DuelCode::NotFound) {
      Log::Info("[Duels] Match {} is gone: its stored fee and payments are dropped.", id);
      ForgetGone(id);
    } else {
      state->asked.erase(id);  // no answer to judge by: the next lobby read asks again
      break;
    }
  }
  state->reading = false;
  NoteOwners();
}

}  // namespace

std::vector<std::string> Unlisted() {
  const std::string account = DuelRuntime::SafeAccount();
  if (account.empty()) return {};
  // This run's payments settle in this run.
  std::vector<std::string> ids = Owed(Core::DuelPaidMoves::EarlierRunsMatches());
  std::erase_if(ids, [&account](const std::string& id) {
    const auto owner = state->owners.find(id);
    return DuelHub::Holds(id) || owner == state->owners.end() || owner->second != account;
  });
  return ids;
}

void OnHubChanged() {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service || !DuelHub::HasLobby() || DuelHub::LastReadFailed()) return;
  NoteOwners();
  if (state->reading || !MayRead(service)) return;
  if (state->service.lock() != service) {
    state->service = service;
    state->asked.clear();
  }
  if (!NotAsked().empty()) ReadUnlisted(service).Forget();
}

void Hook() {
  DuelHub::Changed().Remove(&OnHubChanged);
  DuelHub::Changed().Add(&OnHubChanged);
}

}  // namespace Brackenhold::Duels::Ui::DuelUnlistedMatches
