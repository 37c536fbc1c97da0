/*
 * Saves and loads single values by key over the backend's cloud save route, and copies the
 * player's own saves into the device's cache. Both calls check their input and the services first,
 * note who is asking, send, sort out the one status that has its own exception, and leave the rest
 * to `ReadSave`. The cache is written last, so a failure at any earlier step leaves it as it was.
 */
#include "backend/data/cloud_save/cloud_save.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "backend/core/data_utils.h"
#include "backend/core/errors/error_body.h"
#include "backend/core/pelm_services.h"
#include "backend/data/cloud_save/cloud_save_prefs.h"
#include "engine/net/url.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::CloudSave {
namespace {

using Core::PelmException;
using enum Core::PelmExceptionErrorCode;

constexpr const char* kRoute = "/cloudsave/";

void RequireKey(const std::string& key) {
  if (key.empty()) throw PelmException("Key cannot be null or empty", InvalidRequest);
}

/// What a failed send says: a backend failure keeps its code, anything else is a transport error.
struct SendMessages {
  const char* requestFailed;
  const char* unexpectedError;
};

constexpr SendMessages kSaving{"Request failed while saving data: ", "Unexpected error while saving data: "};
constexpr SendMessages kLoading{"Request failed while loading data: ", "Unexpected error while loading data: "};

// Takes its parameters by value because they must outlive the `co_await`. Statuses such as 404 and
// 412 have to come back as answers, since the callers tell them apart.
Task<HttpResponse> Send(Core::ApiRequest request, SendMessages messages) {
  try {
    // The `PelmException` handler stands before the general one so that its error code survives. A
    // failure "no route" while saving becomes "Request failed while saving data: no route" with
    // the same code.
    co_return Core::RequireWholeAnswer(co_await Core::DataUtils::Send(std::move(request)));
  } catch (const PelmException& error) {
    throw PelmException(messages.requestFailed + std::string(error.what()), error.ErrorCode);
  } catch (const std::exception& error) {
    throw PelmException(messages.unexpectedError + std::string(error.what()), TransportError);
  }
}

SaveModel ReadSave(const HttpResponse& response, const char* unreadableMessage) {
  // The status is checked before the body is parsed, so an error body is never taken for a save.
  if (!response.IsOk()) throw Core::ServerError(response);
  std::optional<SaveModel> save = TryFromJsonText<SaveModel>(response.body);
  if (!save) throw PelmException(unreadableMessage, InvalidResponse);
  // The revision comes from the header, not from the body, and is empty without an ETag.
  save->revision = response.headers.Find("ETag").value_or("");
  return std::move(*save);
}

// Key "slot1" and user "u2" give "/cloudsave/?key=slot1&user=u2". An empty user or scope set
// leaves its parameter out.
std::string LoadRoute(const std::string& key, const std::string& otherUserID, const std::set<DataScopes>& scopes) {
  std::string route = fmt::format("{}?key={}", kRoute, EscapeUrlData(key));
  if (!otherUserID.empty()) route += "&user=" + EscapeUrlData(otherUserID);
  if (!scopes.empty()) route += fmt::format("&extra_scopes={}", fmt::join(scopes, ","));
  return route;
}

}  // namespace

bool Ready() { return Core::PelmServices::Ready(); }

Task<std::string> SaveAsync(std::string key, Json value, bool isPublic, std::string basedOn) {
  RequireKey(key);
  if (value.IsNull() || value == "") throw PelmException("Value cannot be null or empty", InvalidRequest);
  Core::PelmServices::RequireReady("PelmServices is not initialized. Cannot save data.");

  // The device may go over to another player before the answer comes.
  const std::string asker = CloudSavePrefs::UserID();
  // `value` is moved away here; what gets cached later is the save in the backend's answer.
  const Json body = Json::Object({{"key", key}, {"value", std::move(value)}, {"is_public", isPublic}});
  Core::ApiRequest request{.method = "POST", .route = kRoute, .body = body.Dump()};
  // Without this header the write is unconditional and replaces whatever is stored.
  if (!basedOn.empty()) request.headers.Set("If-Match", basedOn);
  const HttpResponse response = co_await Send(std::move(request), kSaving);
  // Has to come before `ReadSave`, which would turn a 412 into a general server error.
  if (response.status == 412) throw SaveChangedException(fmt::format("{} was written since {}", key, basedOn));
  SaveModel save = ReadSave(response, "Failed to save data");
  // Taken out before the save is moved into the cache.
  std::string revision = std::move(save.revision);
  CloudSavePrefs::Save(std::move(save), asker);
  MyDebug::Info("{} saved in cloud", key);
  co_return revision;
}

Task<SaveModel> LoadAsync(std::string key, std::string otherUserID, std::set<DataScopes> extraScopes) {
  RequireKey(key);
  Core::PelmServices::RequireReady("PelmServices is not initialized. Cannot load data.");

  // Noted before the wait, so the answer is filed under the player who asked.
  const std::string asker = CloudSavePrefs::UserID();
  const HttpResponse response = co_await Send({.route = LoadRoute(key, otherUserID, extraScopes)}, kLoading);
  if (response.status == 404) throw Core::PelmNotFoundException(fmt::format("Key {} not found", key));

  SaveModel save = ReadSave(response, "Failed to load data");
  // Another player's save is returned but not cached. The asker's own id, given explicitly, counts
  // as their own.
  if (otherUserID.empty() || otherUserID == asker) CloudSavePrefs::Save(save, asker);
  MyDebug::Verbose("{} loaded from cloud", key);
  co_return save;
}

}  // namespace Brackenhold::Pelm::CloudSave
