/*
 * Plays the three sign-in interfaces from one setting, each in its own form: JSON messages sent to
 * named methods, an OAuth session, and Apple credentials. A sign-in reads the choice and notes it
 * in the journal during the call itself, then passes the choice by value to a coroutine that
 * waits, fails, or fetches an id token and builds the account's answer. Each of those coroutines
 * turns an unreachable provider into a failure of its own interface. State between calls exists
 * only in the browser session, which remembers the choice of its last sign-in.
 */
#include "platform/desktop/desktop_sign_in.h"

#include "engine/core/crypto.h"
#include "engine/core/date_time.h"
#include "engine/core/encoding.h"
#include "engine/core/json.h"
#include "engine/core/waits.h"
#include "engine/net/http.h"
#include "engine/storage/settings.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/stand_in_server.h"
#include "platform/device.h"

namespace Brackenhold::Platform::Desktop {
namespace {

/// As long as a person takes to pick an account.
constexpr double kAnswerSeconds = 0.5;
constexpr int kAccessTokenSeconds = 3600;
// Comes on top of `kAnswerSeconds`: with a silent provider, a sign-in fails after about 0.5 + 10 =
// 10.5 seconds.
constexpr double kProviderSeconds = 10;

// `Note` uses these values as indices into its names, so a new choice needs its name at the same
// position there.
enum class Choice { First, Second, Cancel, Failure };

const Json& SignInSettings() { return Settings::Section("sign_in"); }

// The words must match exactly. Any other text means the first account, so "Second" with a capital
// signs in the first one.
Choice NextChoice() {
  const std::string choice = SignInSettings()["choice"].ToString();
  if (choice == "second") return Choice::Second;
  if (choice == "cancel") return Choice::Cancel;
  if (choice == "failure") return Choice::Failure;
  return Choice::First;
}

// Only `Second` gives index 1; `Cancel` and `Failure` fall to account 0 as well. The coroutines
// that answer a sign-in therefore deal with those two before they come here.
const Json& Account(Choice choice) { return SignInSettings()["accounts"][choice == Choice::Second ? 1 : 0]; }

/// What the backend checks an account against, from the provider's server beside the local backend, which signs it
/// at its own time as a real provider does: a phone whose clock is off still gets a token that the backend takes.
/// Throws `ProviderUnreachable` when there is no answer to be had.
struct ProviderUnreachable : std::runtime_error {
  ProviderUnreachable() : std::runtime_error("The sign-in provider could not be reached") {}
};

// The strings are taken by value because a coroutine keeps its parameters across `co_await`, while
// a reference could outlive the caller's string.
Task<std::string> IdToken(std::string party, std::string accountId, std::string email) {
  Json claims = Json::Object({{"iss", std::move(party)}, {"sub", std::move(accountId)}});
  // Without an email the claim is absent, not an empty string.
  if (!email.empty()) claims.Set("email", std::move(email));
  const HttpResponse response = co_await Http::Send({.method = "POST",
                                                     .url = StandInServerUrl("/signin/token/"),
                                                     .headers = {{"Content-Type", "application/json"}},
                                                     .body = claims.Dump(),
                                                     .timeoutSeconds = kProviderSeconds});
  // Three failures end in the same exception: a status that is not OK, a body that is not JSON,
  // and an `id_token` that is missing or no string. An OK answer of {"id_token": 5} thus counts as
  // unreachable.
  const std::optional<Json> answer = response.IsOk() ? Json::TryParse(response.body) : std::nullopt;
  if (!answer || !(*answer)["id_token"].IsString()) throw ProviderUnreachable();
  co_return (*answer)["id_token"].ToString();
}

void Note(std::string_view action, Choice choice) {
  constexpr std::array kNames = {"first", "second", "cancel", "failure"};
  Journal::Record("signIn", action, Json::Object({{"choice", kNames[static_cast<int>(choice)]}}));
}

// Reports a failure as a message, with the request's id so that the receiver can match it.
// "TYPE_NO_CREDENTIAL" goes out as
// "android.credentials.GetCredentialException.TYPE_NO_CREDENTIAL".
Json CredentialFailure(const std::string& requestId, std::string_view type, std::string_view message) {
  return Json::Object({{"requestId", requestId},
                       {"type", "android.credentials.GetCredentialException." + std::string(type)},
                       {"message", message}});
}

/// The answer of the credential manager, and whether it is an account.
Task<std::pair<bool, Json>> CredentialAnswer(Choice choice, std::string requestId) {
  // The wait comes before the choice is looked at, so a cancel or a failure also arrives later and
  // not within the call.
  co_await Delay(kAnswerSeconds);
  if (choice == Choice::Cancel) {
    co_return std::pair(false, CredentialFailure(requestId, "TYPE_USER_CANCELED", "The user canceled the sign-in"));
  }
  if (choice == Choice::Failure) {
    co_return std::pair(false, CredentialFailure(requestId, "TYPE_NO_CREDENTIAL", "No credentials available"));
  }
  // Held by value and not as a reference into the settings, because the picture is still read
  // after the `co_await` below.
  const Json account = Account(choice);
  const std::string id = account["googleId"].ToString();
  const std::string given = account["givenName"].ToString();
  const std::string family = account["familyName"].ToString();
  std::string token;
  try {
    // The Google id serves as both subject and email, and goes out once more as the answer's `id`.
    token = co_await IdToken("google", id, id);
  } catch (const ProviderUnreachable& error) {
    // Becomes a message here, since `AnswerLater` catches nothing and its task is forgotten: an
    // exception would leave the requester without an answer.
    co_return std::pair(false, CredentialFailure(requestId, "TYPE_INTERRUPTED", error.what()));
  }
  co_return std::pair(true, Json::Object({{"requestId", requestId},
                                          {"id", id},
                                          {"givenName", given},
                                          {"familyName", family},
                                          {"displayName", given + " " + family},
                                          {"phoneNumber", ""},
                                          {"profilePictureUri", account["picture"].ToString()},
                                          {"idToken", token}}));
}

// Sends one message, to one of the two methods. The names are copies because the task runs on
// after the call that supplied them has returned.
Task<> AnswerLater(ICredentialBridgeClass::Messenger sendMessage, Choice choice, std::string requestId,
                   std::string successMethod, std::string exceptionMethod) {
  const auto [success, message] = co_await CredentialAnswer(choice, std::move(requestId));
  sendMessage(success ? successMethod : exceptionMethod, message.Dump());
}

class BrowserSession final : public OAuth::ISession {
 public:
  Task<OAuth::TokenResponse> SignIn() override {
    // Stored before the answer starts, so a refresh after a cancelled sign-in is cancelled too.
    _choice = NextChoice();
    Note("browser", _choice);
    return Answer(_choice);
  }

  bool OffersUserInfo() const override { return true; }
  std::string ClientName() const override { return "Google"; }

  Task<OAuth::UserInfo> GetUserInfo(CancellationToken cancellation) override {
    return UserInfoOf(Account(_choice), cancellation);
  }

  // Repeats the answer of the last sign-in with new tokens, and neither reads the choice again nor
  // writes to the journal. After "second", a refresh stays with the second account even if the
  // settings now say "cancel".
  Task<OAuth::TokenResponse> RefreshToken() override { return Answer(_choice); }

 private:
  // Static, with the choice as a copy, so that a running answer does not depend on the session
  // still being there.
  static Task<OAuth::TokenResponse> Answer(Choice choice) {
    co_await Delay(kAnswerSeconds);
    using OAuth::RequestError;
    // The two failures differ in their step: a cancel ends the sign-in before there is a code, a
    // failure when the code is exchanged for tokens.
    if (choice == Choice::Cancel) {
      throw RequestError(RequestError::Step::AuthorizationCode, "access_denied", "The user denied access", "");
    }
    if (choice == Choice::Failure) {
      throw RequestError(RequestError::Step::AccessToken, "invalid_grant", "The code could not be exchanged", "");
    }
    const std::string email = Account(choice)["googleId"].ToString();
    std::string idToken;
    try {
      idToken = co_await IdToken("google", email, email);
    } catch (const ProviderUnreachable& error) {
      throw RequestError(RequestError::Step::AccessToken, "temporarily_unavailable", error.what(), "");
    }
    // Each random token is 16 bytes, so 32 hex digits. The issue time comes from this machine's
    // clock, unlike the id token's, and with `expiresInSeconds` it puts the expiry one hour from
    // now.
    co_return OAuth::TokenResponse{.accessToken = ToHex(SecureRandomBytes(16)),
                                   .refreshToken = ToHex(SecureRandomBytes(16)),
                                   .tokenType = "Bearer",
                                   .expiresInSeconds = kAccessTokenSeconds,
                                   .scope = "email profile",
                                   .idToken = std::move(idToken),
                                   .issuedAtUnixSeconds = DateTime::UtcNow().ToUnixSeconds()};
  }

  // Takes the account by value for the same reason as `Answer`. The wait is the one point where a
  // cancellation is observed.
  static Task<OAuth::UserInfo> UserInfoOf(Json account, CancellationToken cancellation) {
    co_await Delay(kAnswerSeconds, cancellation);
    co_return OAuth::UserInfo{
        .id = account["googleId"].ToString(),
        .name = account["givenName"].ToString() + " " + account["familyName"].ToString(),
        .email = account["googleId"].ToString(),
        .picture = account["picture"].ToString(),
    };
  }

  Choice _choice = Choice::First;
};

// As this is a coroutine, its errors reach whoever awaits the task and are not thrown out of
// `LoginWithAppleId`.
Task<Apple::Credential> AppleAnswer(Choice choice) {
  co_await Delay(kAnswerSeconds);
  if (choice == Choice::Cancel) throw Apple::Error(Apple::AuthorizationErrorCode::Canceled, "The user canceled");
  if (choice == Choice::Failure) throw Apple::Error(Apple::AuthorizationErrorCode::Failed, "The request failed");
  const Json account = Account(choice);
  const std::string user = account["appleUser"].ToString();
  const std::string email = account["appleEmail"].ToString();
  std::string identityToken;
  try {
    // Apple's subject is a user id apart from the email. If the email is empty, the token request
    // leaves it out, while the credential below still carries the empty text.
    identityToken = co_await IdToken("apple", user, email);
  } catch (const ProviderUnreachable& error) {
    // The same code as for a chosen failure; only the message tells the two apart.
    throw Apple::Error(Apple::AuthorizationErrorCode::Failed, error.what());
  }
  co_return Apple::Credential{
      .userId = user,
      .email = email,
      .fullName = Apple::FullName{account["givenName"].ToString(), account["familyName"].ToString()},
      .authorizedScopes = {"email", "full_name"},
      .realUserStatus = 2,
      .identityToken = std::move(identityToken),
  };
}

// The state was settled before the wait, so a change of the settings in the meantime counts from
// the next query on.
Task<Apple::CredentialState> CredentialStateLater(Apple::CredentialState state) {
  co_await Delay(kAnswerSeconds);
  co_return state;
}

}  // namespace

void DesktopSignIn::GetUserDataEngine(const std::string& /*clientId*/, const std::string& requestId,
                                      const std::string& /*objectName*/, const std::string& successMethod,
                                      const std::string& exceptionMethod, Messenger sendMessage) {
  const Choice choice = NextChoice();
  Note("googleAccount", choice);
  // Nobody awaits this task: the result comes back through `sendMessage` alone.
  AnswerLater(std::move(sendMessage), choice, requestId, successMethod, exceptionMethod).Forget();
}

// Reads no choice yet. The session does so at each `SignIn`, so one session can be cancelled first
// and succeed on the next try.
std::unique_ptr<OAuth::ISession> DesktopSignIn::MakeGoogleSession(const OAuth::ClientSettings& /*client*/,
                                                                  OAuth::Browser /*browser*/) {
  return std::make_unique<BrowserSession>();
}

bool DesktopSignIn::IsSupported() const { return IsIPhone(); }

// The same state holds for whichever user is asked about.
Task<Apple::CredentialState> DesktopSignIn::GetCredentialState(const std::string& /*userId*/) {
  const std::string state = SignInSettings()["appleCredentialState"].ToString();
  Journal::Record("signIn", "appleCredentialState", Json::Object({{"state", state}}));
  // Names must match exactly, and all others count as authorized: "revoked" in small letters does
  // not revoke.
  return CredentialStateLater(state == "Revoked"       ? Apple::CredentialState::Revoked
                              : state == "NotFound"    ? Apple::CredentialState::NotFound
                              : state == "Transferred" ? Apple::CredentialState::Transferred
                                                       : Apple::CredentialState::Authorized);
}

Task<Apple::Credential> DesktopSignIn::LoginWithAppleId(int /*options*/, const std::string& /*nonce*/,
                                                        const std::string& /*state*/) {
  const Choice choice = NextChoice();
  Note("apple", choice);
  return AppleAnswer(choice);
}

// Takes the path of the full login, so it appears in the journal as "apple" too. The arguments are
// placeholders which that method does not read.
Task<Apple::Credential> DesktopSignIn::QuickLogin() { return LoginWithAppleId(0, "", ""); }

}  // namespace Brackenhold::Platform::Desktop
