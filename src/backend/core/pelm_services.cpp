#include "backend/core/pelm_services.h"

#include "backend/core/startup/session.h"
#include "backend/core/user/user_prefs.h"
#include "engine/scene/scenes.h"

namespace Brackenhold::Pelm::Core::PelmServices {
namespace {

PerRun<Handle<Session>> instance;

Session& StartedSession() {
  if (!*instance) {
    *instance = Scenes::AddKeptNode("PelmServices").Add<Session>();
    (*instance)->StartInstance();
  }
  return **instance;
}

}  // namespace

bool Ready() { return *instance && (*instance)->Ready(); }
bool BasicReady() { return *instance && (*instance)->BasicReady(); }

void RequireReady(std::string_view message) {
  if (!Ready()) throw PelmException(std::string(message), PelmExceptionErrorCode::NotReady);
}

const Core::UserInfo& UserInfo() { return UserPrefs::UserInfoInstance(); }

void InitializeAsync() { InitializeAwaitableAsync().Forget(); }

Task<> InitializeAwaitableAsync(CancellationToken cancellation) {
  cancellation.ThrowIfCanceled();
  co_await StartedSession().InitializeOnMainThreadAsync(cancellation);
}

int QueuedRequestCount() { return *instance ? (*instance)->Queue().Count() : 0; }
std::string GetQueueStatus() { return *instance ? (*instance)->Queue().Status() : InitQueue().Status(); }

}  // namespace Brackenhold::Pelm::Core::PelmServices
