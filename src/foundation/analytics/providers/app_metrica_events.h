// The analytics provider over AppMetrica.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "foundation/analytics/analytics_provider.h"

namespace Brackenhold::inline Foundation {

// Reports are gated on the service's own confirmation of the activation; earlier ones are dropped,
// not queued. The limits and separator for event names come from the base class, as none is
// overridden here.
class AppMetricaEvents final : public IAnalytics, public Object {
 public:
  explicit AppMetricaEvents(std::string appKey) : _appKey(std::move(appKey)) {}

  /// True until the first activation on this installation.
  static bool IsFirstLaunch();

  std::string_view Name() const override { return "AppMetricaEvents"; }
  bool IsInitialized() const override { return _isInitialized; }

  void Initialize() override;
  void SetUserIdentifier() override;
  void SetConsents() override;

  void ErrorEvent(BrackenholdErrorSeverity severity, const std::string& message) override;
  void UserSegmentation(const std::string& name, const std::string& property, int dimension) override;
  void ResourceEvent(const ResourceReport& report) override;
  void BusinessEvent(const BusinessReport& report) override;
  void DesignEvent(const DesignReport& report) override;
  void ProgressionEvent(const ProgressionReport& report) override;
  void NonLevelProgressionEvent(BrackenholdNonLevelStatus status, const std::string& progressionType) override;
  void SignUpEvent(const std::string& method, const CustomFields& extraFields) override;

 private:
  // Handles the service's `activated` event; the user id goes out from here, after the activation.
  void OnActivation();
  void ReportEvent(const std::string& name, const CustomFields& fields) const;

  // Read only by Initialize, when it asks for the activation.
  std::string _appKey;
  // Turned on by OnActivation, not by Initialize, and not turned off again.
  bool _isInitialized = false;
};

}  // namespace Brackenhold::inline Foundation
