// The analytics provider over Firebase Analytics and Crashlytics.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"
#include "foundation/analytics/analytics_provider.h"

namespace Brackenhold::inline Foundation {

class FirebaseEvents final : public IAnalytics, public Object {
 public:
  /// Raised once, when Firebase is ready; push messaging waits for it.
  static inline PerRun<Event<>> OnInitialized;

  static bool IsInitializationComplete();
  /// Whether Firebase could start. It ends after the check, never inside it, and fails as the check did.
  static Task<bool> InitializationTask();

  std::string_view Name() const override { return "FirebaseEvents"; }
  int EventLengthLimit() const override { return 40; }
  bool IsInitialized() const override { return _hasApp; }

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
  Task<> CheckDependencies();
  void SetUp();
  void LogEvent(const std::string& name, const CustomFields& parameters) const;

  bool _hasApp = false;
};

}  // namespace Brackenhold::inline Foundation
