#include "backend/core/third_party/linking_data.h"

#include <stdexcept>

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::Data {
namespace {

ThirdParty PartyOf(const std::optional<LinkStatusResponse>& detail) {
  if (!detail || !detail->app_party) throw std::runtime_error("The answer names no party");
  return detail->app_party->party;
}

Platform::Kind KindNamed(const std::string& name) {
  for (const Platform::Kind kind : {Platform::Kind::Android, Platform::Kind::IPhone, Platform::Kind::Desktop}) {
    if (Platform::NameOf(kind) == name) return kind;
  }
  throw std::invalid_argument("No such platform: " + name);
}

}  // namespace

ThirdParty ThirdPartyExtensions::ToThirdParty(ThirdPartyType party) {
  const int value = static_cast<int>(party);
  return value >= 0 && value <= 3 ? static_cast<ThirdParty>(value) : ThirdParty::none;
}

ThirdPartyType ThirdPartyExtensions::ToThirdPartyType(ThirdParty party) {
  const int value = static_cast<int>(party);
  return value >= 0 && value <= 3 ? static_cast<ThirdPartyType>(value) : ThirdPartyType::none;
}

ThirdPartySettings ThirdPartySettings::FromJson(const Json& json) {
  ThirdPartySettings settings;
  settings.platform = KindNamed(json["platform"].ToString());
  settings.thirdParty = Brackenhold::FromJson<Data::ThirdParty>(json["thirdParty"]);
  settings.clientId = json["clientId"].ToString();
  settings.clientSecret = json["clientSecret"].ToString();
  if (json.Has("scope")) settings.scope = json["scope"].ToString();
  settings.redirectUri = json["redirectUri"].ToString();
  return settings;
}

Json ThirdPartySettings::ToJson() const {
  return Json::Object({{"platform", Platform::NameOf(platform)},
                       {"thirdParty", EnumName(thirdParty)},
                       {"clientId", clientId},
                       {"clientSecret", clientSecret},
                       {"scope", scope},
                       {"redirectUri", redirectUri}});
}

bool NamesParty(const std::optional<LinkStatusResponse>& detail, ThirdParty party) {
  return detail && detail->app_party && detail->app_party->party == party;
}

ThirdParty LinkPostResponse::Party() const { return PartyOf(detail); }
ThirdParty UnlinkResponse::Party() const { return PartyOf(detail); }

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::Data
