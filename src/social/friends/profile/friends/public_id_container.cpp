/*
 * Shows the signed-in player's code and copies it at a press of the button. Label and copying both
 * read it through PublicId at the time of use, so no copy is kept that could go stale.
 */
#include "social/friends/profile/friends/public_id_container.h"

#include "backend/core/pelm_services.h"
#include "engine/core/service.h"
#include "engine/scene/node.h"
#include "platform/clipboard.h"
#include "social/friends/profile/friends/friends_toast.h"

namespace Brackenhold::Social::Friends {

std::optional<std::string> PublicIdContainer::PublicId() {
  const std::string& id = Pelm::Core::PelmServices::UserInfo().public_id;
  if (id.empty()) return std::nullopt;
  return id;
}

void PublicIdContainer::CopyPublicId() {
  const std::optional<std::string> code = PublicId();
  if (!code) return;
  if (auto* clipboard = FindService<Platform::IClipboard>()) clipboard->SetText(*code);
  FriendsToast::Show("Msg/Copied");
}

void PublicIdContainer::Refresh() {
  const std::optional<std::string> code = PublicId();
  // Only Refresh changes visibility; activation fills in the text alone, so a code that arrives
  // later needs another Refresh to bring the field up.
  GetNode().SetActive(code.has_value());
  _wiring.idText.SetText(code.value_or(""));
}

void PublicIdContainer::OnActivated() {
  _wiring.copyButton.onClick.Add({this, &PublicIdContainer::CopyPublicId});
  _wiring.idText.SetText(PublicId().value_or(""));
}

void PublicIdContainer::OnDeactivated() { _wiring.copyButton.onClick.Remove({this, &PublicIdContainer::CopyPublicId}); }

}  // namespace Brackenhold::Social::Friends
