// The submit button under the keyboard. It looks neutral while the row is incomplete, and offers to submit a full
// row as a word or, for one that is no word, to throw it away.
#pragma once

#include <string>

#include "engine/localization/localized_label.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/shape.h"
#include "game/modes/level_models.h"
#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game::Board {

struct SubmitButtonVisual {
  Color backgroundColor;
  Color textColor;
  std::string textTerm;
};

class NewSubmitButton final : public Component {
 public:
  enum class State { Neutral, Wrong, Correct };

  struct Wiring {
    Button& button;
    Shape& uiBlock;
    LocalizedLabel& textLocalize;
    SubmitButtonVisual neutralStateVisual;
    SubmitButtonVisual correctStateVisual;
    SubmitButtonVisual wrongStateVisual;
  };

  explicit NewSubmitButton(const Wiring& wiring) : _wiring(wiring) {}

  void EnableNeutralState();
  void EnableWrongState();
  void EnableCorrectState();

  State CurrentState() const { return _state; }
  /// Where a duel places its spinner while a move is sent.
  Node& BusyAnchor() const { return _wiring.button.GetNode(); }
  Engine::Label& Label() const { return _wiring.textLocalize.GetLabel(); }

 private:
  void OnCreated() override;
  void OnActivated() override { EnableNeutralState(); }

  // An accepted guess, and a new level, leave the button neutral.
  void ListenToNeutralState(const GuessFeedback& /*feedback*/) { EnableNeutralState(); }
  void SetNeutralState(const LoadLevelDataModel& /*level*/) { EnableNeutralState(); }
  void Show(State state, const SubmitButtonVisual& visual);
  void Punch();
  void OnPressed();

  Wiring _wiring;
  State _state = State::Neutral;
  Tween _punch;
};

}  // namespace Brackenhold::Game::Board
