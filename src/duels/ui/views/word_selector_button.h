// One offer row of the word picker: a tier's word in letter tiles, its lock and its price. The tiles stand in the
// order of the word's own language, whatever the language of the screen, and fill from where that language starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Brackenhold::inline Engine {
class Button;
class Label;
class LocalizedLabel;
class RowLayout;
class Shape;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::Duels::Ui {

class WordSelectorButton final : public Component {
 public:
  struct Wiring {
    Button& button;
    /// The tiles' row; it keeps its order in Persian, so the word's direction alone decides where it starts.
    Node& word;
    RowLayout& wordLayout;
    /// What the lock's shade takes the place of: the tier's name, the tiles and the price.
    Node* content = nullptr;
    Node* lockShade = nullptr;
    /// Its parameter "value" is the rounds still needed.
    LocalizedLabel* lockLabel = nullptr;
    Node* price = nullptr;
    Label* priceLabel = nullptr;
    /// The outline that marks the chosen tier.
    Shape* highlight = nullptr;
    Color selected;
    Color unselected;
    /// The largest gap between two tiles.
    float letterSpacing = 12;
  };

  explicit WordSelectorButton(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  void Render(std::string_view text, int length, bool rtl, bool selected, bool interactable, bool locked,
              int roundsRemaining, std::optional<int> price);

  Button& GetButton() const { return _wiring.button; }
  Node& Word() const { return _wiring.word; }
  /// What the tiles show, letter by letter; blank where the text is shorter than the row.
  const std::u16string& Letters() const { return _letters; }
  int Length() const { return _length; }
  bool IsRtl() const { return _rtl; }
  /// The side of one tile, as last fitted.
  float TileSide() const { return _side; }

 private:
  void OnActivated() override;
  void LateTick() override { RefreshWordLayout(); }

  void RenderWord();
  void RefreshWordLayout();

  Wiring _wiring;
  std::u16string _letters;
  int _length = 0;
  bool _rtl = false;
  bool _hasDisplay = false;
  bool _layoutDirty = false;
  Vec2 _layoutSize{0};
  float _side = 0;
};

}  // namespace Brackenhold::Duels::Ui
