/*
 * Writes lines at different severities and checks the printed text, the level that gates them and
 * what analytics receives. Printed lines are counted in the captured log, while the recording
 * provider's errors hold what was reported, so the two results of one call can be compared. The
 * types at the top supply callers of several kinds and an argument that fails the test as soon as
 * it is formatted.
 */
#include "foundation/logging/my_debug.h"

#include "foundation/analytics/analytics_manager.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/recording_provider.h"
#include "support/engine_test.h"

namespace {

struct Unprintable {};

}  // namespace

template <>
struct fmt::formatter<Unprintable> : fmt::formatter<int> {
  auto format(Unprintable, fmt::format_context& context) const {
    ADD_FAILURE() << "A suppressed line was formatted";
    return context.out();
  }
};

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// The class is a template and Deliver's signature is full of colons, commas and brackets, yet the
// tag expected for its method, lambda and coroutine is the bare name Courier.
template <class T>
struct Courier {
  static std::map<int, T>* Deliver(std::pair<int, T> /*parcel*/) {
    MyDebug::Info("from {}", "a method");
    [] { MyDebug::Info("from a lambda"); }();
    return nullptr;
  }
  static Task<> DeliverLater() {
    MyDebug::Info("from a task");
    co_return;
  }
};

// A free function has no class to give, and its line is expected under MyDebugTest.
void LogFromHelper() { MyDebug::Info("from a helper"); }

class MyDebugTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    AnalyticsManager::Initialize({provider});
    // Drops whatever was reported during initialization, so that a test compares its own errors
    // alone.
    provider->errors.clear();
  }

  std::shared_ptr<RecordingProvider> provider = std::make_shared<RecordingProvider>();
};

TEST_F(MyDebugTest, ALineNamesTheClassThatWroteIt) {
  Courier<int>::Deliver({});
  Courier<int>::DeliverLater().Forget();
  LogFromHelper();
  MyDebug::Log("by severity", MyDebug::Severity::InfoSeverity);
  for (const char* line : {"[Courier] from a method", "[Courier] from a lambda", "[Courier] from a task",
                           "[MyDebugTest] from a helper", "[MyDebug] by severity"}) {
    EXPECT_EQ(CountLogged(std::string("[Brackenhold]:-") + line), 1) << line;
  }
}

TEST_F(MyDebugTest, TheStoredLevelGatesPrintingAndReportingAlike) {
  // Each case holds the stored level, the debug mode and how many severities get through. Level 6
  // passes none, but with debug mode on it passes 5.
  const std::tuple<int, bool, int> cases[] = {{2, false, 4}, {4, false, 2}, {6, false, 0}, {0, false, 5}, {6, true, 5}};
  for (const auto& [level, debugMode, passing] : cases) {
    MyDebug::SetLogLevel(static_cast<MyDebug::Severity>(level));
    AnalyticsPrefs::SetUserDebugMode(debugMode);
    provider->errors.clear();
    log.clear();
    for (const auto severity : EnumValues<MyDebug::Severity>()) MyDebug::Log("probe", severity);
    EXPECT_EQ(std::ssize(provider->errors), passing) << level;
    // One passing severity does not print in this form, so the log holds one fewer than analytics:
    // level 2 reports 4 and prints 3. The max keeps a count of none from becoming -1.
    EXPECT_EQ(CountLogged("] probe"), std::max(passing - 1, 0)) << level;
  }
  EXPECT_THROW(MyDebug::Log("", static_cast<MyDebug::Severity>(7)), std::out_of_range);
}

TEST_F(MyDebugTest, AnalyticsGetsTheBareMessageAndASuppressedLineIsNeverBuilt) {
  MyDebug::Verbose("{}", Unprintable());
  MyDebug::LogWarning("{} left", 3);
  MyDebug::LogException(std::runtime_error("broken"), "while saving");
  // Verbose leaves no entry, and the other two arrive without the printed prefix and class tag.
  // What follows "at" is left out of the comparison.
  EXPECT_THAT(provider->errors,
              ElementsAre("WarningSeverity 3 left", StartsWith("CriticalSeverity broken while saving at ")));
}

}  // namespace
}  // namespace Brackenhold::Testing
