// The calls that the game makes of AppMetrica.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace Brackenhold::Platform {

struct AppMetricaActivation {
  std::string apiKey;
  bool firstActivationAsUpdate = false;
  std::optional<bool> revenueAutoTrackingEnabled;
};

enum class AppMetricaAdType { Native, Banner, Rewarded, Interstitial, Mrec, Other };
LURBIN_ENUM_NAMES(AppMetricaAdType, Native, Banner, Rewarded, Interstitial, Mrec, Other);

struct AppMetricaAdRevenue {
  /// In `currency`, kept decimal.
  std::string revenue;
  std::string currency;
  AppMetricaAdType adType{};
  std::string adNetwork;
  std::string adUnitName;
  std::string precision;
};

class IAppMetrica {
 public:
  virtual ~IAppMetrica() = default;

  /// `activated` follows once the service is ready.
  virtual void Activate(const AppMetricaActivation& activation) = 0;
  /// None before `Activate`.
  virtual std::optional<AppMetricaActivation> Activation() const = 0;

  virtual void SetUserProfileId(const std::string& id) = 0;
  virtual void ReportUserAttribute(const std::string& name, const std::string& value) = 0;
  /// `json` is the text of an object, or empty.
  virtual void ReportEvent(const std::string& name, const std::string& json) = 0;
  virtual void ReportError(const std::string& message) = 0;
  virtual void ReportRevenue(std::int64_t micros, const std::string& currency) = 0;
  virtual void ReportAdRevenue(const AppMetricaAdRevenue& revenue) = 0;

  Event<> activated;
};

}  // namespace Brackenhold::Platform
