// Digests, signatures and unguessable bytes. Bytes travel in std::string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Brackenhold::inline Engine {

/// The 32 bytes of the digest.
std::string Sha256(std::string_view bytes);
/// The digest as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

/// From the system's secure source, so never repeatable: for secrets and ids, not for play.
std::string SecureRandomBytes(std::size_t count);
/// Compares in a time that does not tell where the two differ.
bool SecureEquals(std::string_view left, std::string_view right);

}  // namespace Brackenhold::inline Engine
