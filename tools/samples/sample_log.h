// A label for a log that only grows: the whole text is kept, and the label shows its last lines, so that a line
// added after thousands costs no more than the first.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/label.h"

namespace Brackenhold::Samples {

class SampleLog final : public Component {
 public:
  static constexpr int kShownLines = 40;

  struct Wiring {
    Label& label;
  };

  explicit SampleLog(const Wiring& wiring) : _label(wiring.label) {}

  /// All that was ever appended.
  const std::string& Text() const { return _text; }
  void Append(std::string_view text);

 private:
  /// Once a frame, however many lines came.
  void LateTick() override;

  Label& _label;
  std::string _text;
  bool _changed = false;
};

}  // namespace Brackenhold::Samples
