/*
 * Keeps one request while initialized and raises it on the share event at each click; an empty
 * request makes `Share` do nothing, even when called directly.
 */
#include "ui/widgets/share_button.h"

#include <utility>

namespace Brackenhold::Ui {

void ShareButton::Initialize(ShareRequestData request) {
  _shareRequestData = std::move(request);
  _button.onClick.Remove({this, &ShareButton::Share});
  _button.onClick.Add({this, &ShareButton::Share});
}

void ShareButton::Deinitialize() {
  _shareRequestData.reset();
  _button.onClick.Remove({this, &ShareButton::Share});
}

void ShareButton::Share() const {
  if (_shareRequestData) shareRequestGameEvent->Raise(*_shareRequestData);
}

}  // namespace Brackenhold::Ui
