/*
 * Issues and checks HS256 JSON web tokens under one key that the database keeps. IssuePair and
 * OwnerOf both fetch that key through SigningKey, while Sign and Verify work with whatever key
 * their caller passes.
 */
#include "local_backend/tokens.h"

#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/text.h"

namespace Brackenhold::LocalBackend::Tokens {
namespace {

const char* NameOf(Use use) { return use == Use::Access ? "access" : "refresh"; }

// The first call makes and stores the key, later ones read it back; replacing the row voids the
// tokens signed before. The hex text itself serves as the HMAC key.
std::string SigningKey(const Context& context) {
  const Json row = context.db.Row("SELECT key FROM signing_key");
  if (!row.IsNull()) return row["key"].ToString();
  std::string key = ToHex(SecureRandomBytes(32));
  context.db.Execute("INSERT INTO signing_key VALUES (?)", {key});
  return key;
}

std::string Issue(const Context& context, const std::string& uuid, Use use) {
  Json claims = Json::Object(
      {{"token_type", NameOf(use)}, {"sub", uuid}, {"jti", ToHex(SecureRandomBytes(8))}, {"iat", context.now}});
  if (use == Use::Access) claims.Set("exp", context.now + context.options.accessTokenSeconds);
  return Sign(claims, SigningKey(context));
}

// Broken Base64 or JSON becomes null instead of an exception, so Verify can refuse it like a bad
// signature.
Json Decode(std::string_view piece) { return Json::TryParse(FromBase64Url(piece).value_or("")).value_or(Json()); }

}  // namespace

std::string Sign(const Json& claims, std::string_view key) {
  const std::string text = ToBase64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + ToBase64Url(claims.Dump());
  return text + "." + ToBase64Url(HmacSha256(key, text));
}

Json IssuePair(const Context& context, const std::string& uuid) {
  return Json::Object({{"access", Issue(context, uuid, Use::Access)}, {"refresh", Issue(context, uuid, Use::Refresh)}});
}

std::string OwnerOf(const Context& context, std::string_view token, Use use) {
  const Json claims = Verify(context, token, SigningKey(context));
  // Null claims from Verify name no type, so forged and expired tokens end here too.
  if (claims["token_type"].AsString() != NameOf(use)) throw Refusal(401, "BAD_TOKEN", "Token is invalid or expired");
  return claims["sub"].ToString();
}

Json Verify(const Context& context, std::string_view token, std::string_view key) {
  const std::vector<std::string> pieces = Text::Split(token, ".");
  if (key.empty() || pieces.size() != 3 || Decode(pieces[0])["alg"].AsString() != "HS256") return {};
  // The signature is taken over the received text, since dumping the parsed claims again could
  // write them differently.
  if (!SecureEquals(pieces[2], ToBase64Url(HmacSha256(key, pieces[0] + "." + pieces[1])))) return {};
  Json claims = Decode(pieces[1]);
  // Without "exp" a token never expires. One issued at 1000 for 300 seconds holds at 1299 and
  // fails at 1300.
  const bool expired = claims.Has("exp") && claims["exp"].AsInt64().value_or(0) <= context.now;
  return expired ? Json() : claims;
}

}  // namespace Brackenhold::LocalBackend::Tokens
