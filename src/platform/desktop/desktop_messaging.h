// The phone's messaging service on the desktop: one token per data folder, and the pushes that the local backend
// queued for it, fetched while the game is in front. The backend holds the ask until a push comes, so that the game
// sleeps meanwhile, as a phone's does until the system hands it a push.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "platform/messaging.h"

namespace Brackenhold::Platform::Desktop {

class DesktopMessaging final : public IMessaging, public Object {
 public:
  /// How long the outbox holds an ask while no push waits for the device.
  static constexpr double kHoldSeconds = 60;
  /// The least time between two asks, in seconds of real time: an answer that comes at once, a failure or that of a
  /// backend in this process, is followed by the next ask only then.
  static constexpr double kPollSeconds = 5;

  void Subscribe(TokenHandler onToken, MessageHandler onMessage) override;
  void Unsubscribe() override;
  void RequestToken(TokenAnswer answer) override;

  /// This device's token: made once, then kept in the data folder.
  static std::string DeviceToken();
  /// Where the backend keeps this device's pushes, and the request that takes them.
  static std::string OutboxUrl();
  static std::string OutboxRequestBody();
  /// Puts the pushes of an answer of the outbox in the phone's tray, as for a game that is not in front.
  static void ShowInTray(std::string_view outboxAnswer);

  /// The player opened a push of the tray while the game runs.
  void Open(const MessagingMessage& push);

 private:
  Task<> Poll();
  Task<> FetchOnce();

  TokenHandler _onToken;
  MessageHandler _onMessage;
  bool _polling = false;
  bool _launchHandedOver = false;
};

}  // namespace Brackenhold::Platform::Desktop
