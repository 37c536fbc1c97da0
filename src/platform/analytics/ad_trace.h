// The calls that the game makes of the AdTrace attribution service.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/json.h"

namespace Brackenhold::Platform {

enum class AdTraceEnvironment { Sandbox, Production };
LURBIN_ENUM_NAMES(AdTraceEnvironment, Sandbox, Production);

enum class AdTraceLogLevel { Error = 5, Suppress = 7 };
LURBIN_ENUM_NAMES(AdTraceLogLevel, Error, Suppress);

/// The app secret that was issued for one store's build. It is never logged.
struct AdTraceSecretInfo {
  std::int64_t secretId = 0;
  std::int64_t info1 = 0;
  std::int64_t info2 = 0;
  std::int64_t info3 = 0;
  std::int64_t info4 = 0;

  LURBIN_JSON(secretId, info1, info2, info3, info4)
};

struct AdTraceLaunch {
  std::string appToken;
  AdTraceEnvironment environment = AdTraceEnvironment::Production;
  AdTraceLogLevel logLevel = AdTraceLogLevel::Error;
  bool sendInBackground = false;
  bool eventBuffering = false;
  bool launchDeferredDeepLink = true;
  std::optional<AdTraceSecretInfo> appSecret;
};

struct AdTraceEvent {
  std::string token;
  std::optional<double> revenue;
  std::string currency;
  std::string transactionId;
  std::vector<std::pair<std::string, std::string>> values;
};

class IAdTrace {
 public:
  virtual ~IAdTrace() = default;

  virtual void Start(const AdTraceLaunch& launch) = 0;
  virtual void Track(const AdTraceEvent& event) = 0;
};

}  // namespace Brackenhold::Platform
