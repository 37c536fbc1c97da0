// The analytics provider over GameAnalytics.
#pragma once

#include <string>
#include <string_view>

#include "foundation/analytics/analytics_provider.h"

namespace Brackenhold::inline Foundation {

// Unlike the AppMetrica provider, this one is ready as soon as Initialize returns. The three name
// rules below are read by GetEventName, for design events only.
class GameAnalyticsEvents final : public IAnalytics {
 public:
  std::string_view Name() const override { return "GameAnalyticsEvents"; }
  // Counted in UTF-16 units over the joined name, separators included.
  int EventLengthLimit() const override { return 164; }
  // Applies to each step before joining; a step of 33 units is cut to 31.
  int EventStepLengthLimit() const override { return 32; }
  std::string_view EventSeparator() const override { return ":"; }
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
  // Opened at the end of Initialize and not closed again; a refused consent does not change it.
  bool _isInitialized = false;
};

}  // namespace Brackenhold::inline Foundation
