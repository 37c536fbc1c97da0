// The level's answer in green tiles, with what the word means under it. Nothing else ever shows the answer, so the
// board cannot give it away: only the views that follow a finished level hold one of these.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/ui/label.h"

namespace Brackenhold::Game::Board {

class CurrentWordDisplay final : public Component {
 public:
  struct Wiring {
    /// Made by `Ui::Kit::AddWordRow`.
    Node& wordRow;
    /// Without one, only the word is shown.
    Label* meaningText = nullptr;
    float width;
  };

  explicit CurrentWordDisplay(const Wiring& wiring) : _wiring(wiring) {}

  void SetWordText(std::string_view word);
  /// An empty meaning hides its line.
  void SetMeaning(std::string_view meaning);

 private:
  /// The answer is read whenever the display appears, so a view that is kept between levels shows the new one.
  void OnActivated() override;

  Task<> LoadMeaning(std::u16string word);

  Wiring _wiring;
};

}  // namespace Brackenhold::Game::Board
