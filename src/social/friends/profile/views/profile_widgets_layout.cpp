#include "social/friends/profile/views/profile_widgets.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Friends {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kBarRowHeight = 54;
constexpr int kDistributionRows = 6;

}  // namespace

ProfileStatCardView* AddStatCard(Node& grid, std::string name, const Symbol& icon, std::string captionTerm) {
  Shape& well = AddWell(grid, std::move(name));
  MakeColumn(well.GetNode(), {.spacing = kStep / 4, .padding = Insets::All(kStep / 2)});
  AddSymbol(well.GetNode(), icon, 56, kGold);
  Label& value = AddLabel(well.GetNode(), "Value", {.type = Type::Heading});
  AddText(well.GetNode(), std::move(captionTerm), {.type = Type::Caption});
  return &well.GetNode().Add<ProfileStatCardView>(value);
}

ProfileGuessDistributionView& AddGuessDistribution(Node& column) {
  Shape& card = AddWell(column, "GuessDistribution");
  Node& node = card.GetNode();
  MakeColumn(node, {.spacing = kStep / 2, .padding = Insets::All(kStep)});
  AddText(node, "Profile/Statics/GuessDistribution", {.type = Type::Body, .align = Side::Start});
  ProfileGuessDistributionView::Wiring wiring;
  for (int i = 0; i < kDistributionRows; ++i) {
    Node& row = FixHeight(AddRow(node, "Row" + std::to_string(i + 1), {.spacing = kStep / 2}), kBarRowHeight);
    Label& guess = AddLabel(row, "Guess", {.type = Type::Body, .color = kMute});
    guess.SetText(i + 1 == kDistributionRows ? std::to_string(i + 1) + "+" : std::to_string(i + 1));
    Fix(guess.GetNode(), {70, kBarRowHeight});
    Node& track = Grow(row.AddChild("Track"));
    FixHeight(track, kBarRowHeight);
    Node& fill = track.AddChild("Fill").SetAnchors({0, 0}, {0, 1}).SetPivot({0, 0.5f}).SetSizeDelta({0, 0});
    Shape& bar = fill.Add<Shape>({.color = kTurquoise, .corners = kRadiusKey});
    // The bar grows from where the language starts a row.
    FollowDirection(track, {&fill, [&fill](bool rightToLeft) {
                              fill.SetAnchors({rightToLeft ? 1.f : 0.f, 0}, {rightToLeft ? 1.f : 0.f, 1})
                                  .SetPivot({rightToLeft ? 1.f : 0.f, 0.5f});
                            }});
    Label& value = AddLabel(row, "Value", {.type = Type::Body});
    Fix(value.GetNode(), {90, kBarRowHeight});
    wiring.rows.push_back({fill, bar, value});
  }
  return node.Add<ProfileGuessDistributionView>(std::move(wiring));
}

WeeklyLeaderboardMedalPanelView& AddWeeklyMedals(Node& column) {
  Shape& card = AddWell(column, "WeeklyMedals");
  Node& node = card.GetNode();
  MakeColumn(node, {.spacing = kStep / 2, .padding = Insets::All(kStep)});
  LocalizedLabel& title = AddText(node, "Profile/WeeklyMedals", {.type = Type::Body, .align = Side::Start});
  Node& podium = FixHeight(AddRow(node, "Podium", {.spacing = kStep}), 150);
  const auto medal = [&podium](std::string name, const Artwork& art) -> ProfileStatCardView& {
    Node& cell = AddRow(podium, std::move(name), {.spacing = kStep / 3});
    AddPicture(cell, art, 90);
    Label& count = AddLabel(cell, "Count", {.type = Type::Heading});
    return cell.Add<ProfileStatCardView>(count);
  };
  ProfileStatCardView& gold = medal("Gold", Art::kMedalGold);
  ProfileStatCardView& silver = medal("Silver", Art::kMedalSilver);
  ProfileStatCardView& bronze = medal("Bronze", Art::kMedalBronze);
  Node& best = AddRow(node, "BestRank", {.spacing = kStep / 2});
  AddIcon(best, Icon::kTrophy, 70, kGold);
  Label& bestRank = AddLabel(best, "BestRankText", {.type = Type::Heading});
  return node.Add<WeeklyLeaderboardMedalPanelView>({.podium = podium,
                                                    .goldCountText = gold,
                                                    .silverCountText = silver,
                                                    .bronzeCountText = bronze,
                                                    .besRankText = bestRank,
                                                    .bestRankContent = best,
                                                    .titleLocalize = title});
}

}  // namespace Brackenhold::Social::Friends
