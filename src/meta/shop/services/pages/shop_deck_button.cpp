/*
 * Keeps the shop tab's badge in step with three conditions: the shop is initialized, its special
 * content is of type Special, and the tab's content may be shown. Events, activation and unlocking
 * all end in Refresh, which works the state out anew.
 */
#include "meta/shop/services/pages/shop_deck_button.h"

#include "foundation/events/game_event_listener.h"
#include "meta/shop/services/catalog/shop_manager.h"

namespace Brackenhold::Meta::Shop {

void ShopDeckButton::OnCreated() {
  DeckButton::OnCreated();
  Listen(this, *shopSpecialContentGameEvent, &ShopDeckButton::OnSpecialContent);
  Listen(this, *onShopInitializedEvent, &ShopDeckButton::OnShopInitialized);
}

void ShopDeckButton::OnActivated() {
  // Picks up a value that was set while no event reached this button.
  if (_variable) _contentType = _variable->Value().contentType;
  Refresh();
}

void ShopDeckButton::UnlockContent() {
  DeckButton::UnlockContent();
  Refresh();
}

void ShopDeckButton::OnSpecialContent(const ShopSpecialContent& content) {
  _contentType = content.contentType;
  Refresh();
}

void ShopDeckButton::Refresh() {
  _badge.SetActive(ShopManager::IsShopInitialized() && _contentType == SpecialContentType::Special &&
                   _content.ShouldShowContent());
}

}  // namespace Brackenhold::Meta::Shop
