// Buttons that stand on a lip, sink when pressed, click, tick and turn grey while they are not interactable.
// `name` is the stable name that scripts tap: "BuyButton".
#pragma once

#include <optional>
#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/shape.h"
#include "ui/kit/sounds.h"
#include "ui/kit/symbols.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Ui::Kit {

/// Stands wherever a `Button&` is asked for.
struct ButtonParts {
  Node& node;
  Button& button;
  Shape& face;
  /// Sinks with the face. Whatever is shown on the button goes in here.
  Node& content;

  operator Button&() const { return button; }
};

struct TextButtonParts : ButtonParts {
  LocalizedLabel& text;
  /// Null without one.
  Graphic* icon;
};

struct PriceButtonParts : ButtonParts {
  LocalizedLabel& text;
  Picture& currency;
  Label& price;
};

struct IconButtonParts : ButtonParts {
  Graphic& icon;
  /// Null without one.
  LocalizedLabel* caption;
};

struct ButtonOptions {
  std::string term;
  Symbol icon;
  /// Without one, the colour of that kind of button.
  std::optional<Color> color;
  /// Without one, it takes the room there is in its row or column.
  std::optional<float> width;
  float height = Theme::kButtonHeight;
  SoundClip sound = Sounds::kClick;
};

/// The main action, green. A screen has one.
TextButtonParts AddButton(Node& parent, std::string name, const ButtonOptions& options);
TextButtonParts AddSecondaryButton(Node& parent, std::string name, const ButtonOptions& options);
/// Orange, with the video icon. It only looks the part; `RewardAdsButton` on its node makes it play the ad.
TextButtonParts AddAdButton(Node& parent, std::string name, ButtonOptions options);
/// Plain words without a face, for "No, thanks".
TextButtonParts AddLinkButton(Node& parent, std::string name, std::string term);
/// The term, which may be empty, then a coin and the price.
PriceButtonParts AddPriceButton(Node& parent, std::string name, const ButtonOptions& options = {});

struct IconButtonOptions {
  float size = Theme::kTouchSize;
  Color color = Theme::kCard;
  std::optional<Color> iconColor;
  /// A term, shown small under the icon; give such a button a size of about 170.
  std::optional<std::string> caption;
  SoundClip sound = Sounds::kClick;
};

IconButtonParts AddIconButton(Node& parent, std::string name, const Symbol& icon,
                              const IconButtonOptions& options = {});

struct FaceOptions {
  Color color = Theme::kCard;
  float radius = Theme::kRadiusButton;
  float lip = Theme::kLipButton;
  SoundClip sound = Sounds::kClick;
  /// False for a tab that takes no taps while it is the chosen one and shows that in colours of its own.
  bool greysWhenOff = true;
};

/// The face and the feedback alone, for a button with content of its own or of another class:
///
///   const ButtonParts key = Ui::Kit::Dress(node.Add<Button>(), {.color = Theme::kCream, .radius = Theme::kRadiusKey});
ButtonParts Dress(Button& button, const FaceOptions& options = {});
/// The sound and the haptic tick alone, for a button without a face.
void AddClickFeedback(Button& button, SoundClip sound = Sounds::kClick);

}  // namespace Brackenhold::Ui::Kit
