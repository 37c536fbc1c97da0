#include "platform/desktop/desktop_messaging.h"

#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/json_tree.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/waits.h"
#include "engine/net/http.h"
#include "engine/scene/lifecycle.h"
#include "engine/storage/files.h"
#include "engine/storage/settings.h"
#include "platform/desktop/journal.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr const char* kService = "messaging";

/// Where the backend that the game talks to keeps this device's pushes: beside its API, outside it.
std::string OutboxUrl() {
  const Json& backend = Settings::Section("backend");
  return "https://" + backend["baseLabel"].ToString() + "." + backend["mainDomain"].ToString() + "/messaging/outbox/";
}

MessagingMessage MessageOf(const Json& item) {
  MessagingMessage message{.title = item["title"].AsString(), .body = item["body"].AsString()};
  for (const auto& [name, value] : item["data"].Members()) message.data[name] = value.ToString();
  return message;
}

}  // namespace

std::string DesktopMessaging::DeviceToken() {
  const Path file = Files::DataFolder() / "messaging_token";
  if (auto stored = Files::TryRead(file); stored && !Text::IsBlank(*stored)) return Text::Trim(*stored);
  const std::string token = "desktop-" + ToHex(SecureRandomBytes(16));
  Files::Write(file, token);
  return token;
}

void DesktopMessaging::Subscribe(TokenHandler onToken, MessageHandler onMessage) {
  _onToken = std::move(onToken);
  _onMessage = std::move(onMessage);
  Journal::Record(kService, "subscribe");
  if (_onToken) _onToken(DeviceToken());
  if (!std::exchange(_polling, true)) Poll().Forget();
}

void DesktopMessaging::Unsubscribe() {
  _onToken = nullptr;
  _onMessage = nullptr;
}

void DesktopMessaging::RequestToken(TokenAnswer answer) {
  if (answer) answer(DeviceToken(), "");
}

Task<> DesktopMessaging::Poll() {
  while (_onMessage) {
    // A phone hands pushes to the app in front; the others wait.
    if (Lifecycle::HasFocus() && !Lifecycle::IsPaused()) co_await FetchOnce();
    co_await DelayRealtime(kPollSeconds);
  }
  _polling = false;
}

Task<> DesktopMessaging::FetchOnce() {
  const HttpResponse response = co_await Http::Send({.method = "POST",
                                                     .url = OutboxUrl(),
                                                     .headers = {{"Content-Type", "application/json"}},
                                                     .body = Json::Object({{"token", DeviceToken()}}).Dump()});
  if (!response.IsOk()) co_return;
  const auto answer = Json::TryParse(response.body);
  if (!answer || !(*answer)["messages"].IsArray()) co_return;
  for (const Json& item : (*answer)["messages"].Items()) {
    Journal::Record(kService, "deliver", {{"message_id", item["message_id"]}, {"title", item["title"]}});
    if (_onMessage) _onMessage(MessageOf(item));
  }
}

}  // namespace Brackenhold::Platform::Desktop
