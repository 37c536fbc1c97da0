// What the desktop's stand-ins draw in front of the game share: a cream card, in the phone's language.
#pragma once

#include <string_view>

#include "engine/scene/node.h"

namespace Brackenhold::Platform::Desktop {

/// The system's language, as the launcher read it from the desktop's locale: Persian or else English. A vendor's
/// screen speaks it, which may not be the game's.
std::string_view PhoneLanguage();

/// Keeps every term under `screen` in the phone's language: a vendor's screen (an ad, the privacy form, the share
/// sheet) is the vendor's, so an English phone shows no Persian ad before its player has chosen the game's language.
void SpeakPhoneLanguage(Node& screen);

/// A cream card as wide as the game's dialogs and as tall as its content, in the middle of `parent`.
Node& AddCreamCard(Node& parent);

}  // namespace Brackenhold::Platform::Desktop
