// The records of account linking: the parties, the answers of the link routes and the settings of each party.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/core/tokens/token_data.h"
#include "backend/core/user/user_info.h"
#include "engine/core/enum_names.h"
#include "engine/core/json.h"
#include "platform/device.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::Data {

namespace Constants {

/// Stored as numbers; read from numbers or names.
enum class ThirdParty { google, facebook, engine, apple, none };
LURBIN_ENUM_NAMES(ThirdParty, google, facebook, engine, apple, none);

enum class LinkStatus {
  AlreadyLinked,
  LinkCreated,
  LinkFound,
  LinkDeleted,
  AnotherLinkExists,
  LinkNotFound,
  PartyNotFound
};
LURBIN_ENUM_NAMES(LinkStatus, AlreadyLinked, LinkCreated, LinkFound, LinkDeleted, AnotherLinkExists, LinkNotFound,
                  PartyNotFound);

}  // namespace Constants

using Constants::LinkStatus;
using Constants::ThirdParty;

/// The player record's parties and the linking's share their numbers; any other number is `none`.
namespace ThirdPartyExtensions {
ThirdParty ToThirdParty(ThirdPartyType party);
ThirdPartyType ToThirdPartyType(ThirdParty party);
}  // namespace ThirdPartyExtensions

/// One party on one platform, with the party's OAuth client there.
class ThirdPartySettings {
 public:
  Platform::Kind Platform() const { return platform; }
  Data::ThirdParty ThirdParty() const { return thirdParty; }
  const std::string& ClientId() const { return clientId; }
  const std::string& ClientSecret() const { return clientSecret; }
  const std::string& Scope() const { return scope; }
  const std::string& RedirectUri() const { return redirectUri; }

  Platform::Kind platform = Platform::Kind::Android;
  Data::ThirdParty thirdParty = Data::ThirdParty::none;
  std::string clientId;
  std::string clientSecret;
  std::string scope = "email profile";
  std::string redirectUri;

  static ThirdPartySettings FromJson(const Json& json);
  Json ToJson() const;
};

/// The outside account, as the platform's sign-in describes it.
struct LinkAccountInfo {
  std::string social_account_id;
  std::string email;
  /// The given name.
  std::string name;
  std::string last_name;
  std::string display_name;
  std::string profile_picture;
  /// Whatever else the platform gave, as JSON text.
  std::string extra_data;
  /// The party's proof of the account; never stored or logged.
  std::string id_token;

  LURBIN_JSON(social_account_id, email, name, last_name, display_name, profile_picture, extra_data, id_token)
};

/// Not the player record's `AppParty`: this one names its party in the linking's terms.
struct AppParty {
  std::string id;
  ThirdParty party = ThirdParty::none;

  LURBIN_JSON(id, party)
};

struct LinkStatusResponse {
  LinkStatus code = LinkStatus::AlreadyLinked;
  std::string message;
  std::optional<Data::AppParty> app_party;

  LURBIN_JSON(code, message, app_party)
};

/// Whether an answer's detail names that party.
bool NamesParty(const std::optional<LinkStatusResponse>& detail, ThirdParty party);

/// Another player's record, with that player's tokens.
struct AlternateUser : Core::UserInfo {
  std::optional<TokenData> tokens;

  LURBIN_JSON_DERIVED(Core::UserInfo, tokens)
};

struct LinkPostResponse {
  std::optional<LinkStatusResponse> detail;
  std::optional<LinkAccountInfo> social_account_info;
  std::optional<AlternateUser> alternate_user;

  /// The party that the answer names. Throws when it names none.
  ThirdParty Party() const;

  LURBIN_JSON(detail, social_account_info, alternate_user)
};

struct LinkGetResponse {
  std::optional<LinkStatusResponse> detail;
  std::optional<std::vector<LinkPostResponse>> linked_accounts;

  LURBIN_JSON(detail, linked_accounts)
};

struct UnlinkResponse {
  std::optional<LinkStatusResponse> detail;

  /// Throws when the answer names no party.
  ThirdParty Party() const;

  LURBIN_JSON(detail)
};

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::Data
