// Linking outside accounts to players.

#include "local_backend/players.h"
#include "local_backend/route_group.h"
#include "local_backend/tokens.h"

namespace Brackenhold::LocalBackend {
namespace {

using Players::Party;

constexpr int kMaxIdLength = 320;

// The primary key lets an outside account belong to one player only, and the UNIQUE pair lets a
// player hold one account per party. Link and Unlink rely on both.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS links (
    party TEXT NOT NULL,
    account_id TEXT NOT NULL,
    player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    account TEXT NOT NULL,
    PRIMARY KEY (party, account_id),
    UNIQUE (player, party));
)";

struct Status {
  int code;
  const char* message;
};

constexpr Status kAlreadyLinked{0, "AlreadyLinked"};
constexpr Status kLinkCreated{1, "LinkCreated"};
constexpr Status kLinkFound{2, "LinkFound"};
constexpr Status kLinkDeleted{3, "LinkDeleted"};
constexpr Status kAnotherLinkExists{4, "AnotherLinkExists"};

// The result refers to an entry of Players::kParties, not to the request, so callers may keep it
// after the body is gone.
const Party& PartyWithId(const Json& id) {
  for (const Party& party : Players::kParties) {
    if (id.AsString() == party.id) return party;
  }
  throw Refusal(400, "PARTY_NOT_FOUND", "No such party");
}

Json Detail(Status status, const Party& party) {
  return Json::Object({{"code", status.code}, {"message", status.message}, {"app_party", party.ToJson()}});
}

Json LinkRecord(Status status, const Party& party, const Json& account) {
  return Json::Object({{"detail", Detail(status, party)}, {"social_account_info", account}});
}

/// The request's account without its id token, once that token has vouched for it.
Json ProvenAccount(const Call& call, const Party& party, Json account) {
  const std::string id = RequireText(account, "social_account_id", kMaxIdLength);
  const Json claims = Tokens::Verify(call, account["id_token"].ToString(), call.options.idTokenKey);
  // The token must name both this party as its issuer and this account as its subject; one issued
  // for another account or party is refused.
  if (claims["iss"].AsString() != party.name || claims["sub"].AsString() != id) {
    throw Refusal(403, "BAD_ID_TOKEN", "The id token does not prove this account");
  }
  // The account is stored and sent back in replies, so the token must be gone before it leaves
  // here.
  account.Remove("id_token");
  return account;
}

// Proof of the account comes before any lookup, because an account linked to another player is
// answered with tokens for that player.
HttpReply Link(const Call& call) {
  const std::string player = call.Player();
  const Json body = call.Body();
  const Party& party = PartyWithId(body["app_party"]);
  const Json account = ProvenAccount(call, party, body["social_account_info"]);
  const Json& id = account["social_account_id"];

  const Json link = call.db.Row("SELECT player FROM links WHERE party = ? AND account_id = ?", {party.id, id});
  if (link.IsNull()) {
    // The account was just found to be free, so an ignored insert means that the player already
    // has another account of this party. That link stays, and the reply is AnotherLinkExists.
    const bool made =
        call.db.Execute("INSERT OR IGNORE INTO links VALUES (?, ?, ?, ?)", {party.id, id, player, account});
    return JsonReply(LinkRecord(made ? kLinkCreated : kAnotherLinkExists, party, account));
  }

  const std::string owner = link["player"].ToString();
  if (owner == player) return JsonReply(LinkRecord(kAlreadyLinked, party, account));

  // The account belongs to another player: the link does not move, and the reply carries that
  // player's record with a fresh token pair, so the caller can continue as that player.
  Json other = Players::Record(call, owner);
  other.Set("tokens", Tokens::IssuePair(call, owner));
  Json answer = LinkRecord(kLinkFound, party, account);
  answer.Set("alternate_user", other);
  return JsonReply(answer);
}

HttpReply ListLinks(const Call& call) {
  Json links = Json::Array();
  // Ordered by rowid, which lists the links in the order they were made as long as rowids keep
  // rising.
  for (const Json& row : call.db.Rows("SELECT * FROM links WHERE player = ? ORDER BY rowid", {call.Player()})) {
    links.Push(LinkRecord(kAlreadyLinked, PartyWithId(row["party"]), Json::Parse(row["account"].ToString())));
  }
  return JsonReply(Json::Object({{"linked_accounts", links}}));
}

HttpReply Unlink(const Call& call) {
  const std::string player = call.Player();
  const Party& party = PartyWithId(call.Body()["app_party"]);
  // The party is enough to find the link, as a player has at most one per party. Afterwards the
  // account can be linked again, to this player or another.
  if (call.db.Execute("DELETE FROM links WHERE player = ? AND party = ?", {player, party.id}) == 0) {
    throw Refusal(404, "LINK_NOT_FOUND", "No such link");
  }
  return JsonReply(Json::Object({{"detail", Detail(kLinkDeleted, party)}}));
}

}  // namespace

RouteGroup LinkRoutes() {
  return {.schema = kSchema,
          .routes = {{"POST", "/api/users/social/link/", Link},
                     {"GET", "/api/users/social/link/", ListLinks},
                     {"POST", "/api/users/social/unlink/", Unlink}}};
}

}  // namespace Brackenhold::LocalBackend
