// The maker's ad player, which draws house banners, interstitials and rewarded ads over the game. Its answers are
// event texts that it hands, on the main thread and never inside a call, to the receiver named at `Initialize`.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Brackenhold::Platform {

/// Every call may throw when the player fails.
class IPelmAdsBridge {
 public:
  virtual ~IPelmAdsBridge() = default;

  virtual void Initialize(const std::string& receiverObject, const std::string& receiverMethod) = 0;
  virtual void Load(const std::string& format, const std::string& creativeJson) = 0;
  virtual void Show(const std::string& format, const std::string& optionsJson) = 0;
  virtual void Hide(const std::string& format) = 0;
  virtual void Destroy(const std::string& format) = 0;
  /// Whether the player opened the link.
  virtual bool OpenLink(const std::string& url) = 0;
};

/// Texts that a platform service sends to a receiver by its object's and method's names, as a phone's plug-in does.
namespace NativeMessages {

using Receiver = std::function<void(const std::string&)>;

/// Replaces an earlier receiver of the same names.
void Listen(std::string_view object, std::string_view method, Receiver receiver);
void Forget(std::string_view object, std::string_view method);
/// Main thread. Nothing happens when no receiver listens.
void Deliver(std::string_view object, std::string_view method, const std::string& text);

}  // namespace NativeMessages
}  // namespace Brackenhold::Platform
