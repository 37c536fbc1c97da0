/*
 * Hides tokens in text and in JSON before a sample shows them. MaskLinkTokens walks the tree and
 * rebuilds its objects and arrays; a string under a token's name goes through MaskToken, and other
 * values are kept. Names decide, so the match in IsTokenMember is exact, capitals included.
 */
#include "samples/token_mask.h"

#include <array>

#include "engine/core/text.h"

namespace Brackenhold::Samples {
namespace {

constexpr std::string_view kStars = "****";
constexpr std::size_t kShownCharacters = 4;
/// The members of a link's answer that hold tokens: the party's proof of the account and another player's pair.
constexpr std::array<std::string_view, 3> kTokenMembers = {"id_token", "Access", "Refresh"};

bool IsTokenMember(std::string_view name) {
  for (const std::string_view member : kTokenMembers) {
    if (member == name) return true;
  }
  return false;
}

}  // namespace

std::string MaskToken(std::string_view token) {
  // Counted in characters, not bytes, so the cut can't split a UTF-8 sequence: "abcdef" gives
  // "****cdef".
  const std::u32string characters = Text::ToUtf32(token);
  if (characters.size() <= kShownCharacters) return std::string(kStars);
  return std::string(kStars) + Text::ToUtf8(characters.substr(characters.size() - kShownCharacters));
}

Json MaskLinkTokens(Json answer) {
  if (answer.IsObject()) {
    Json masked = Json::Object();
    for (const JsonMember& member : answer.Members()) {
      // A token name over an object or array doesn't mask it whole; the walk goes on inside.
      const bool isToken = member.value.IsString() && IsTokenMember(member.name);
      masked.Set(member.name, isToken ? Json(MaskToken(member.value.ToString())) : MaskLinkTokens(member.value));
    }
    return masked;
  }
  if (answer.IsArray()) {
    Json masked = Json::Array();
    for (const Json& item : answer.Items()) masked.Push(MaskLinkTokens(item));
    return masked;
  }
  return answer;
}

}  // namespace Brackenhold::Samples
