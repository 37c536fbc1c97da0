// Links outside accounts (Google, Apple) to the player, lists and unlinks them. Every outcome comes as an event;
// nothing is thrown to the caller.
//
// A party counts only when the player record lists it among its linkable parties and the settings have an entry for
// it on the running platform.
#pragma once

#include <optional>
#include <vector>

#include "backend/core/errors/pelm_exception.h"
#include "backend/core/third_party/linking_data.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::SocialAuthentication {

using Data::ThirdParty;

inline PerRun<Event<>> OnInitializationSuccess;
/// Also for every failed listing after the first success.
inline PerRun<Event<PelmException>> OnInitializationFailed;
inline PerRun<Event<Data::LinkPostResponse>> OnLinkSuccessCallback;
inline PerRun<Event<ThirdParty, PelmException>> OnLinkFailureCallback;
inline PerRun<Event<Data::UnlinkResponse>> OnUnlinkSuccessCallback;
inline PerRun<Event<ThirdParty, PelmException>> OnUnlinkFailureCallback;
inline PerRun<Event<Data::LinkGetResponse>> OnGetAllLinksSuccessCallback;
/// The party is always `none`.
inline PerRun<Event<ThirdParty, PelmException>> OnGetAllLinksFailureCallback;
inline PerRun<Event<ThirdParty>> OnAccessRevoked;

/// The backend client is ready and the links were listed once.
bool Ready();
/// A copy of the links as last listed, with the changes made since.
std::vector<Data::LinkPostResponse> LinkedInfo();

/// Without settings, takes those of the section "third_parties".
void Initialize(std::optional<std::vector<Data::ThirdPartySettings>> settings = std::nullopt);
/// The platform's sign-in, and then the link.
void Link(ThirdParty party);
/// Ignored while an unlink of the party runs.
void Unlink(ThirdParty party);
void GetLinks();

/// The per-frame tick of the platforms' handlers.
void Update();
void UpdateSpecific(ThirdParty party);

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::SocialAuthentication
