// The phone's messaging service, which gives the device its push token and delivers pushes.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Brackenhold::Platform {

struct MessagingMessage {
  /// The notification part's texts, when the push has one.
  std::optional<std::string> title;
  std::optional<std::string> body;
  std::map<std::string, std::string> data;
  /// The player tapped the push's notification to open the app.
  bool openedFromNotification = false;
};

/// Its callbacks may come on any thread.
class IMessaging {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const MessagingMessage& message)>;
  /// The token, or none with the failure's text.
  using TokenAnswer = std::function<void(const std::optional<std::string>& token, const std::string& failure)>;

  virtual ~IMessaging() = default;

  /// Replaces the handlers of the token and message events. May throw.
  virtual void Subscribe(TokenHandler onToken, MessageHandler onMessage) = 0;
  virtual void Unsubscribe() = 0;
  virtual void RequestToken(TokenAnswer answer) = 0;
};

}  // namespace Brackenhold::Platform
