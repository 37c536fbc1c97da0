// A run with the desktop's stand-ins, and a short way to read what they received.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/settings.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/analytics/providers/default_providers.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/stand_ins.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {

class VendorTest : public EngineTest {
 protected:
  void OnRunStarted() override { Platform::Desktop::InstallStandIns(); }

  static void StartAnalytics() { AnalyticsManager::Initialize(MakeAnalyticsProviders()); }
  static void SetVendors(std::string_view json) { Settings::Override("vendors", Json::Parse(json)); }

  /// One member of each line that `service` received as `action`.
  static std::vector<std::string> Received(std::string_view service, std::string_view action, std::string_view member) {
    std::vector<std::string> values;
    for (const Json& line : Platform::Desktop::Journal::Read(service, action))
      values.push_back(line[member].ToString());
    return values;
  }

  /// The details of the latest such line, as JSON.
  static std::string Last(std::string_view service, std::string_view action = "event") {
    const std::vector<Json> lines = Platform::Desktop::Journal::Read(service, action);
    if (lines.empty()) return {};
    Json details = lines.back();
    for (const char* member : {"time", "service", "action"}) details.Remove(member);
    return details.Dump();
  }
};

}  // namespace Brackenhold::Testing
