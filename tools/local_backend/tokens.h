// The signed tokens that the backend issues and checks.
#pragma once

#include <string>
#include <string_view>

#include "local_backend/call.h"

namespace Brackenhold::LocalBackend::Tokens {

enum class Use { Access, Refresh };

/// {"access", "refresh"}. Refresh tokens never expire and never replace each other, so devices can share a player.
Json IssuePair(const Context& context, const std::string& uuid);

/// The uuid that one of our tokens names. A forged, expired or misused one is refused with 401.
std::string OwnerOf(const Context& context, std::string_view token, Use use);

/// An HS256 token of the claims.
std::string Sign(const Json& claims, std::string_view key);

/// The claims of an HS256 token that was signed with `key` and has not expired; else null.
Json Verify(const Context& context, std::string_view token, std::string_view key);

}  // namespace Brackenhold::LocalBackend::Tokens
