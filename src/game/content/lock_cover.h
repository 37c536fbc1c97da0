// The shade and lock over an element whose feature has not opened yet, and the lock opening once it has.
#pragma once

#include <string>

#include "engine/core/delegate.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/graphic.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Game {

class UnlockableContent;

struct LockCover {
  Graphic& shadeBlock2D;
  Picture& lockBlock2D;
  /// Names the opening level through the parameter "level".
  LocalizedLabel& lockTextBlock;
  Sprite unlockIcon;

  /// The shade stands while the content is locked, and is gone otherwise; whether it stands.
  bool CoverWhileLocked(UnlockableContent* content) const;
  /// After a second the lock shakes, opens, at which `opened` runs when given, and falls away while the shade fades.
  /// The sequence takes `id`, which kills an earlier one.
  void PlayUnlock(const Object& owner, const std::string& id, Callback opened) const;
};

}  // namespace Brackenhold::Game
