// What the desktop's stand-ins draw in front of the game share: a cream card, in the phone's language.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace Brackenhold::Platform::Desktop {

/// The system's language, as the launcher read it from the desktop's locale: Persian or else English. A vendor's
/// screen speaks it, which may not be the game's.
std::string_view PhoneLanguage();

/// A banner stands under the phone's other screens, which cover the whole app.
enum class PhoneScreen { Banner, Whole };

/// A kept node in front of the game for a vendor's screen: what is built on it stands in the phone's direction. Call
/// `SpeakPhoneLanguage` on it once it is built.
Node& AddPhoneScreen(std::string name, PhoneScreen kind = PhoneScreen::Whole);

/// While `screen` stands in front of the game the back key reaches nothing behind it: `onBack` hears it, as a sheet
/// that the key cancels does, or nothing does, as with a form that must be answered.
void HoldBackKey(Node& screen, std::function<void()> onBack = {});

/// Keeps every term under `screen` in the phone's language: a vendor's screen (an ad, the privacy form, the share
/// sheet) is the vendor's, so an English phone shows no Persian ad before its player has chosen the game's language.
void SpeakPhoneLanguage(Node& screen);

/// A cream card as wide as the game's dialogs and as tall as its content, in the middle of `parent`.
Node& AddCreamCard(Node& parent);

}  // namespace Brackenhold::Platform::Desktop
