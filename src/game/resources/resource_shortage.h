// What follows when a request finds too little of a resource, and how to ask without any of it.
#pragma once

#include <string>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Game {

struct ResourceShortageContext {
  Game::ResourceType ResourceType{};
  int RequestedAmount = 0;
  std::string Reason;
  std::string Source;
};

namespace ResourceShortageSignals {

inline PerRun<Event<ResourceShortageContext>> OnShortage;

}  // namespace ResourceShortageSignals

namespace NotEnoughResourceHandler {

/// Only coins and hearts have a view.
void ShowNotEnoughResourcePanel(ResourceType type);

}  // namespace NotEnoughResourceHandler

class QuietResourceCheck {
 public:
  static bool Active() { return *_active; }

  /// Runs `check`. A can-consume ask inside it gets its answer with no shortage signal and no view.
  template <class Check>
  static auto Ask(Check check) {
    const Scope quiet;
    return check();
  }

 private:
  struct Scope {
    ~Scope() { *_active = wasActive; }

    bool wasActive = std::exchange(*_active, true);
  };

  static inline PerRun<bool> _active;
};

}  // namespace Brackenhold::Game
