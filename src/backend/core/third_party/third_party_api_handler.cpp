/*
 * Sends the link, list and unlink requests for outside accounts and keeps the cached links in step
 * with the answers. Each call goes through SendOrRewrap, which turns a failed send into a
 * PelmException in that call's wording, and then judges the HTTP status itself. Link and Unlink
 * first ask GetParty for the backend's id, so a party that cannot be linked fails before a request
 * goes out. LinkingPrefs is written only after an answer has passed the checks of its call.
 */
#include "backend/core/third_party/third_party_api_handler.h"

#include <fmt/format.h>

#include "backend/core/data_utils.h"
#include "backend/core/errors/error_body.h"
#include "backend/core/errors/failures.h"
#include "backend/core/third_party/linking_prefs.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/log.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::ThirdPartyAPIHandler {
namespace {

using namespace Data;
using enum PelmExceptionErrorCode;

// Link posts to this route, and GetLinks reads the same one with the request's default method.
constexpr const char* kLinkRoute = "/users/social/link/";
constexpr const char* kUnlinkRoute = "/users/social/unlink/";

/// How one call names its failures to send.
struct Wording {
  // `failed` and `unexpected` end in a colon and a space because the cause is appended to them;
  // `canceled` is the whole message.
  const char* failed;
  const char* canceled;
  const char* unexpected;
};

constexpr Wording kLinking{"Request failed while linking account: ", "Linking canceled",
                           "Unexpected error while linking account: "};
constexpr Wording kListing{"Request failed while getting links: ", "Get links canceled",
                           "Unexpected error while getting links: "};
constexpr Wording kUnlinking{"Request failed while unlinking account: ", "Unlinking canceled",
                             "Unexpected error while unlinking account: "};

bool IsSuccess(int status) { return status >= 200 && status <= 299; }

// Gives TransportError whatever the status is, so a status that means more to a call, such as 403
// for Link or 404 for Unlink, must be handled before this is thrown.
PelmException ServerReturned(const HttpResponse& response) {
  return {fmt::format("Server returned error {}: {}", HttpStatusName(response.status),
                      ErrorBody::ForMessage(response.body)),
          TransportError};
}

/// The answer with a status; a request that got none fails in the call's own words.
Task<HttpResponse> SendOrRewrap(ApiRequest request, Wording wording, CancellationToken token) {
  // Kept as a task so that FailureOf can wait for it and hand back the failure as a value; the
  // result is read only once no failure is left.
  Task<HttpResponse> sending = DataUtils::Send(std::move(request), token);
  const std::exception_ptr failure = co_await FailureOf(sending);
  // A PelmException keeps its own error code even when the token has been canceled meanwhile; the
  // cancel decides only for other failures.
  if (const auto* error = FailureAs<PelmException>(failure)) {
    throw PelmException(wording.failed + std::string(error->what()), error->ErrorCode);
  }
  if (failure && token.IsCanceled()) throw PelmException(wording.canceled, Canceled);
  if (failure) throw PelmException(wording.unexpected + MessageOf(failure), TransportError);

  HttpResponse response = sending.Result();
  // An answer that comes in after the cancel is dropped as well, so a canceled call does not go on
  // to change the cache.
  if (token.IsCanceled()) throw PelmException(wording.canceled, Canceled);
  // A protocol error still carries a status, such as 404, which the caller may take as a normal
  // outcome, so it is returned and not thrown.
  if (response.result != HttpResult::Success && response.result != HttpResult::ProtocolError) {
    throw PelmException(wording.failed + (response.error.empty() ? std::string("No answer") : response.error),
                        TransportError);
  }
  co_return response;
}

template <class T>
T Parse(const std::string& body) {
  return FromJsonText<T>(body);
}

// Returning lets Link cache the answer, and throwing prevents it. The caller must have made sure
// that `detail` is set.
void Accept(const LinkPostResponse& answer) {
  switch (answer.detail->code) {
    case LinkStatus::AlreadyLinked:
    case LinkStatus::LinkCreated: return;
    // The outside account belongs to another player, who replaces the local one along with the
    // tokens from the answer. Without that player there is nothing to switch to.
    case LinkStatus::LinkFound: {
      if (!answer.alternate_user) throw PelmException("Link found but alternate user is null", Conflict);
      const Core::UserInfo& player = *answer.alternate_user;
      UserApiHandler::ReplaceUser(player, answer.alternate_user->tokens);
      return;
    }
    default:
      throw PelmException(fmt::format("Unaccepted link status: {} - {}", answer.detail->code, answer.detail->message),
                          InvalidResponse);
  }
}

}  // namespace

std::string GetParty(ThirdParty party) {
  const auto& parties = UserPrefs::UserInfoInstance().linkable_parties;
  // A record with no list at all gets its own message, but the same code as a list that lacks the
  // party.
  if (!parties) throw PelmException("No parties to link to", InvalidRequest);
  const Core::AppParty* found =
      UserPrefs::UserInfoInstance().FindLinkableParty(ThirdPartyExtensions::ToThirdPartyType(party));
  if (!found || party == ThirdParty::none)
    throw PelmException("Third party not found in linkable parties", InvalidRequest);
  return found->id;
}

Task<LinkPostResponse> Link(LinkAccountInfo thirdPartyUser, ThirdPartySettings settings, CancellationToken token) {
  const std::string partyId = GetParty(settings.ThirdParty());
  const Json body = Json::Object({{"app_party", partyId}, {"social_account_info", ToJson(thirdPartyUser)}});
  const HttpResponse response =
      co_await SendOrRewrap({.method = "POST", .route = kLinkRoute, .body = body.Dump()}, kLinking, token);

  // A 403 gets a code of its own, so that callers can tell a refused link from the TransportError
  // of other statuses.
  if (response.status == 403) {
    throw PelmException("Server refused the link: " + ErrorBody::ForMessage(response.body), RequestRejected);
  }
  if (!IsSuccess(response.status)) throw ServerReturned(response);
  const std::optional<LinkPostResponse> answer = TryFromJsonText<LinkPostResponse>(response.body);
  if (!answer || !answer->detail) throw PelmException("Link response is null", InvalidResponse);
  // Must come before AddLink: an unaccepted status throws here, and a found link switches the
  // player before the link is cached.
  Accept(*answer);
  LinkingPrefs::AddLink(*answer);
  co_return *answer;
}

Task<LinkGetResponse> GetLinks(CancellationToken token) {
  const HttpResponse response = co_await SendOrRewrap({.route = kLinkRoute}, kListing, token);
  // Has to precede the success test, which would make it an error. Emptying the cache keeps links
  // from an earlier listing from lingering.
  if (response.status == 404) {
    LinkingPrefs::SetLinks({});
    co_return LinkGetResponse{.detail = LinkStatusResponse{.code = LinkStatus::LinkNotFound, .message = "LinkNotFound"},
                              .linked_accounts = std::vector<LinkPostResponse>{}};
  }
  if (!IsSuccess(response.status)) throw ServerReturned(response);
  LinkGetResponse answer = Parse<LinkGetResponse>(response.body);
  if (!answer.linked_accounts) answer.linked_accounts.emplace();
  // The whole list is checked before SetLinks, so one bad entry leaves the earlier cached list in
  // place.
  for (const LinkPostResponse& link : *answer.linked_accounts) {
    if (!link.social_account_info) throw std::runtime_error("A listed link has no account");
    link.Party();
  }
  LinkingPrefs::SetLinks(*answer.linked_accounts);
  co_return answer;
}

Task<UnlinkResponse> Unlink(ThirdPartySettings settings, CancellationToken token) {
  const std::string partyId = GetParty(settings.ThirdParty());
  const Json body = Json::Object({{"app_party", partyId}});
  const HttpResponse response =
      co_await SendOrRewrap({.method = "POST", .route = kUnlinkRoute, .body = body.Dump()}, kUnlinking, token);
  if (response.status == 404) {
    // The 404 brings no link data to go by, so the party comes from the settings, and the answer
    // is built here in the usual form.
    LinkingPrefs::RemoveLink(settings.ThirdParty());
    co_return UnlinkResponse{
        .detail = LinkStatusResponse{.code = LinkStatus::LinkNotFound,
                                     .message = "LinkNotFound",
                                     .app_party = AppParty{.id = partyId, .party = settings.ThirdParty()}}};
  }
  if (!IsSuccess(response.status)) throw ServerReturned(response);
  const UnlinkResponse answer = Parse<UnlinkResponse>(response.body);
  LinkingPrefs::RemoveLink(answer);
  co_return answer;
}

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::ThirdPartyAPIHandler
