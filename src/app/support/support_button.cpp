/*
 * Writes a support message, opens a chat link that carries it, and lets remote configuration show
 * or hide the button's parent. The message and the link are built anew at each click, from the
 * player record, device and configuration of that moment. The switch is applied at creation and
 * again whenever configuration data is filled in.
 */
#include "app/support/support_button.h"

#include <exception>

#include "backend/core/pelm_services.h"
#include "backend/data/config/remote_config_controller.h"
#include "backend/data/config/support_button_config.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/net/url.h"
#include "engine/scene/node.h"
#include "foundation/build_data/build_data.h"
#include "foundation/logging/my_debug.h"
#include "game/language/persian_letter_replacer.h"
#include "platform/device.h"
#include "platform/url_opener.h"

namespace Brackenhold::App {
namespace {

constexpr std::string_view kProductName = "Lurbin";

// Falls back to the device's id when the public id is blank or reading the record throws, so a
// failed read does not stop the message.
std::string UserId() {
  try {
    const std::string& publicId = Pelm::Core::PelmServices::UserInfo().public_id;
    if (!Text::IsBlank(publicId)) return publicId;
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[TelegramSupportButton] Reading the stored player record failed: {}", error.what());
  }
  return Platform::Device().uniqueId;
}

std::string Line(std::string_view term, std::string_view value) {
  return Localization::Translate(term) + ": " + std::string(value) + "\n";
}

}  // namespace

std::string SupportButton::BuildSupportMessage(const std::string& customPrefixText) {
  std::string message;
  if (!Text::IsBlank(customPrefixText)) message += Text::Trim(customPrefixText) + "\n\n";
  message += Localization::Translate("Support/MainMessage") + "\n\n";
  message += Line("Support/Game", kProductName);
  message += Line("Support/UserId", UserId());
  message += Line("Support/Version", Platform::Device().appVersion);
  message += Line("Support/BuildNumber", BuildDataUtils::GetUserBuildNumber());
  message += Line("Support/StoreName", EnumName(Utils::GetStore()));
  // Line ends each entry with a line break; the trim drops the last one.
  return Game::PersianLetterReplacer::DenormalizePersianLetters(Text::TrimEnd(message));
}

std::string SupportButton::SupportLink(const std::string& fallbackLink, const std::string& message) {
  const auto& config = Pelm::Config::SupportButtonConfigPrefs::CurrentInstance();
  // A configured url wins over the wired link. Slashes at the end are dropped, so "chat//" becomes
  // "chat?text=...".
  std::string link = Text::IsBlank(config.url) ? Text::Trim(fallbackLink) : config.url;
  while (!link.empty() && link.back() == '/') link.pop_back();
  // Escaped because the message holds spaces and line breaks, and its values may hold characters
  // that would end the parameter.
  return link + "?text=" + EscapeUrlData(message);
}

void SupportButton::OnCreated() {
  ApplyRemoteSwitch();
  // Kept until destruction rather than deactivation, so that a later fill can show the parent
  // again after an earlier one hid it.
  Pelm::Config::RemoteConfigController::OnDataFill->Add({this, &SupportButton::ApplyRemoteSwitch});
}

void SupportButton::OnDestroyed() { Pelm::Config::RemoteConfigController::OnDataFill->RemoveAllOf(this); }

void SupportButton::ApplyRemoteSwitch() const {
  if (Node* parent = GetNode().Parent()) {
    parent->SetActive(Pelm::Config::SupportButtonConfigPrefs::CurrentInstance().isEnabled);
  }
}

void SupportButton::OpenTelegramSupport() const {
  const std::string link = SupportLink(_wiring.supportChatLink, BuildSupportMessage(_wiring.customPrefixText));
  Log::Info("[TelegramSupportButton] Opening URL: {}", link);
  Service<Platform::IUrlOpener>().Open(link);
}

}  // namespace Brackenhold::App
