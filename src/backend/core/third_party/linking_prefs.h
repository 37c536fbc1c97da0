// What the device keeps of account linking: the links as last listed, the unlinks still owed, and the account id
// last seen per party. All under the backend client's prefix, for whichever player is signed in.
#pragma once

#include <string>
#include <vector>

#include "backend/core/third_party/linking_data.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::LinkingPrefs {

/// Kept without id tokens or another player's tokens; an unreadable list reads as empty.
std::vector<Data::LinkPostResponse> Links();
void SetLinks(const std::vector<Data::LinkPostResponse>& links);

std::vector<Data::ThirdParty> SilentUnlinkQueue();
void SetSilentUnlinkQueue(const std::vector<Data::ThirdParty>& queue);
void EnqueueSilentUnlink(Data::ThirdParty party);
void DequeueSilentUnlink(Data::ThirdParty party);

/// Adds a link unless one of its party is stored.
void AddLink(const Data::LinkPostResponse& link);
/// Also settles an unlink owed for the party.
void RemoveLink(Data::ThirdParty party);
void RemoveLink(const Data::UnlinkResponse& unlinkResponse);

std::string GetUserId(Data::ThirdParty party);
void SetUserId(Data::ThirdParty party, const std::string& id);

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::LinkingPrefs
