#include "app/home/lurbin_title.h"

#include <array>
#include <utility>

#include "engine/ui/line_layout.h"
#include "ui/kit/kit.h"

namespace Brackenhold::App {

using namespace Kit;

Node& AddLurbinTitle(Node& parent, float tileSize) {
  using Theme::kGreen, Theme::kOrange, Theme::kGrey;
  constexpr std::array<std::pair<const char*, Color>, 6> kLetters{
      {{"L", kGreen}, {"U", kOrange}, {"R", kGreen}, {"B", kGrey}, {"I", kOrange}, {"N", kGreen}}};
  // A brand, not a sentence: unlike the kit's rows it keeps its order in Persian too.
  Node& row = parent.AddChild("Title");
  row.Add<RowLayout>({.spacing = tileSize / 8});
  for (const auto& [letter, color] : kLetters) AddTile(row, letter, color, tileSize);
  return FixHeight(row, tileSize + Theme::kLipTile);
}

}  // namespace Brackenhold::App
