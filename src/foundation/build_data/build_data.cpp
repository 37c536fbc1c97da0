/*
 * Answers questions about the running build from one shipped record, with a fallback for each
 * value that is not set. GetStore asks the stored preference first and turns to the record only
 * without one.
 */
#include "foundation/build_data/build_data.h"

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/storage/files.h"
#include "foundation/analytics/analytics_prefs.h"

namespace Brackenhold::inline Foundation {
namespace {

// A missing file and one that cannot be parsed end alike, in a default record with an unknown
// store.
BuildData LoadShipped() {
  const std::string text = Files::TryRead(Files::Shipped("BH_Build_Settings.json")).value_or("");
  return TryFromJsonText<BuildData>(text).value_or(BuildData());
}

PerRun<BuildData> buildSettings{&LoadShipped};

std::string OrUnknown(const std::string& text) { return text.empty() ? "Unknown" : text; }

}  // namespace

BuildData& BuildDataUtils::Settings() { return *buildSettings; }

std::string BuildDataUtils::GetUserBuildNumber() { return OrUnknown(buildSettings->BuildNumber); }

std::string BuildDataUtils::GetScriptingBackend() { return OrUnknown(buildSettings->ScriptingBackend); }

DateTime BuildDataUtils::GetBuildDate() {
  return DateTime::ParseExact(buildSettings->LastBuildTime, "yyyy/MM/dd-HH:mm:ss").value_or(DateTime::Min());
}

Store BuildDataUtils::GetBuildStore() {
  if (buildSettings->StoreName == Store::Unknown) Log::Error("Store name is not set in BuildData");
  return buildSettings->StoreName;
}

// GetBuildStore logs an error for an unknown store, so through here that error appears only when
// neither source names one.
Store Utils::GetStore() {
  const Store stored = AnalyticsPrefs::Store();
  return stored == Store::Unknown ? BuildDataUtils::GetBuildStore() : stored;
}

}  // namespace Brackenhold::inline Foundation
