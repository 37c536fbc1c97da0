// One round slot of a duel: a coloured disc with the round's score or a mark. The lobby cards' round strip, the round
// head-up display, the summaries and the match-over intro are made of them.
#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Brackenhold::inline Engine {
class Graphic;
class Label;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::Duels::Ui {

enum class DuelRoundIndicatorState {
  Upcoming = 0,
  Current = 1,
  Completed = 2,
  Unavailable = 3,
  Solved = 4,
  Lost = 5,
  Running = 6
};
enum class DuelRoundIndicatorStyle { Icons = 0, NumberOnly = 1 };

struct DuelRoundIndicatorColors {
  Color upcomingColor = Color::Hex(0x24568E);
  Color currentColor = Color::Hex(0xFFD24D);
  Color runningColor = Color::Hex(0xFFD24D);
  Color completedColor = Color::Hex(0x3CCB7F);
  Color lostColor = Color::Hex(0xF0606E);
  Color unknownResultColor = Color::Hex(0x8A9BB0);
  Color unavailableColor = Color::Hex(0x1B3A5C);
  Color upcomingText = Color::Hex(0xE3EEFB);
  Color liveText = Color::Hex(0x3D2A00);
  Color solvedText = Color::Hex(0x063A1F);
  Color lostText = Color::Hex(0x3E0710);
  Color unknownResultText = Color::Hex(0x16202C);
  Color unavailableText = Color::Hex(0x9FB4CC);
};

class DuelRoundIndicator final : public Component {
 public:
  struct Wiring {
    Graphic* fill = nullptr;
    Label* number = nullptr;
    Node* check = nullptr;
    Node* currentRing = nullptr;
  };

  explicit DuelRoundIndicator(const Wiring& wiring, const DuelRoundIndicatorColors& colors = {})
      : _wiring(wiring), _colors(colors) {}

  /// `numbered`: an upcoming slot in the Icons style shows its number rather than a dash.
  void SetState(int round, DuelRoundIndicatorState state, bool numbered, DuelRoundIndicatorStyle style,
                std::optional<int> score);
  /// The disc turns to `color` and back.
  Tween Flash(Color color, float duration);

  DuelRoundIndicatorState State() const { return _state; }
  int Round() const { return _round; }
  DuelRoundIndicatorStyle Style() const { return _style; }
  std::optional<int> Score() const { return _score; }
  bool IsLive() const;
  const DuelRoundIndicatorColors& GetColors() const { return _colors; }

  /// What the slot shows for a state, without a slot.
  static std::string LabelFor(DuelRoundIndicatorState state, bool numbered, DuelRoundIndicatorStyle style,
                              std::optional<int> score);

 private:
  Color FillFor(DuelRoundIndicatorState state) const;
  Color TextFor(DuelRoundIndicatorState state) const;

  Wiring _wiring;
  DuelRoundIndicatorColors _colors;
  DuelRoundIndicatorState _state = DuelRoundIndicatorState::Upcoming;
  int _round = 0;
  DuelRoundIndicatorStyle _style = DuelRoundIndicatorStyle::Icons;
  std::optional<int> _score;
};

/// A slot of the kit's look: a disc of `size` with its label, check mark and ring for the live round.
DuelRoundIndicator& AddRoundIndicator(Node& parent, float size = 72);

}  // namespace Brackenhold::Duels::Ui
