#include "social/leaderboards/widgets/leaderboard_rank.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Leaderboards {

using namespace Ui::Kit;

LeaderboardRank& BuildLeaderboardRank(Node& parent, float size) {
  Node& root = Fix(parent.AddChild("Rank"), Vec2(size));
  Shape& disc = AddWell(root, "Number", Corners(size / 2));
  disc.GetNode().Stretch();
  Label& number = AddLabel(disc.GetNode(), "RankText", {.type = Type::Action, .size = Theme::kTextBody});
  number.GetNode().Stretch();
  // A rank is any whole number the server sends, ten digits and a sign at most: those shrink further to stay whole.
  TextStyle style = number.Style();
  style.minSize = size / 8;
  number.SetStyle(style);
  Node& medal = root.AddChild("Medal");
  medal.Stretch();
  Picture& picture = medal.Add<Picture>({.sprite = Art::kMedalGold, .keepAspect = true});
  return root.Add<LeaderboardRank>({.background = disc.GetNode(),
                                    .rankTextBlock = number,
                                    .medalRankBackground = picture,
                                    .goldSprite = Art::kMedalGold,
                                    .silverSprite = Art::kMedalSilver,
                                    .bronezSprite = Art::kMedalBronze});
}

}  // namespace Brackenhold::Social::Leaderboards
