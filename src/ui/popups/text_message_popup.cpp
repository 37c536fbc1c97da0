/*
 * Shows a hint and lets it go without further calls: showing it fills, sizes and places the
 * bubble, then starts the fade-in together with the rise, whose end reports the popup closed.
 */
#include "ui/popups/text_message_popup.h"

#include <algorithm>

#include "engine/scene/screen.h"
#include "engine/ui/layout.h"
#include "ui/framework/vexa_tween_helper.h"
#include "ui/popups/keep_inside.h"

namespace Brackenhold::Ui {

using VexaTweenHelper::DoFadeMask;

void TextMessagePopup::SetPosition(Vec2 worldPosition) {
  MessagePopup::SetPosition(worldPosition);
  // Keeps the height of the coming rise free above the bubble; otherwise a hint near the top would
  // climb out of its parent.
  KeepInsideParent(RootBlock(), {.top = HideOffsetY});
}

void TextMessagePopup::AnimateToHide() {
  constexpr float kStart = 0.01f;
  // The fade overlaps the rise: it starts at 0.41 seconds, the rise ends at 0.61, and the popup
  // closes at 0.71.
  Tweens::Sequence(this)
      .Insert(kStart, Tweens::PositionY(RootBlock()).By(HideOffsetY, 0.6f).SetEase(Ease::OutBack))
      .Insert(kStart, Tweens::Scale(RootBlock()).To(1, 0.1f).SetEase(Ease::OutBack))
      .Insert(kStart + 0.4f, DoFadeMask(_wiring.canvasGroup, 0, 0.3f, Ease::OutQuad))
      .OnComplete({this, [this] { NotifyClosed(); }});
}

void TextMessagePopup::OnShow(const PanelData& data) {
  if (const auto* hint = data.As<TextMessagePopupData>()) ApplyData(*hint);
  _wiring.canvasGroup.SetOpacity(0);
  DoFadeMask(_wiring.canvasGroup, 1, 0.1f, Ease::OutQuad);
  AnimateToHide();
}

void TextMessagePopup::ApplyData(const TextMessagePopupData& data) {
  if (data.unlockLevel != -1) _wiring.messageLocalize.SetParameter("value", data.unlockLevel);
  _wiring.messageLocalize.SetTerm(data.message);
  Node& block = RootBlock();
  // The width depends on the text set above, and the layout must run before the placing below,
  // which needs the final size to keep the bubble inside.
  block.SetWidth(std::min(block.Size().x, Layout::PreferredWidth(block))).SetScale(0);
  Layout::RebuildNow(block);
  SetPosition(data.useScreenPosition ? Screen::PixelToCanvas(data.screenPosition) : data.targetPosition);
}

}  // namespace Brackenhold::Ui
