/*
 * Installs and removes the duel screens' shared config, checking that Instance is null whenever
 * none is installed and that a resource left out stays null.
 */
#include "duels/ui/duel_ui_config.h"

#include <gtest/gtest.h>

#include "support/engine_test.h"

namespace Brackenhold::Duels::Ui {
namespace {

using DuelUiConfigTest = Testing::EngineTest;

TEST_F(DuelUiConfigTest, TheGameReachesTheDuelScreensResourcesOnlyOnceItIsInstalled) {
  DuelUiConfig::Install(std::nullopt);
  EXPECT_EQ(DuelUiConfig::Instance(), nullptr);

  Game::GameEventResourceConsume consume;
  DuelUiConfig::Install(DuelUiConfig{.consumeResource = &consume, .avatars = &Social::Friends::ShippedAvatars()});
  ASSERT_NE(DuelUiConfig::Instance(), nullptr);
  EXPECT_EQ(DuelUiConfig::Instance()->consumeResource, &consume);
  EXPECT_EQ(DuelUiConfig::Instance()->share, nullptr);
  // The config points at the local event above, so it is removed before that event goes out of
  // scope.
  DuelUiConfig::Install(std::nullopt);
  EXPECT_EQ(DuelUiConfig::Instance(), nullptr);
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
