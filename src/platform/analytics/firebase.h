// The calls that the game makes of Firebase Analytics and Crashlytics.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/task.h"

namespace Brackenhold::Platform {

enum class FirebaseDependencyStatus { Available, Unavailable };
LURBIN_ENUM_NAMES(FirebaseDependencyStatus, Available, Unavailable);

struct FirebaseParameter {
  std::string name;
  // An int lands in the `std::int64_t` alternative, because its conversion to double would narrow.
  // A default-made parameter holds an empty string.
  std::variant<std::string, std::int64_t, double> value;
};

using FirebaseParameters = std::vector<FirebaseParameter>;

struct FirebaseConsents {
  // The four flags start as false, so a consent that the caller leaves out reads as refused.
  bool analyticsStorage = false;
  bool adPersonalization = false;
  bool adStorage = false;
  bool adUserData = false;
};

class IFirebase {
 public:
  virtual ~IFirebase() = default;

  // The status arrives when the task completes, not when the call returns.
  virtual Task<FirebaseDependencyStatus> CheckDependencies() = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetConsents(const FirebaseConsents& consents) = 0;
  virtual void SetCollectionEnabled(bool isEnabled) = 0;
  virtual void LogEvent(const std::string& name, const FirebaseParameters& parameters) = 0;
};

class ICrashlytics {
 public:
  virtual ~ICrashlytics() = default;

  /// Switches collection on, with uncaught exceptions counted as fatal.
  virtual void StartCollecting() = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void Log(const std::string& message) = 0;
  // Takes finished text and no exception object, so whatever should be known of the failure must
  // already be in `message`.
  virtual void ReportNonFatal(const std::string& message) = 0;
};

}  // namespace Brackenhold::Platform
