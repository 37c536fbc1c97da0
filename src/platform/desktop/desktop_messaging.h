// The phone's messaging service on the desktop: one token per data folder, and the pushes that the local backend
// queued for it, fetched while the game is in front.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "platform/messaging.h"

namespace Brackenhold::Platform::Desktop {

class DesktopMessaging final : public IMessaging, public Object {
 public:
  /// How often the outbox is asked, in seconds of real time.
  static constexpr double kPollSeconds = 5;

  void Subscribe(TokenHandler onToken, MessageHandler onMessage) override;
  void Unsubscribe() override;
  void RequestToken(TokenAnswer answer) override;

  /// This device's token: made once, then kept in the data folder.
  static std::string DeviceToken();

 private:
  Task<> Poll();
  Task<> FetchOnce();

  TokenHandler _onToken;
  MessageHandler _onMessage;
  bool _polling = false;
};

}  // namespace Brackenhold::Platform::Desktop
