// Remote configuration: the shipped file, with the entries of the backend folder's own file laid over it.

#include <fmt/format.h>

#include "engine/storage/files.h"
#include "local_backend/players.h"
#include "local_backend/route_group.h"
#include "local_backend/served_config.h"

namespace Brackenhold::LocalBackend {
namespace {

constexpr std::string_view kConfigs = "remote_configs";
/// Entries that stand in for those of "remote_configs" when the fetch's "language" property names their language.
constexpr std::string_view kByLanguage = "remote_configs_by_language";

Path OwnFile(const Context& context) { return context.options.folder / "remote_config.json"; }
Json OwnEntries(const Context& context) { return Json::Parse(Files::TryRead(OwnFile(context)).value_or("{}")); }

/// The files are read for every call, so an edit needs no restart. The entries of the language, when the shipped file
/// holds any for it, stand in for the others.
Json Served(const Context& context, const std::string& language = {}) {
  Json answer = Json::Parse(Files::Read(Files::Shipped("local_backend/remote_config.json")));
  Json configs = answer[kConfigs];
  for (const auto& [name, value] : answer[kByLanguage][language].Members()) configs.Set(name, value);
  answer.Remove(kByLanguage);
  const Json own = OwnEntries(context);
  for (const auto& [name, value] : own.Members()) answer.Set(name, value);
  for (const auto& [name, value] : own[kConfigs].Members()) configs.Set(name, value);
  answer.Set(kConfigs, configs);
  return answer;
}

HttpReply Fetch(const Call& call) {
  const std::string uuid = call.Player();
  if (!call.Body()["properties"].IsObject()) throw Refusal(400, "INVALID", "\"properties\" must be an object");
  const std::string language = call.Body()["properties"]["language"].AsString().value_or("");
  Players::NoteLanguage(call, uuid, language);
  Json answer = Served(call, language);
  answer.Set("user_info", Players::Record(call, uuid));
  return JsonReply(answer);
}

std::string SetConfig(const Context& context, const std::vector<std::string>& arguments) {
  const std::optional<Json> value = Json::TryParse(arguments[1]);
  if (!value) throw Refusal(400, "PARSE_ERROR", "The value must be JSON");
  Json own = OwnEntries(context);
  own.Set(kConfigs, Json(own[kConfigs]).Set(arguments[0], *value));
  Files::Write(OwnFile(context), own.DumpIndented() + "\n");
  return fmt::format("Set {} in {}\n", arguments[0], OwnFile(context).string());
}

}  // namespace

Json ServedConfig(const Context& context, std::string_view name) { return Served(context)[kConfigs][name]; }

RouteGroup RemoteConfigRoutes() {
  return {.routes = {{"POST", "/api/remoteconfig/", Fetch}},
          .commands = {
              {"set-config", "Serve a JSON value as one entry of the remote configs", {"key", "json"}, SetConfig}}};
}

}  // namespace Brackenhold::LocalBackend
