// Marks the persistent root: the node whose managers outlive every scene. A reloaded intro brings a copy of it, which
// gives way to the surviving one.
#pragma once

#include "engine/scene/component.h"

namespace Brackenhold::App {

class IntroDontDestroyObjects final : public Component {
 public:
  /// Null when there is none, or when it was destroyed for a restart.
  static IntroDontDestroyObjects* Instance();

 private:
  void OnCreated() override;
};

}  // namespace Brackenhold::App
