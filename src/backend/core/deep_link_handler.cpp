#include "backend/core/deep_link_handler.h"

#include <set>

#include "engine/core/text.h"
#include "engine/net/url.h"
#include "engine/scene/scenes.h"
#include "foundation/logging/my_debug.h"
#include "platform/deep_links.h"

namespace Brackenhold::Pelm::Core {
namespace {

PerRun<Handle<DeepLinkHandler>> instance;
PerRun<std::optional<std::string>> lastLink;

/// Of a key that comes twice, the first value stays.
std::string CleanQuery(const std::string& query) {
  std::string cleaned;
  std::set<std::string> keys;
  for (const std::string& part : Text::Split(query, "&")) {
    const std::vector<std::string> pieces = Text::Split(part, "=");
    if (pieces.size() == 2 && keys.insert(pieces[0]).second) cleaned += part + "&";
  }
  return cleaned;
}

}  // namespace

DeepLinkHandler* DeepLinkHandler::Instance() { return instance->Get(); }

const std::optional<std::string>& DeepLinkHandler::LastDeeplinkURL() {
  if (!Instance()) MyDebug::Verbose("DeepLinkHandler is not active");
  return *lastLink;
}

void DeepLinkHandler::DeepLinkActivated(const std::string& url) {
  if (url.empty()) return;
  const std::optional<Url> parsed = Url::Parse(url);
  if (!parsed) return MyDebug::LogError("Failed to parse deep link: {} with error: not an absolute URL", url);

  const std::string upToPath = url.substr(0, url.find_first_of("?#"));
  const std::string query = CleanQuery(parsed->query);
  const std::string link =
      upToPath + (query.empty() ? "" : "?" + query) + (parsed->fragment.empty() ? "" : "#" + parsed->fragment);
  *lastLink = link;
  MyDebug::Verbose("Deep link activated: {} with key values: {}", upToPath, query);
  OnDeepLinkActivated->Raise(link);
}

void DeepLinkHandler::OnCreated() {
  if (Instance()) return GetNode().Destroy();
  *instance = this;
  Scenes::KeepAcrossLoads(GetNode());
  Platform::DeepLinks::Activated().Add({this, &DeepLinkActivated});
  DeepLinkActivated(Platform::DeepLinks::LaunchUrl());
  MyDebug::Verbose("DeepLinkHandler is active");
}

}  // namespace Brackenhold::Pelm::Core
