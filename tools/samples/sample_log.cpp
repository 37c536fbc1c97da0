#include "samples/sample_log.h"

#include <utility>

namespace Brackenhold::Samples {

void SampleLog::Append(std::string_view text) {
  _text += text;
  _changed = true;
}

void SampleLog::LateTick() {
  if (!std::exchange(_changed, false)) return;
  // Each line ends with its break, so the break before the shown lines is the one after the last that is not.
  std::size_t start = _text.size();
  for (int breaks = 0; start > 0;) {
    const std::size_t found = _text.rfind('\n', start - 1);
    if (found == std::string::npos) {
      start = 0;
    } else if (++breaks > kShownLines) {
      start = found + 1;
      break;
    } else {
      start = found;
    }
  }
  _label.SetText(std::string_view(_text).substr(start));
}

}  // namespace Brackenhold::Samples
