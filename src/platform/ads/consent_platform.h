// The consent platform: it learns whether the player must be asked about privacy, and asks with its own form. The
// answers themselves are `IConsentAnswers`. Any call may throw, and an answer may arrive on another thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Brackenhold::Platform {

struct ConsentDebugSettings {
  std::string testDeviceId;
  bool resetConsent = true;
  bool debugGeography = false;
};

class IConsentPlatform {
 public:
  /// Empty for success, else the failure's message.
  using Completion = std::function<void(std::optional<std::string> error)>;

  virtual ~IConsentPlatform() = default;

  virtual void SetDebug(const ConsentDebugSettings& settings) = 0;
  /// Fetches the player's consent state. `completion` may never come.
  virtual void RequestConsentInfoUpdate(Completion completion) = 0;
  virtual bool IsConsentFormRequired() const = 0;
  /// Ad requests may carry the player's choice.
  virtual bool CanRequestAds() const = 0;
  /// Whether the player may change their choice in the privacy options, which is where consent is asked for at all.
  virtual bool IsPrivacyOptionsRequired() const = 0;
  /// Shows the consent form, or the privacy options when the player already chose; `onClosed` follows its close.
  virtual void ShowConsentForm(Completion onClosed) = 0;
  virtual void SetTargetChildren(bool childDirected) = 0;
};

}  // namespace Brackenhold::Platform
