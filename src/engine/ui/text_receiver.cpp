/*
 * Holds one focus handle per run and swaps it as focus moves.
 */
#include "engine/ui/text_receiver.h"

#include <utility>

#include "engine/core/per_run.h"

namespace Brackenhold::inline Engine {
namespace {

PerRun<Handle<TextReceiver>> focused;

}  // namespace

void TextReceiver::GiveFocus(const Handle<TextReceiver>& receiver) {
  // Stored before the old receiver is told, so its OnFocusLost() already sees the new focus.
  const Handle<TextReceiver> before = std::exchange(*focused, receiver);
  if (before && before != receiver) before->OnFocusLost();
}

TextReceiver* TextReceiver::Focused() { return focused->Get(); }

}  // namespace Brackenhold::inline Engine
