// A board row's rank: a medal for the first three, the number otherwise, "-" for none.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Social::Leaderboards {

class LeaderboardRank final : public Component {
 public:
  struct Wiring {
    /// Behind the number.
    Node& background;
    Label& rankTextBlock;
    Picture& medalRankBackground;
    Sprite goldSprite;
    Sprite silverSprite;
    Sprite bronezSprite;
  };

  explicit LeaderboardRank(Wiring wiring) : _wiring(std::move(wiring)) {}

  void SetRank(int rank);
  /// Gold for anything but 2 and 3.
  const Sprite& FindSprite(int rank) const;

 private:
  Wiring _wiring;
};

/// The medal and the number's disc, in a square of `size`.
LeaderboardRank& BuildLeaderboardRank(Node& parent, float size);

}  // namespace Brackenhold::Social::Leaderboards
