/*
 * Builds labels whose size, wrapping and colour come from a type style unless the options override
 * them. Translated texts take the same path: the label is made first, then a component that holds
 * the term is added to its node. The default colour is worked out from the parent as the label is
 * made.
 */
#include "ui/kit/texts.h"

#include <cmath>
#include <utility>

#include "ui/kit/arrange.h"
#include "ui/kit/surfaces.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Ui::Kit {
namespace {

/// How far a text may shrink before it counts as overflowing.
constexpr float kSmallestShare = 0.55f;

float SizeOf(Type type) {
  switch (type) {
    case Type::Huge: return Theme::kTextHuge;
    case Type::Title: return Theme::kTextTitle;
    case Type::Heading: return Theme::kTextHeading;
    case Type::Action: return Theme::kTextButton;
    case Type::Body:
    case Type::Paragraph: return Theme::kTextBody;
    case Type::Caption:
    case Type::Note: break;
  }
  return Theme::kTextSmall;
}

bool Wraps(Type type) { return type == Type::Paragraph || type == Type::Note; }

bool IsSecondary(Type type) { return Wraps(type) || type == Type::Caption; }

}  // namespace

LocalizedLabel& AddText(Node& parent, std::string term, const TextOptions& options) {
  Label& label = AddLabel(parent, "Text", options);
  return label.GetNode().Add<LocalizedLabel>({.label = label, .term = std::move(term)});
}

Label& AddLabel(Node& parent, std::string name, const TextOptions& options) {
  const float size = options.size.value_or(SizeOf(options.type));
  const Color plain = IsSecondary(options.type) ? SecondaryColorOn(parent) : TextColorOn(parent);
  // The box starts one and a half times as tall as the text: 990 by 75 for a Body text of 50.
  Node& node = parent.AddChild(std::move(name)).SetSize({Theme::kDialogWidth, 1.5f * size});
  // The shrink limit is rounded to a whole size: 92 * 0.55 = 50.6, so a Title goes down to 51.
  auto& label = node.Add<Label>({.color = options.color.value_or(plain),
                                 .style = {.size = size,
                                           .minSize = std::round(size * kSmallestShare),
                                           .wrap = options.wrap.value_or(Wraps(options.type)),
                                           .ellipsis = options.ellipsis,
                                           .tags = options.tags,
                                           .latinDigits = options.latinDigits}});
  if (options.align != Side::Center) {
    // By the language and not by the text, so that a Latin name lines up with the Persian ones around it.
    FollowDirection(node, {&label, [&label, atEnd = options.align == Side::End](bool rightToLeft) {
                             // With Start, atEnd is false: left to right gives false == false, so
                             // Left, and right to left gives Right. End swaps the two.
                             label.SetAlign(rightToLeft == atEnd ? TextAlign::Left : TextAlign::Right);
                           }});
  }
  return label;
}

}  // namespace Brackenhold::Ui::Kit
