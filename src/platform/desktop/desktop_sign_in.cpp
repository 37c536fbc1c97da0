#include "platform/desktop/desktop_sign_in.h"

#include "engine/core/crypto.h"
#include "engine/core/date_time.h"
#include "engine/core/encoding.h"
#include "engine/core/json.h"
#include "engine/core/waits.h"
#include "engine/storage/settings.h"
#include "platform/desktop/journal.h"
#include "platform/device.h"

namespace Brackenhold::Platform::Desktop {
namespace {

/// As long as a person takes to pick an account.
constexpr double kAnswerSeconds = 0.5;
constexpr int kIdTokenSeconds = 3600;

enum class Choice { First, Second, Cancel, Failure };

const Json& SignInSettings() { return Settings::Section("sign_in"); }

Choice NextChoice() {
  const std::string choice = SignInSettings()["choice"].ToString();
  if (choice == "second") return Choice::Second;
  if (choice == "cancel") return Choice::Cancel;
  if (choice == "failure") return Choice::Failure;
  return Choice::First;
}

const Json& Account(Choice choice) { return SignInSettings()["accounts"][choice == Choice::Second ? 1 : 0]; }

/// What the backend checks an account against: signed with the key that the stand-ins and the local backend share.
std::string IdToken(std::string_view party, const std::string& accountId, const std::string& email) {
  const std::int64_t now = DateTime::UtcNow().ToUnixSeconds();
  Json claims = Json::Object({{"iss", party}, {"sub", accountId}, {"iat", now}, {"exp", now + kIdTokenSeconds}});
  if (!email.empty()) claims.Set("email", email);
  const std::string text = ToBase64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + ToBase64Url(claims.Dump());
  return text + "." + ToBase64Url(HmacSha256(SignInSettings()["standInKey"].ToString(), text));
}

void Note(std::string_view action, Choice choice) {
  constexpr std::array kNames = {"first", "second", "cancel", "failure"};
  Journal::Record("signIn", action, Json::Object({{"choice", kNames[static_cast<int>(choice)]}}));
}

Task<> AnswerLater(ICredentialBridgeClass::Messenger sendMessage, std::string method, Json message) {
  co_await Delay(kAnswerSeconds);
  sendMessage(method, message.Dump());
}

Json CredentialAnswer(Choice choice, const std::string& requestId) {
  if (choice == Choice::Cancel) {
    return Json::Object({{"requestId", requestId},
                         {"type", "android.credentials.GetCredentialException.TYPE_USER_CANCELED"},
                         {"message", "The user canceled the sign-in"}});
  }
  if (choice == Choice::Failure) {
    return Json::Object({{"requestId", requestId},
                         {"type", "android.credentials.GetCredentialException.TYPE_NO_CREDENTIAL"},
                         {"message", "No credentials available"}});
  }
  const Json& account = Account(choice);
  const std::string id = account["googleId"].ToString();
  const std::string given = account["givenName"].ToString();
  const std::string family = account["familyName"].ToString();
  return Json::Object({{"requestId", requestId},
                       {"id", id},
                       {"givenName", given},
                       {"familyName", family},
                       {"displayName", given + " " + family},
                       {"phoneNumber", ""},
                       {"profilePictureUri", account["picture"].ToString()},
                       {"idToken", IdToken("google", id, id)}});
}

class BrowserSession final : public OAuth::ISession {
 public:
  Task<OAuth::TokenResponse> SignIn() override {
    _choice = NextChoice();
    Note("browser", _choice);
    return Answer(_choice);
  }

  bool OffersUserInfo() const override { return true; }
  std::string ClientName() const override { return "Google"; }

  Task<OAuth::UserInfo> GetUserInfo(CancellationToken cancellation) override {
    return UserInfoOf(Account(_choice), cancellation);
  }

  Task<OAuth::TokenResponse> RefreshToken() override { return Answer(_choice); }

 private:
  static Task<OAuth::TokenResponse> Answer(Choice choice) {
    co_await Delay(kAnswerSeconds);
    using OAuth::RequestError;
    if (choice == Choice::Cancel) {
      throw RequestError(RequestError::Step::AuthorizationCode, "access_denied", "The user denied access", "");
    }
    if (choice == Choice::Failure) {
      throw RequestError(RequestError::Step::AccessToken, "invalid_grant", "The code could not be exchanged", "");
    }
    const std::string email = Account(choice)["googleId"].ToString();
    co_return OAuth::TokenResponse{.accessToken = ToHex(SecureRandomBytes(16)),
                                   .refreshToken = ToHex(SecureRandomBytes(16)),
                                   .tokenType = "Bearer",
                                   .expiresInSeconds = kIdTokenSeconds,
                                   .scope = "email profile",
                                   .idToken = IdToken("google", email, email),
                                   .issuedAtUnixSeconds = DateTime::UtcNow().ToUnixSeconds()};
  }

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

Task<Apple::Credential> AppleAnswer(Choice choice) {
  co_await Delay(kAnswerSeconds);
  if (choice == Choice::Cancel) throw Apple::Error(Apple::AuthorizationErrorCode::Canceled, "The user canceled");
  if (choice == Choice::Failure) throw Apple::Error(Apple::AuthorizationErrorCode::Failed, "The request failed");
  const Json& account = Account(choice);
  const std::string user = account["appleUser"].ToString();
  const std::string email = account["appleEmail"].ToString();
  co_return Apple::Credential{
      .userId = user,
      .email = email,
      .fullName = Apple::FullName{account["givenName"].ToString(), account["familyName"].ToString()},
      .authorizedScopes = {"email", "full_name"},
      .realUserStatus = 2,
      .identityToken = IdToken("apple", user, email),
  };
}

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
  const bool success = choice == Choice::First || choice == Choice::Second;
  AnswerLater(std::move(sendMessage), success ? successMethod : exceptionMethod, CredentialAnswer(choice, requestId))
      .Forget();
}

std::unique_ptr<OAuth::ISession> DesktopSignIn::MakeGoogleSession(const OAuth::ClientSettings& /*client*/,
                                                                  OAuth::Browser /*browser*/) {
  return std::make_unique<BrowserSession>();
}

bool DesktopSignIn::IsSupported() const { return IsIPhone(); }

Task<Apple::CredentialState> DesktopSignIn::GetCredentialState(const std::string& /*userId*/) {
  const std::string state = SignInSettings()["appleCredentialState"].ToString();
  Journal::Record("signIn", "appleCredentialState", Json::Object({{"state", state}}));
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

Task<Apple::Credential> DesktopSignIn::QuickLogin() { return LoginWithAppleId(0, "", ""); }

}  // namespace Brackenhold::Platform::Desktop
