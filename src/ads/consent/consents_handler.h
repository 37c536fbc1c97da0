// Runs the consent flow once per run before ads start: the tracking step, then the consent platform with its form.
// Whatever happens the flow ends decided, with ads and analytics allowed where the platform fails. It lives on its
// own kept node, outside the persistent root that a first-start language change rebuilds.
#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"

namespace Brackenhold::Ads {

class ConsentsHandler final : public Component {
 public:
  struct Settings {
    bool debugMode = false;
    std::string debugDeviceID;
    int debugATTStatus = 0;
    bool askOnStart = false;
    float umpTimeoutSeconds = 15;
  };

  explicit ConsentsHandler(Settings settings) : _settings(std::move(settings)) {}

  /// Raised at every decision; a late answer after the time-out raises it again.
  static inline PerRun<Event<>> OnAuthorizationDecided;

  /// Starts the flow; only the first call of a run counts.
  static void HandleATTAuthorization();
  static bool IsAuthorizationDecided();
  /// Applies the analytics consent again and raises the decided event; also after the privacy form was closed.
  static void NotifyConsentResolved();
  static bool IsGDPRRequired();
  static bool IsGDPRConsentGranted();
  static bool IsPersonalizedAdsConsentGranted();
  static bool IsAnalyticsConsentGranted();
  static bool CanRequestGoogleAds();
  static void SetTargetChildren(bool coppaFlag);
  static int GetDebugATTStatus();
  /// The handler's node; null, with an error logged, without a handler.
  static Node* GetTransform();
  static ConsentsHandler* Instance();

  void HandleGoogleUMP(int trackingStatus);

 private:
  void OnCreated() override;
  void OnStarted() override;

  /// On the main thread, whatever thread the platform answered on.
  static void OnConsentInfoUpdated(std::optional<std::string> error);
  void FinishConsentInfo(const std::optional<std::string>& error);
  Routine TimeoutRoutine();
  void AuthorizationDecided();

  Settings _settings;
  RoutineHandle _timeoutRoutine;
};

}  // namespace Brackenhold::Ads
