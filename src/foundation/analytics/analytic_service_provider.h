// The provider that passes every call on to a list of providers, and keeps the failure of one from the others.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "foundation/analytics/analytics_provider.h"

namespace Brackenhold::inline Foundation {

using AnalyticsServices = std::vector<std::shared_ptr<IAnalytics>>;

class AnalyticServiceProvider final : public IAnalytics {
 public:
  /// Hears the name of every design event that has nothing but steps.
  static inline PerRun<Event<std::string>> OnEventSent;

  explicit AnalyticServiceProvider(AnalyticsServices services);

  const AnalyticsServices& GetServices() const { return _services; }
  const std::string& GetServiceNames() const { return _serviceNames; }
  bool AreAllReady() const;
  /// "name:value,name:value", or "none".
  static std::string GetNames(const CustomFields& customFields);

  std::string_view Name() const override { return "AnalyticServiceProvider"; }
  bool IsInitialized() const override { return _isInitialized; }
  void Initialize() override;
  /// Each provider applies the id itself, when it starts.
  void SetUserIdentifier() override {}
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
  template <class Method, class... Args>
  void SendToReady(std::string_view operation, Method method, const Args&... args);

  AnalyticsServices _services;
  std::string _serviceNames;
  bool _isInitialized = false;
};

}  // namespace Brackenhold::inline Foundation
