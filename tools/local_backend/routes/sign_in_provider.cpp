// The sign-in provider of the desktop's stand-ins: the id token of the account that the player picked, signed with the
// key that it shares with the backend and stamped with the provider's time, the folder's, as a real provider's token
// is whatever the phone's clock says.

#include "local_backend/players.h"
#include "local_backend/route_group.h"
#include "local_backend/tokens.h"

namespace Brackenhold::LocalBackend {
namespace {

constexpr int kIdTokenSeconds = 3600;
constexpr int kMaxIdLength = 320;

HttpReply IdToken(const Call& call) {
  const Json body = call.Body();
  const std::string issuer = body["iss"].AsString().value_or("");
  if (std::ranges::none_of(Players::kParties, [&](const Players::Party& party) { return party.name == issuer; })) {
    throw Refusal(400, "INVALID", "\"iss\" must name a party");
  }
  Json claims = Json::Object({{"iss", issuer},
                              {"sub", RequireText(body, "sub", kMaxIdLength)},
                              {"iat", call.now},
                              {"exp", call.now + kIdTokenSeconds}});
  if (body.Has("email")) claims.Set("email", RequireText(body, "email", kMaxIdLength));
  return JsonReply(Json::Object({{"id_token", Tokens::Sign(claims, call.options.idTokenKey)}}));
}

}  // namespace

RouteGroup SignInProviderRoutes() { return {.routes = {{"POST", "/signin/token/", IdToken}}}; }

}  // namespace Brackenhold::LocalBackend
