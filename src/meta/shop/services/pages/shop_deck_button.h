// The shop's button in the home's tab bar: locked until the shop opens, and marked while the shop shows a timed offer.
#pragma once

#include "app/home/deck_button.h"
#include "meta/shop/catalog/shop_events.h"

namespace Brackenhold::Meta::Shop {

class ShopDeckButton final : public App::DeckButton {
 public:
  struct Wiring {
    App::DeckButton::Wiring deck;
    Node& badge;
    ShopSpecialContentTypeVariable* specialContentTypeVariable = nullptr;
  };

  explicit ShopDeckButton(Wiring wiring)
      : DeckButton(wiring.deck),
        _badge(wiring.badge),
        _content(wiring.deck.unlockableContent),
        _variable(wiring.specialContentTypeVariable) {}

  void UnlockContent() override;

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnSpecialContent(const ShopSpecialContent& content);
  void OnShopInitialized(bool /*success*/) { Refresh(); }
  void Refresh();

  Node& _badge;
  Game::UnlockableContent& _content;
  ShopSpecialContentTypeVariable* _variable;
  SpecialContentType _contentType = SpecialContentType::None;
};

}  // namespace Brackenhold::Meta::Shop
