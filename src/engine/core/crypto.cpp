/*
 * Wraps OpenSSL's one-call functions so that bytes go in as views and come out as strings, and a
 * failure is thrown.
 */
#include "engine/core/crypto.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

#include "engine/core/encoding.h"

namespace Brackenhold::inline Engine {
namespace {

// An empty view may carry a null pointer, so a valid address stands in for it; the length passed
// beside it stays 0.
const unsigned char* In(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

}  // namespace

std::string Sha256(std::string_view bytes) {
  // Full size from the start, as OpenSSL writes straight into the string's buffer.
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  if (!SHA256(In(bytes), bytes.size(), Out(digest))) throw std::runtime_error("SHA-256 is not available");
  return digest;
}

std::string Sha256Hex(std::string_view bytes) { return ToHex(Sha256(bytes)); }

std::string HmacSha256(std::string_view key, std::string_view bytes) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  if (!HMAC(EVP_sha256(), In(key), static_cast<int>(key.size()), In(bytes), bytes.size(), Out(digest), nullptr)) {
    throw std::runtime_error("HMAC-SHA256 is not available");
  }
  return digest;
}

std::string SecureRandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) throw std::runtime_error("No secure random source");
  return bytes;
}

bool SecureEquals(std::string_view left, std::string_view right) {
  // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both.
  return left.size() == right.size() && CRYPTO_memcmp(In(left), In(right), left.size()) == 0;
}

}  // namespace Brackenhold::inline Engine
