#include "backend/core/third_party/linking_prefs.h"

#include <algorithm>

#include "backend/core/user/user_prefs.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::LinkingPrefs {
namespace {

using Data::ThirdParty;

std::string Key(std::string_view name) { return UserPrefs::GetKeysPrefix() + std::string(name); }

/// A cached link holds nothing that signs anyone in.
Data::LinkPostResponse WithoutSecrets(Data::LinkPostResponse link) {
  if (link.social_account_info) link.social_account_info->id_token.clear();
  if (link.alternate_user) link.alternate_user->tokens.reset();
  return link;
}

/// Only the length of unreadable text is logged: it may hold accounts, e-mail addresses and tokens.
template <class T>
std::vector<T> ReadList(std::string_view name, std::string_view what) {
  const std::string stored = Prefs::GetString(Key(name));
  if (stored.empty()) return {};
  try {
    return FromJsonText<std::vector<T>>(stored);
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Failed to read the stored {}: {} (stored text of {} characters)", what, error.what(),
                        stored.size());
    return {};
  }
}

template <class T>
void WriteList(std::string_view name, std::string_view what, const std::vector<T>& list) {
  try {
    Prefs::SetString(Key(name), ToJson(list).Dump());
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Failed to store the {}: {}", what, error.what());
  }
}

}  // namespace

std::vector<Data::LinkPostResponse> Links() { return ReadList<Data::LinkPostResponse>("links", "links"); }

void SetLinks(const std::vector<Data::LinkPostResponse>& links) {
  std::vector<Data::LinkPostResponse> kept;
  kept.reserve(links.size());
  for (const Data::LinkPostResponse& link : links) kept.push_back(WithoutSecrets(link));
  WriteList("links", "links", kept);
}

std::vector<ThirdParty> SilentUnlinkQueue() { return ReadList<ThirdParty>("silent_unlink", "silent unlink queue"); }

void SetSilentUnlinkQueue(const std::vector<ThirdParty>& queue) {
  WriteList("silent_unlink", "silent unlink queue", queue);
}

void EnqueueSilentUnlink(ThirdParty party) {
  std::vector<ThirdParty> queue = SilentUnlinkQueue();
  if (std::ranges::find(queue, party) != queue.end()) return;
  queue.push_back(party);
  MyDebug::Info("Silent unlink tracked for {}", party);
  SetSilentUnlinkQueue(queue);
}

void DequeueSilentUnlink(ThirdParty party) {
  std::vector<ThirdParty> queue = SilentUnlinkQueue();
  if (std::erase(queue, party) == 0) return;
  MyDebug::Info("Silent unlink removed for {}", party);
  SetSilentUnlinkQueue(queue);
}

void AddLink(const Data::LinkPostResponse& link) {
  std::vector<Data::LinkPostResponse> links = Links();
  const ThirdParty party = link.Party();
  if (std::ranges::any_of(links, [&](const auto& stored) { return Data::NamesParty(stored.detail, party); })) {
    MyDebug::LogWarning("Link already exists for {}", party);
    return;
  }
  MyDebug::Info("Link tracked for {}", link.detail->app_party->id);
  links.push_back(link);
  SetLinks(links);
}

void RemoveLink(ThirdParty party) {
  MyDebug::Info("Removing link for {}", party);
  std::vector<Data::LinkPostResponse> links = Links();
  std::erase_if(links, [&](const auto& stored) { return Data::NamesParty(stored.detail, party); });
  SetLinks(links);
  DequeueSilentUnlink(party);
  MyDebug::Verbose("Link removed for {}", party);
}

void RemoveLink(const Data::UnlinkResponse& unlinkResponse) { RemoveLink(unlinkResponse.Party()); }

std::string GetUserId(ThirdParty party) { return Prefs::GetString(Key("thirdparty_" + EnumName(party))); }

void SetUserId(ThirdParty party, const std::string& id) { Prefs::SetString(Key("thirdparty_" + EnumName(party)), id); }

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::LinkingPrefs
