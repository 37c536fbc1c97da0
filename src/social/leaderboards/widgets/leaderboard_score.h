// A board row's score, whose look follows the board: XP or a streak beside a number, a day count or a level in words.
#pragma once

#include "engine/localization/localized_label.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/picture.h"
#include "social/leaderboards/boards/leaderboard_type.h"

namespace Brackenhold::Social::Leaderboards {

class LeaderboardScore final : public Component {
 public:
  struct Wiring {
    RowLayout& layoutGroup;
    /// The number and its icon.
    Node& textIconParent;
    Label& scoreBlock;
    Picture& icon;
    /// The score in words.
    Node& textBaseParent;
    LocalizedLabel& textLocalize;
    Sprite xpIcon;
    Sprite streakIcon;
  };

  explicit LeaderboardScore(Wiring wiring) : _wiring(std::move(wiring)) {}

  void SetScore(double score, LeaderboardType leaderboardType);

 private:
  Wiring _wiring;
};

LeaderboardScore& BuildLeaderboardScore(Node& parent);

}  // namespace Brackenhold::Social::Leaderboards
