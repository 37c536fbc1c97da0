// A run with the resource manager, and the requests in their short forms.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "game/resources/resource_manager.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {

// Requests are raised as events, as the game does, and answered by the manager.
class EconomyTest : public EngineTest {
 protected:
  using Type = Game::ResourceType;

  // A fixture that overrides this must call it first, or no manager exists to answer Grant and
  // Spend.
  void OnRunStarted() override { manager = &Root().AddChild("Resources").Add<Game::ResourceManager>(); }

  static int Balance(Type type) { return Game::VariableOf(type).Value().currentValue; }
  static void Grant(Type type, int amount) { Game::addResourceGameEvent->Raise({.type = type, .amount = amount}); }

  bool Spend(Type type, int amount) {
    std::optional<bool> answer;
    Game::consumeResourceGameEvent->Raise(
        {.type = type, .callback = {this, [&](bool paid) { answer = paid; }}, .amount = amount});
    // Throws if no answer came during Raise, so an unanswered request is not mistaken for a
    // refusal.
    return answer.value();
  }

  Game::ResourceManager* manager = nullptr;
};

}  // namespace Brackenhold::Testing
