/*
 * Brings pushes to the subscribed handler by three ways: the push that started the game, one that
 * the player opens in the tray, and those that a polling loop fetches from the outbox. Subscribe
 * starts the loop, which goes on while a message handler is set; Unsubscribe only clears the
 * handlers, and the loop ends when it next looks.
 */
#include "platform/desktop/desktop_messaging.h"

#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/json_tree.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/net/http.h"
#include "engine/scene/lifecycle.h"
#include "engine/storage/files.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/phone_tray.h"
#include "platform/desktop/stand_in_server.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr const char* kService = "messaging";
/// Beyond its hold, how long an answer may take before the ask is given up and made again.
constexpr double kAnswerSeconds = 15;

MessagingMessage MessageOf(const Json& item) {
  MessagingMessage message{.title = item["title"].AsString(), .body = item["body"].AsString()};
  for (const auto& [name, value] : item["data"].Members()) message.data[name] = value.ToString();
  return message;
}

// An answer that does not parse, or has no "messages" array, counts as no pushes. Each push is
// journalled as delivered while it is read, so take an answer apart only once.
std::vector<MessagingMessage> MessagesOf(std::string_view outboxAnswer) {
  const auto answer = Json::TryParse(outboxAnswer);
  std::vector<MessagingMessage> messages;
  if (!answer || !(*answer)["messages"].IsArray()) return messages;
  for (const Json& item : (*answer)["messages"].Items()) {
    Journal::Record(kService, "deliver", {{"message_id", item["message_id"]}, {"title", item["title"]}});
    messages.push_back(MessageOf(item));
  }
  return messages;
}

}  // namespace

std::string DesktopMessaging::OutboxUrl() { return StandInServerUrl("/messaging/outbox/"); }

// Names no "wait", unlike the body that FetchOnce sends.
std::string DesktopMessaging::OutboxRequestBody() { return Json::Object({{"token", DeviceToken()}}).Dump(); }

void DesktopMessaging::ShowInTray(std::string_view outboxAnswer) {
  for (const MessagingMessage& push : MessagesOf(outboxAnswer)) PhoneTray::Show(push);
}

void DesktopMessaging::Open(const MessagingMessage& push) {
  if (_onMessage) _onMessage(push);
}

std::string DesktopMessaging::DeviceToken() {
  const Path file = Files::DataFolder() / "messaging_token";
  // A blank file counts as none and gets a new token; whitespace around a stored one, such as a
  // last newline, is dropped.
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
  // A push that started the game is handed over as opened, once.
  const auto& launch = PhoneTray::Launch();
  if (launch && launch->IsPush() && !std::exchange(_launchHandedOver, true) && _onMessage) {
    _onMessage(launch->ToMessage(true));
  }
  // The flag stays set after Unsubscribe until the loop has noticed, so subscribing again in the
  // meantime carries on with the running loop instead of starting a second one.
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
    const double asked = Time::RealtimeSinceStartup();
    co_await FetchOnce();
    // A held ask that ended is followed at once by the next, in the frame of its answer.
    const double left = kPollSeconds - (Time::RealtimeSinceStartup() - asked);
    // An answer after 2 seconds leaves 5 - 2 = 3 to wait; one held for 60 leaves -55, so no wait.
    if (left > 0) co_await DelayRealtime(left);
  }
  _polling = false;
}

Task<> DesktopMessaging::FetchOnce() {
  // Gives up after 60 + 15 = 75 seconds, later than the hold, so that an ask held to its end can
  // still be answered.
  const HttpResponse response =
      co_await Http::Send({.method = "POST",
                           .url = OutboxUrl(),
                           .headers = {{"Content-Type", "application/json"}},
                           .body = Json::Object({{"token", DeviceToken()}, {"wait", kHoldSeconds}}).Dump(),
                           .timeoutSeconds = kHoldSeconds + kAnswerSeconds});
  if (!response.IsOk()) co_return;
  // A phone hands pushes to the app in front; the others wait in the tray.
  if (!Lifecycle::HasFocus() || Lifecycle::IsPaused()) co_return ShowInTray(response.body);
  for (const MessagingMessage& push : MessagesOf(response.body)) {
    // Looked at anew, as Unsubscribe may have cleared the handler while the answer was awaited,
    // and calling an empty std::function throws.
    if (_onMessage) _onMessage(push);
  }
}

}  // namespace Brackenhold::Platform::Desktop
