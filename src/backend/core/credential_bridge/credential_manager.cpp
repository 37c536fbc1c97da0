#include "backend/core/credential_bridge/credential_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "platform/sign_in.h"

namespace Brackenhold::Pelm::Core::CredentialBridge {
namespace {

struct Pending {
  int lastRequestId = 0;
  std::optional<std::string> requestId;
  CredentialManager::SuccessCallback success;
  CredentialManager::FailureCallback failure;
};

struct Instances {
  Handle<CredentialManager> manager;
  Handle<CredentialEventHandler> events;
};

PerRun<Pending> s_pending;
PerRun<Instances> m_instance;

/// A callback that throws must not keep the others from their answer.
template <class Call>
void SafeInvoke(const Call& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error("[CredentialManager] A callback failed: {}", error.what());
  }
}

void Fail(const std::optional<std::string>& requestId, const std::string& text) {
  Log::Error("{}", text);
  CredentialManager::Complete(requestId, std::nullopt,
                              CredentialExceptionData{.type = CredentialManager::InvalidResponseType, .message = text});
}

std::optional<std::string> ReadRequestId(const std::string& message) {
  const std::optional<CredentialEventHandler::RequestEnvelope> envelope =
      TryFromJsonText<CredentialEventHandler::RequestEnvelope>(message);
  if (!envelope || envelope->requestId.empty()) return std::nullopt;
  return envelope->requestId;
}

void CallBridge(const std::string& clientId, const std::string& requestId) {
  if (*CredentialManager::BridgeInvoker) return (*CredentialManager::BridgeInvoker)(clientId, requestId);
  CredentialManager::GetInstance();
  Platform::ICredentialBridgeClass& bridge = Service<Platform::ICredentialBridgeClass>();
  bridge.GetUserDataEngine(clientId, requestId, CredentialManager::m_objectName, CredentialManager::m_methodSucessName,
                           CredentialManager::m_methodExceptionName,
                           {&*m_instance->events, &CredentialEventHandler::Receive});
}

}  // namespace

CredentialManager& CredentialManager::GetInstance() {
  if (!m_instance->manager) {
    Node& node = Scenes::AddKeptNode(m_objectName);
    m_instance->events = node.Add<CredentialEventHandler>();
    m_instance->manager = node.Add<CredentialManager>();
  }
  return *m_instance->manager;
}

void CredentialManager::SetupOathID(std::string clientId) { GetInstance().m_oathID = std::move(clientId); }

void CredentialManager::StartCredentialProcess() { StartCredentialProcess(nullptr, nullptr); }

void CredentialManager::StartCredentialProcess(SuccessCallback onSuccess, FailureCallback onFailure) {
  Pending& pending = *s_pending;
  const std::string requestId = std::to_string(++pending.lastRequestId);
  pending.requestId = requestId;
  pending.success = std::move(onSuccess);
  pending.failure = std::move(onFailure);
  try {
    CallBridge(GetInstance().m_oathID, requestId);
  } catch (const std::exception& error) {
    Log::Error("[CredentialManager] {}", error.what());
    Complete(requestId, std::nullopt, CredentialExceptionData{.type = BridgeErrorType, .message = error.what()});
  }
}

void CredentialManager::Complete(const std::optional<std::string>& requestId,
                                 const std::optional<CredentialUserData>& account,
                                 const std::optional<CredentialExceptionData>& failure) {
  Pending& pending = *s_pending;
  if (!pending.requestId || (requestId && *requestId != *pending.requestId)) {
    Log::Warning("[CredentialManager] Ignoring result of superseded request {}", requestId.value_or(""));
    return;
  }
  const SuccessCallback success = std::exchange(pending.success, nullptr);
  const FailureCallback failed = std::exchange(pending.failure, nullptr);
  pending.requestId.reset();

  if (account) {
    SafeInvoke([&] { success(*account); });
    SafeInvoke([&] { OnLoginSucess->Raise(*account); });
  } else if (failure) {
    SafeInvoke([&] { failed(*failure); });
    SafeInvoke([&] { OnLoginFailed->Raise(*failure); });
  }
}

void CredentialManager::Reset() {
  Pending& pending = *s_pending;
  pending.requestId.reset();
  pending.success = nullptr;
  pending.failure = nullptr;
  *BridgeInvoker = nullptr;
}

void CredentialManager::OnCreated() { Scenes::KeepAcrossLoads(GetNode()); }

void CredentialEventHandler::OnCreated() { Scenes::KeepAcrossLoads(GetNode()); }

void CredentialEventHandler::Receive(const std::string& method, const std::string& message) {
  if (method == CredentialManager::m_methodSucessName) return OnLogin(message);
  if (method == CredentialManager::m_methodExceptionName) return OnException(message);
  Log::Warning("[CredentialManager] No such method: {}", method);
}

void CredentialEventHandler::OnLogin(const std::string& message) {
  const std::optional<std::string> requestId = ReadRequestId(message);
  CredentialUserData account;
  try {
    account = FromJson<CredentialUserData>(Json::Parse(message));
  } catch (const std::exception& error) {
    return Fail(requestId, fmt::format("{}: {}", UtilStrings::ErrorCredentialDataNull, error.what()));
  }
  if (account.id.empty()) return Fail(requestId, UtilStrings::ErrorCredentialDataNull);
  CredentialManager::Complete(requestId, account, std::nullopt);
}

void CredentialEventHandler::OnException(const std::string& message) {
  const std::optional<std::string> requestId = ReadRequestId(message);
  CredentialExceptionData failure;
  try {
    failure = FromJson<CredentialExceptionData>(Json::Parse(message));
  } catch (const std::exception& error) {
    return Fail(requestId, fmt::format("{}: {}", UtilStrings::ErrorExcepetionDataNull, error.what()));
  }
  if (failure.type.empty()) return Fail(requestId, UtilStrings::ErrorExcepetionDataNull);
  CredentialManager::Complete(requestId, std::nullopt, failure);
}

}  // namespace Brackenhold::Pelm::Core::CredentialBridge
