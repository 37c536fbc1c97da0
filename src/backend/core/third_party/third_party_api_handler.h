// The three link routes of the backend: link an outside account, list the links, unlink one.
#pragma once

#include "backend/core/third_party/linking_data.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::ThirdPartyAPIHandler {

/// An accepted link, after it is cached; a link found at another player has made that player the local one.
Task<Data::LinkPostResponse> Link(Data::LinkAccountInfo thirdPartyUser, Data::ThirdPartySettings settings,
                                  CancellationToken token = {});
/// Also caches the list; a 404 is an empty one.
Task<Data::LinkGetResponse> GetLinks(CancellationToken token = {});
/// A link that the backend does not know counts as unlinked.
Task<Data::UnlinkResponse> Unlink(Data::ThirdPartySettings settings, CancellationToken token = {});

/// The backend's id of the party, from the player record. Throws `InvalidRequest` when the record lacks it.
std::string GetParty(Data::ThirdParty party);

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::ThirdPartyAPIHandler
