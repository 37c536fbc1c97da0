// How a sample writes a token wherever it shows one: four asterisks and the token's last four characters, so that no
// screen or log line ever holds a whole token.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/json_tree.h"

namespace Brackenhold::Samples {

/// "****" alone for a token of four characters or fewer, or none.
std::string MaskToken(std::string_view token);

/// Masks every token that an account link's answer may carry: the linked party's id token and another player's two
/// tokens, wherever they stand in the answer.
Json MaskLinkTokens(Json answer);

}  // namespace Brackenhold::Samples
