// An analytics provider that writes down what reaches it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "foundation/analytics/analytics_provider.h"

namespace Brackenhold::Testing {

// Tests read the public lists directly, in order of arrival, and empty them between checks;
// nothing here removes an entry. It counts as initialized from the start, and kinds of event
// without a list are accepted and dropped.
class RecordingProvider final : public IAnalytics {
 public:
  std::string_view Name() const override { return "RecordingProvider"; }
  bool IsInitialized() const override { return true; }
  void Initialize() override {}
  void SetUserIdentifier() override {}
  void SetConsents() override {}
  void ResourceEvent(const ResourceReport&) override {}
  void BusinessEvent(const BusinessReport&) override {}
  void ProgressionEvent(const ProgressionReport&) override {}
  void NonLevelProgressionEvent(BrackenholdNonLevelStatus, const std::string&) override {}
  void SignUpEvent(const std::string&, const CustomFields&) override {}

  void ErrorEvent(BrackenholdErrorSeverity severity, const std::string& message) override {
    // Tests compare this exact form, the severity's name, a space and the message, as in
    // "WarningSeverity 3 left".
    errors.push_back(EnumName(severity) + " " + message);
  }
  void DesignEvent(const DesignReport& report) override {
    // Steps `a` and `b` become `a_b`, which hides where one step ends; designReports keeps them
    // apart. Both lists grow together, but their indexes stop matching once a test empties just
    // one.
    designEvents.push_back(Text::Join(report.eventSteps, "_"));
    designReports.push_back(report);
  }
  void UserSegmentation(const std::string& name, const std::string& value, int) override {
    // The number passed as third argument is not kept.
    segments.push_back(name + "=" + value);
  }

  std::vector<std::string> errors;
  std::vector<std::string> designEvents;
  /// The same, with their values and fields.
  std::vector<DesignReport> designReports;
  std::vector<std::string> segments;
};

}  // namespace Brackenhold::Testing
