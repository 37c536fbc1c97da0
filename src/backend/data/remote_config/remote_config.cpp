/*
 * Posts the player's properties to the backend, caches the answer whole and hands its parts on:
 * the configs to the experiments, the host list to the API hosts and the user record to the
 * region. FetchConfig admits one run at a time and detaches FetchAndAnnounce, which turns the
 * outcome of FetchRemoteConfig into a flag and events. The object getters read the cache and not
 * the state of this run, so they can answer before the first fetch ends.
 */
#include "backend/data/remote_config/remote_config.h"

#include <fmt/format.h>

#include "backend/core/data_utils.h"
#include "backend/core/errors/error_body.h"
#include "backend/core/errors/failures.h"
#include "backend/core/pelm_services.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/core/user/user_prefs.h"
#include "backend/data/remote_config/ab_test_handler.h"
#include "backend/data/remote_config/remote_config_prefs.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::RemoteConfig {
namespace {

using Core::PelmException;
using enum Core::PelmExceptionErrorCode;

constexpr std::string_view ExchangeRateParentKey = "exchange_rates";
constexpr std::string_view kUserInfoKey = "user_info";
constexpr std::string_view ApiHostsKey = "api_hosts";

struct State {
  bool fetching = false;
  bool fetchSuccessState = false;
  Json sessionExtraProperties;
  std::optional<Core::UserInfo> userInfo;
};

PerRun<State> state;

const Json* CachedObject(std::string_view key) {
  const Json& value = RemoteConfigPrefs::CachedRemoteConfigData()[key];
  // A value of another type counts as absent, so callers need only check for null.
  return value.IsObject() ? &value : nullptr;
}

void AddProperties(Json& properties, const Json& source) {
  for (const auto& [name, value] : source.Members()) {
    // Nulls are skipped, so a later source can replace an earlier value but cannot erase it.
    if (!name.empty() && !value.IsNull()) properties.Set(name, value);
  }
}

Task<HttpResponse> RequestConfig() {
  try {
    const Json body = Json::Object({{"properties", GetPlayerProperties()}});
    co_return Core::RequireWholeAnswer(
        co_await Core::DataUtils::Send({.method = "POST",
                                        .route = "/remoteconfig/",
                                        .body = body.Dump(),
                                        .timeoutSeconds = 2 * Core::UserPrefs::RequestTimeout()}));
  } catch (const PelmException&) {
    // Passes on with its own error code; only other exceptions become a TransportError.
    throw;
  } catch (const std::exception& error) {
    throw PelmException(fmt::format("Unexpected error while fetching remote config: {}", error.what()), TransportError);
  }
}

/// Caches the answer and runs the experiments on it. The answer is read on a worker: the frame that takes it takes
/// the start's other answers too, and has no room left for reading it, caching it and filling the models from it.
Task<Json> Accept(std::string body) {
  try {
    Json answer = co_await RunOnWorker([body = std::move(body)] { return Json::Parse(body); });
    const Json& configs = answer[UserDefinedParentKey];
    // The check comes before the cache is written, so a malformed answer leaves the earlier one in
    // place. Configs that are null pass, since a backend may have none to offer.
    if (!answer.IsObject() || !(configs.IsObject() || configs.IsNull())) throw JsonError("expected an object");
    // The cache takes a copy, so `configs` still refers to the local answer afterwards. This has
    // to precede the experiments, which write an arm's value into the cached configs and would
    // otherwise have it overwritten.
    RemoteConfigPrefs::SetCachedRemoteConfigData(answer);
    ABTestHandler::InitializeAbTesting(configs);
    co_return answer;
  } catch (const std::exception& error) {
    throw PelmException(fmt::format("Failed to parse remote config data: {}: {}",
                                    Core::TypeNameOf(std::current_exception()), error.what()),
                        InvalidResponse);
  }
}

void TakeApiHosts(const Json& hosts) {
  // Anything but an array leaves the alternate hosts as they were. An entry without a string value
  // is passed on as an empty name.
  if (!hosts.IsArray()) return;
  std::vector<std::string> names;
  for (const Json& host : hosts.Items()) names.push_back(host.AsString().value_or(""));
  Core::ApiHost::SetAlternateHosts(names);
}

void TakeRegion(const Json& answer) {
  // A missing key and a null value are told apart only for the log; both fall back to the player
  // that PelmServices holds.
  const Json* record = answer.Find(kUserInfoKey);
  if (!record) MyDebug::LogWarning("RemoteConfig: No user_info key found in remote config response");
  if (record && record->IsNull()) MyDebug::LogWarning("RemoteConfig: UserInfo key found but value is null");

  // Cleared first, so that a record that cannot be read leaves no player instead of the one from
  // an earlier fetch.
  state->userInfo.reset();
  try {
    state->userInfo = record && !record->IsNull() ? FromJson<Core::UserInfo>(*record) : Core::PelmServices::UserInfo();
    Core::UserApiHandler::ReplaceRegionInfo(state->userInfo);
  } catch (const std::exception& error) {
    // The failure ends here, so a bad user record does not fail a fetch whose configs are already
    // cached. If RemoteConfigUserInfo is logged as absent, the record could not be read; if
    // present, replacing the region failed.
    MyDebug::LogException(error, fmt::format("Failed to parse remote config user info. Exception: {}: {}"
                                             "\nContext: cached player absent: {}, RemoteConfigUserInfo absent: {}"
                                             "\nUserInfo Payload: {}\nFull Response: {}",
                                             Core::TypeNameOf(std::current_exception()), error.what(),
                                             Core::PelmServices::UserInfo().uuid.empty(), !state->userInfo,
                                             record ? record->Dump() : "<UserInfoKey not present>", answer.Dump()));
  }
}

void RunExperimentsOnCachedConfigs() {
  try {
    if (const Json* configs = UserDefinedConfigs()) ABTestHandler::InitializeAbTesting(*configs);
  } catch (const std::exception& error) {
    // Only logged, because the caller still has to clear `fetching` and tell the listeners.
    MyDebug::LogWarning("Failed to initialize AB Testing with cached data: {}", error.what());
  }
}

Task<> FetchAndAnnounce() {
  const bool succeeded = !co_await Core::FailureOf(FetchRemoteConfig());
  state->fetchSuccessState = succeeded;
  // After a success the experiments have already run inside Accept, so this covers only the failed
  // fetch.
  if (!succeeded) RunExperimentsOnCachedConfigs();
  // Those told fill the models from the answer, which is more than the frame that cached it has room for.
  co_await NextFrame();
  // Cleared before the events, so a listener may call FetchConfig again at once; otherwise that
  // call would be dropped.
  state->fetching = false;
  OnServerAnswer->Raise(succeeded);
  if (succeeded) OnSuccessfulFetch->Raise();
}

}  // namespace

void FetchConfig(Json extraProperties) {
  // A call during a running fetch is dropped together with its `extraProperties`.
  if (state->fetching) return;
  state->fetching = true;
  // Stored before the task starts, because GetPlayerProperties reads them while the request is
  // built. They stay for later requests until the next accepted call replaces them.
  state->sessionExtraProperties = std::move(extraProperties);
  FetchAndAnnounce().Forget();
}

Task<> FetchRemoteConfig() {
  if (!Core::PelmServices::Ready()) throw PelmException("Pelm services are not ready", NotReady);
  const HttpResponse response = co_await RequestConfig();
  if (!response.IsOk()) {
    throw PelmException(
        fmt::format("Server returned error {}: {}", response.status, Core::ErrorBody::ForMessage(response.body)),
        TransportError);
  }
  const Json answer = co_await Accept(response.body);
  TakeApiHosts(answer[ApiHostsKey]);
  TakeRegion(answer);
  // Set here too, for callers that await this task directly and not through FetchConfig.
  state->fetchSuccessState = true;
}

bool IsFetching() { return state->fetching; }
// Starting a new fetch does not reset this, so the previous result stands while one is running.
bool IsFetchedAndReady() { return state->fetchSuccessState; }

Json GetPlayerProperties() {
  Json properties = Json::Object();
  try {
    AddProperties(properties, Core::UserInfo::Properties::GeneratePropertiesDynamicPlayerProperties());
  } catch (const std::exception& error) {
    // Without the device's properties the request still goes out with the custom ones and the
    // caller's.
    MyDebug::LogWarning("Failed to add system properties: {}", error.what());
  }
  AddProperties(properties, Core::PelmServices::UserInfo().custom_properties);
  AddProperties(properties, state->sessionExtraProperties);
  return properties;
}

const Json* UserDefinedConfigs() { return CachedObject(UserDefinedParentKey); }
const Json* ExchangeRates() { return CachedObject(ExchangeRateParentKey); }
const Json* UserInfo() { return CachedObject(kUserInfoKey); }

const std::optional<Core::UserInfo>& RemoteConfigUserInfo() { return state->userInfo; }

}  // namespace Brackenhold::Pelm::RemoteConfig
