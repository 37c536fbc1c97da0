// The small form in which the player types or pastes a duel's join code and joins. It only shapes what is typed:
// the duel flow previews, confirms, joins and says what happened.
#pragma once

#include <optional>
#include <string>

#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"

namespace Brackenhold::Duels::Ui {

class DuelJoinCodeContent final : public Component {
 public:
  /// Join codes are 4 to 7 characters.
  static constexpr int MaxTyped = 7;

  struct Wiring {
    TextField& codeInput;
    Button& pasteButton;
    Button& joinButton;
  };

  explicit DuelJoinCodeContent(const Wiring& wiring) : _wiring(wiring) {}

  /// The join code in a clipboard's text, normalised; none without one of 4 to 7 characters.
  static std::optional<std::string> CodeFrom(const std::string& clipboard);

  bool HasJoinCode() const;
  bool Joining() const { return _joining; }
  void Refresh();
  void Paste();
  void Join() { RunJoin().Forget(); }

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  void OnChanged(std::string /*text*/) { Refresh(); }
  void OnSubmit(std::string /*text*/) { Join(); }
  void Filter(char32_t& c) const;
  Task<> RunJoin();

  Wiring _wiring;
  bool _joining = false;
};

/// A caption over the field, its paste button and the join button.
DuelJoinCodeContent& AddDuelJoinCodeForm(Node& parent);

}  // namespace Brackenhold::Duels::Ui
