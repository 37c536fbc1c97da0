#include "drive/commands.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

using DriverProtocolTest = JourneyTest;

TEST_F(DriverProtocolTest, APreparedProfileKeepsItsTypesAcrossARestart) {
  Drive::Commands commands(*player, 1);
  for (const char* line : {"set Count 7", R"(set Record {"a": 1})", "wait 0.5", "restart"}) {
    EXPECT_EQ(commands.Run(line).Dump(), R"({"ok":true})") << line;
  }
  EXPECT_EQ(commands.Run("pref Count")["value"], 7);
  EXPECT_EQ(commands.Run("pref Record")["value"], R"({"a": 1})");
  EXPECT_EQ(commands.Run("pref Absent").Dump(), R"({"ok":true,"value":null})");
  EXPECT_EQ(commands.Run("stats")["frames"], 30);
}

TEST_F(DriverProtocolTest, ABadCommandIsRefusedWithItsReason) {
  Drive::Commands commands(*player, 1);
  const std::pair<const char*, const char*> cases[] = {
      {"dance", "Unknown command"},
      {"wait", "argument is missing"},
      {"wait soon", "Not a usable number"},
      {"net maybe", "on or off"},
      {"tap NoSuchButton", "is missing"},
      {"until Nowhere 0.1", "No Nowhere after"},
      {"type a", "No key for 'a'"},
      {"answer", "No level is being played"},
      {"background 5 forever", "stay or nothing"},
      {"background -1", "cannot be negative"},
      {"clock 60 later", "device or nothing"},
  };
  for (const auto& [line, reason] : cases) {
    EXPECT_THAT(commands.Run(line)["error"].ToString(), testing::HasSubstr(reason)) << line;
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
