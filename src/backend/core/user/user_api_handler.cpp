#include "backend/core/user/user_api_handler.h"

#include <fmt/format.h>

#include "backend/core/data_utils.h"
#include "backend/core/errors/error_body.h"
#include "backend/core/errors/failures.h"
#include "backend/core/pelm_services.h"
#include "backend/core/tokens/authenticate.h"
#include "backend/core/tokens/jwt_utils.h"
#include "backend/core/user/user_prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core::UserApiHandler {
namespace {

using enum PelmExceptionErrorCode;

constexpr const char* kPlayerRoute = "/users/";

PerRun<Task<UserInfo>> fetchPlayerInfoTask;

Task<> RefreshIfInvalid() {
  if (JwtUtils::IsTokenValid(UserPrefs::TokenData()->Access)) co_return;
  MyDebug::LogWarning("Access token invalid, refreshing");
  co_await Authenticate::RefreshTokenIfNeeded(true);
}

/// What a request for the player's record says when it fails.
struct RequestMessages {
  /// The request never got an answer.
  const char* networkError;
  const char* unexpectedError;
  /// The answer is no record.
  const char* unreadable;
};

constexpr RequestMessages kFetching{
    "Network error while fetching player info: ", "Unexpected error while fetching player info: ",
    "Failed to deserialize user info response"};
constexpr RequestMessages kUpdating{
    "Network error while updating player info: ", "Unexpected error while updating player info: ",
    "Failed to deserialize updated user info response"};

PelmException RequestError(const HttpResponse& response, const RequestMessages& messages) {
  if (response.result == HttpResult::ProtocolError) {
    return {fmt::format("Server returned error {}: {}", response.status,
                        response.body.empty() ? "No response content" : ErrorBody::ForMessage(response.body)),
            TransportError};
  }
  return {fmt::format("{}Request failed: {} (Code: {})",
                      response.result == HttpResult::ConnectionError ? messages.networkError : messages.unexpectedError,
                      response.error.empty() ? "Unknown error" : response.error, response.status),
          TransportError};
}

/// The record that the backend answers with; none when this device has gone over to another player meanwhile.
Task<std::optional<UserInfo>> Exchange(ApiRequest request, RequestMessages messages) {
  const std::string sender = UserPrefs::UserInfoInstance().uuid;
  const HttpResponse response = co_await DataUtils::Send(std::move(request));
  if (response.result != HttpResult::Success) throw RequestError(response, messages);
  std::optional<UserInfo> answer = TryFromJsonText<UserInfo>(response.body);
  if (!answer) throw PelmException(messages.unreadable, TransportError);
  co_return UserPrefs::UserInfoInstance().uuid == sender ? answer : std::nullopt;
}

Task<UserInfo> FetchPlayerInfoInternal() {
  MyDebug::Verbose("Fetching player info");
  if (!UserPrefs::TokenData()) throw std::runtime_error("Token data is missing. Abandoning the process.");
  co_await RefreshIfInvalid();
  const std::optional<UserInfo> answer = co_await Exchange({.route = kPlayerRoute}, kFetching);
  if (answer) {
    ReplaceUser(answer);
    MyDebug::Verbose("Player info fetched successfully. Response: {}", answer->uuid);
  }
  co_return UserPrefs::UserInfoInstance();
}

/// `warning` takes the failure's message.
Task<> WarnOnFailure(AnyTask task, fmt::format_string<std::string> warning) {
  if (const std::exception_ptr failure = co_await FailureOf(task)) {
    MyDebug::LogWarning("{}", fmt::format(warning, MessageOf(failure)));
  }
}

}  // namespace

UserInfoUpdateBuilder& UserInfoUpdateBuilder::WithName(std::string name) {
  _userInfo.RecordName(std::move(name));
  return *this;
}

UserInfoUpdateBuilder& UserInfoUpdateBuilder::WithUsername(std::string username) {
  _userInfo.RecordUsername(std::move(username));
  return *this;
}

UserInfoUpdateBuilder& UserInfoUpdateBuilder::WithAvatarAsset(std::string avatarAsset) {
  _userInfo.RecordAvatarAsset(std::move(avatarAsset));
  return *this;
}

UserInfoUpdateBuilder& UserInfoUpdateBuilder::WithCustomProperty(std::string_view key, Json value) {
  _userInfo.RecordCustomProperty(key, std::move(value));
  return *this;
}

UserInfoUpdateBuilder& UserInfoUpdateBuilder::WithInternalProperty(std::string_view key, Json value) {
  _userInfo.RecordInternalProperty(key, std::move(value));
  return *this;
}

Task<UserInfo> UserInfoUpdateBuilder::Send() const {
  return UpdatePlayerInfoAsync(_userInfo, _allowDuringInitialization);
}

void UserInfoUpdateBuilder::Forget() const {
  WarnOnFailure(Send(), "Failed to update player info (fire-and-forget): {}").Forget();
}

UserInfoUpdateBuilder UpdatePlayerInfo() {
  PelmServices::RequireReady("PelmServices is not initialized. Cannot update player info.");
  return {UserPrefs::UserInfoInstance(), false};
}

UserInfoUpdateBuilder UpdatePlayerInfoInternal() { return {UserPrefs::UserInfoInstance(), true}; }

Task<UserInfo> UpdatePlayerInfoAsync(UserInfo userInfo, bool allowDuringInitialization) {
  if (!allowDuringInitialization)
    PelmServices::RequireReady("PelmServices is not initialized. Cannot update player info.");
  if (!UserPrefs::TokenData()) throw PelmException("Token data is missing. Cannot update player info.", NotReady);
  co_await RefreshIfInvalid();

  const Json changes = UserPrefs::UserInfoInstance().GetChangedFields(userInfo);
  if (changes.Size() == 0) {
    MyDebug::Verbose("No legal fields to update.");
    co_return userInfo;
  }
  MyDebug::Verbose("Updating player info with data: {}", changes.Dump());
  std::optional<UserInfo> answer =
      co_await Exchange({.method = "POST", .route = kPlayerRoute, .body = changes.Dump()}, kUpdating);
  if (answer) {
    for (const auto& [key, value] : userInfo.custom_properties.Members()) answer->custom_properties.Set(key, value);
    ReplaceUser(answer);
    MyDebug::Info("Player info updated successfully. Response: {}", answer->uuid);
  }
  co_return UserPrefs::UserInfoInstance();
}

Task<UserInfo> FetchPlayerInfo(bool allowDuringInitialization) {
  if (!allowDuringInitialization)
    PelmServices::RequireReady("PelmServices is not initialized. Cannot fetch player info.");
  if (fetchPlayerInfoTask->IsRunning()) {
    MyDebug::Info("Player info fetch in progress, sharing request");
  } else {
    *fetchPlayerInfoTask = FetchPlayerInfoInternal();
  }
  co_return co_await *fetchPlayerInfoTask;
}

void ReplaceUser(const std::optional<UserInfo>& player, const std::optional<TokenData>& tokens) {
  if (!player) throw PelmException("Link response alternate user is null", InvalidResponse);
  player->Validate();
  if (tokens) tokens->Validate();

  UserInfo cached = UserPrefs::UserInfoInstance();
  const bool changed = cached.uuid != player->uuid;
  // A first record is taken whole: there is nothing to keep, and linking needs its parties in this very run.
  UserPrefs::SetUserInfo(changed && !cached.uuid.empty() ? cached.ChangeUser(*player) : *player);
  if (tokens) UserPrefs::SetTokenData(tokens);
  UserPrefs::SetPlayerInfoSynced(PlayerInfoSyncRecord{.user = player->uuid,
                                                      .build = Authenticate::PlayerInfoBuild(),
                                                      .locale = Authenticate::PlayerInfoLocale(),
                                                      .at = DateTime::UtcNow().ToUnixSeconds()});
  OnUserFilled->Raise(changed);
}

void ReplaceRegionInfo(const std::optional<UserInfo>& comingUser) {
  if (!comingUser) throw PelmException("Coming user is null", InvalidResponse);
  comingUser->Validate();
  UserPrefs::SetUserInfo(UserInfo(UserPrefs::UserInfoInstance()).ChangeRegionInfo(*comingUser));
}

Task<> ValidateAndUpdateStoreIfNeeded() {
  const std::optional<UserInfo::Properties>& properties = UserPrefs::UserInfoInstance().properties;
  if (!properties) {
    co_return MyDebug::Verbose(
        "[ValidateAndUpdateStoreIfNeeded] UserInfo or properties is null, skipping store validation");
  }
  const std::string store = EnumName(Utils::GetStore());
  const std::string& stored = properties->brackenhold_store_name;
  if (stored == store) co_return MyDebug::Verbose("[ValidateAndUpdateStoreIfNeeded] Store name unchanged: {}", store);
  if (stored.empty()) {
    MyDebug::Info("[ValidateAndUpdateStoreIfNeeded] No stored store name found, updating to: {}", store);
  } else {
    MyDebug::Info("[ValidateAndUpdateStoreIfNeeded] Store changed from {} to {}, updating server", stored, store);
  }
  co_await WarnOnFailure(UpdatePlayerInfoInternal().WithInternalProperty("brackenhold_store_name", store).Send(),
                         "[ValidateAndUpdateStoreIfNeeded] Failed to validate/update store: {}");
}

}  // namespace Brackenhold::Pelm::Core::UserApiHandler
