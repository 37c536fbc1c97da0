// An element that shows it when its feature opens.
#pragma once

namespace Brackenhold::Game {

class IUnlockable {
 public:
  virtual ~IUnlockable() = default;

  virtual void UnlockContent() = 0;
};

}  // namespace Brackenhold::Game
