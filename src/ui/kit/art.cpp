/*
 * Puts the mood into the guide's file name: `happy` gives `art/guide_happy.svg`, or
 * `art/guide_head_happy.svg` for the head.
 */
#include "ui/kit/art.h"

#include <fmt/format.h>

namespace Brackenhold::Ui::Kit::Art {

Sprite Guide(std::string_view mood) { return Sprite::Load(fmt::format("art/guide_{}.svg", mood)); }

Sprite GuideHead(std::string_view mood) { return Sprite::Load(fmt::format("art/guide_head_{}.svg", mood)); }

}  // namespace Brackenhold::Ui::Kit::Art
