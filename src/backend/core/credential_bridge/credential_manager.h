// Asks Android's credential manager for the player's Google account, through the small Android bridge class, and
// brings the answer back as a record or a failure. Only the latest request counts.
#pragma once

#include <optional>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/event.h"
#include "engine/core/json.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"

namespace Brackenhold::Pelm::Core::CredentialBridge {

struct CredentialUserData {
  std::string displayName;
  std::string familyName;
  std::string givenName;
  std::string id;
  std::string phoneNumber;
  std::string profilePictureUri;
  std::string idToken;

  LURBIN_JSON(displayName, familyName, givenName, id, phoneNumber, profilePictureUri, idToken)
};

struct CredentialExceptionData {
  std::string type;
  std::string message;

  LURBIN_JSON(type, message)
};

namespace UtilStrings {
inline constexpr const char* ErrorCredentialDataNull = "[CredentialManager] Failed to retrieve CredentialUserData";
inline constexpr const char* ErrorExcepetionDataNull = "[CredentialManager] Failed to retrieve JavaExceptionData";
}  // namespace UtilStrings

class CredentialManager final : public Component {
 public:
  static constexpr const char* BridgeErrorType = "CredentialBridge.BridgeError";
  static constexpr const char* InvalidResponseType = "CredentialBridge.InvalidResponse";
  static constexpr const char* m_objectName = "JavaBridge";
  static constexpr const char* m_methodSucessName = "OnLogin";
  static constexpr const char* m_methodExceptionName = "OnException";
  static constexpr const char* m_libaryObjectName = "com.brackenhold.pelm.credential.PelmCredentialBridge";
  static constexpr const char* m_libaryObjectMethod = "getUserDataEngine";

  using SuccessCallback = Delegate<CredentialUserData>;
  using FailureCallback = Delegate<CredentialExceptionData>;

  /// After the request's own callback, for every request.
  static inline PerRun<Event<CredentialUserData>> OnLoginSucess;
  static inline PerRun<Event<CredentialExceptionData>> OnLoginFailed;
  /// When set, called with (client id, request id) in place of the Android class.
  static inline PerRun<std::function<void(const std::string&, const std::string&)>> BridgeInvoker;

  static CredentialManager& GetInstance();
  static void SetupOathID(std::string clientId);
  static void StartCredentialProcess();
  static void StartCredentialProcess(SuccessCallback onSuccess, FailureCallback onFailure);

  /// Completes the outstanding request; an answer without an id completes whichever is outstanding.
  static void Complete(const std::optional<std::string>& requestId, const std::optional<CredentialUserData>& account,
                       const std::optional<CredentialExceptionData>& failure);
  static void Reset();

 private:
  void OnCreated() override;

  std::string m_oathID;
};

/// Receives the Android side's answers, as texts sent to the methods "OnLogin" and "OnException".
class CredentialEventHandler final : public Component {
 public:
  struct RequestEnvelope {
    std::string requestId;

    LURBIN_JSON(requestId)
  };

  void OnLogin(const std::string& message);
  void OnException(const std::string& message);
  /// The engine's message: a method by name and its text.
  void Receive(const std::string& method, const std::string& message);

 private:
  void OnCreated() override;
};

}  // namespace Brackenhold::Pelm::Core::CredentialBridge
