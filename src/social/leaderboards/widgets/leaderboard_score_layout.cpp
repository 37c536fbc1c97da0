/*
 * Builds both looks of a score side by side in one row, the number with its icon and the phrase in
 * words, for LeaderboardScore to switch between.
 */
#include "social/leaderboards/widgets/leaderboard_score.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Leaderboards {

using namespace Ui::Kit;

LeaderboardScore& BuildLeaderboardScore(Node& parent) {
  Node& root = AddRow(parent, "Score", {.spacing = Theme::kStep / 2});
  // This is the outer row's layout, the one SetScore reverses for day counts.
  RowLayout& layout = *root.Get<RowLayout>();

  Node& withIcon = AddRow(root, "Number", {.spacing = Theme::kStep / 3});
  Label& number = AddLabel(withIcon, "ScoreText", {.type = Type::Action, .size = Theme::kTextBody});
  Node& iconNode = Fix(withIcon.AddChild("Icon"), Vec2(Theme::kTextBody));
  // The XP sprite is only a start value; SetScore replaces it whenever the number is shown.
  Picture& icon = iconNode.Add<Picture>({.sprite = Art::kXp, .keepAspect = true});

  Node& words = AddRow(root, "Words");
  LocalizedLabel& text = AddText(words, "", {.type = Type::Action, .size = Theme::kTextBody});
  // Hidden until SetScore picks the words, so the two looks never start out together.
  words.SetActive(false);

  return root.Add<LeaderboardScore>({.layoutGroup = layout,
                                     .textIconParent = withIcon,
                                     .scoreBlock = number,
                                     .icon = icon,
                                     .textBaseParent = words,
                                     .textLocalize = text,
                                     .xpIcon = Art::kXp,
                                     .streakIcon = Art::kFlame});
}

}  // namespace Brackenhold::Social::Leaderboards
