// The fixture for the backend client and its modules, against the local backend on the virtual clock.
#pragma once

#include <stdexcept>

#include "backend/core/errors/failures.h"
#include "backend/core/pelm_services.h"
#include "engine/core/service.h"
#include "platform/desktop/desktop_sign_in.h"
#include "support/backend/test_backend.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {

class BackendTest : public EngineTest {
 public:
  /// Starts the client and runs until it is ready; throws when it does not get there.
  void SignIn() {
    Await(Pelm::Core::PelmServices::InitializeAwaitableAsync());
    if (!Pelm::Core::PelmServices::Ready()) throw std::runtime_error("The client did not become ready");
  }

  /// The desktop's sign-in, for Google through the credential bridge or the browser, and for Apple.
  void ProvideDesktopSignIn() {
    const auto signIn = std::make_shared<Platform::Desktop::DesktopSignIn>();
    Provide<Platform::ICredentialBridgeClass>(signIn);
    Provide<Platform::OAuth::IProvider>(signIn);
    Provide<Platform::Apple::ISignIn>(signIn);
  }

  /// Lets a long time pass in few frames.
  void Idle(double seconds) { RunFor(seconds, 0.25); }

  /// Runs the task to its end and gives its failure; throws when it has none.
  Pelm::Core::PelmException AwaitFailure(const AnyTask& task) {
    const std::exception_ptr failure = Await(Pelm::Core::FailureOf(task));
    if (!failure) throw std::runtime_error("The task did not fail");
    return Pelm::Core::AsPelmException(failure);
  }

  TestBackend backend{clock};

 protected:
  /// A fixture that overrides it calls this one too.
  void OnRunStarted() override { backend.Connect(); }
};

}  // namespace Brackenhold::Testing
