// The frames of whole screens: dialogs, pages and the safe area.
#pragma once

#include <cstdint>
#include <string>

#include "engine/localization/localized_label.h"
#include "ui/framework/vexa_panel.h"
#include "ui/kit/buttons.h"
#include "ui/kit/symbols.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Ui::Kit {

enum class Dismiss : std::uint8_t {
  Freely,    ///< By "CloseButton", a tap beside the card, or the back key.
  ByButton,  ///< By "CloseButton" only.
  Never,     ///< The screen's own buttons decide.
};

struct DialogOptions {
  /// A term. Without one the title's node is inactive.
  std::string title;
  Symbol emblem;
  Color color = Theme::kOrange;
  Dismiss dismiss = Dismiss::Freely;
  /// Holding a finger beside the card fades the dialog, to show the board behind it.
  bool holdToPeek = false;
  /// The view sets the card's height itself, instead of the card following its content.
  bool fixedHeight = false;
};

struct Dialog {
  /// The view goes here.
  Node& root;
  /// For the view's `VexaPanel` base.
  Ui::PanelFrame frame;
  Node& card;
  /// Null without one.
  Node* emblem;
  LocalizedLabel& title;
  /// Two columns: what the dialog says, and under it its buttons.
  Node& body;
  Node& actions;
};

/// A cream card over the dimmed screen. It is as tall as its content, and scales down where the screen is too short.
Dialog AddDialog(Node& parent, std::string name, const DialogOptions& options);

struct Page {
  Node& root;
  Ui::PanelFrame frame;
  /// A row that holds "CloseButton" and the title.
  Node& header;
  LocalizedLabel& title;
  /// An empty room at the header's end, as wide as the close button, which keeps the title in the middle; a control
  /// of the page's own that stands there hides it.
  Node& end;
  /// A column that fills the rest of the safe area, from the top down.
  Node& body;
};

/// A full-screen panel on the night sky, which slides up. The back key closes it.
Page AddPage(Node& parent, std::string name, std::string titleTerm);

/// A page's own button in the room at its header's end, as wide as the close button, so that the title stays in the
/// middle.
IconButtonParts AddHeaderButton(const Page& page, std::string name, const Symbol& icon,
                                const IconButtonOptions& options = {});

enum class BannerRoom : std::uint8_t {
  No,
  Yes,
  /// Only while an ad banner shows: for screens whose bottom rows, such as the tab bar or the keys, must stay in reach.
  WhileShown,
  /// As `WhileShown`, with the room opening and closing in a short glide: for a screen that stands still while a
  /// banner comes, such as the loading screen, where a jump would catch the eye.
  GlidingWhileShown,
};

/// The part of `parent` that no notch, system bar or ad banner covers.
Node& AddSafeArea(Node& parent, BannerRoom bannerRoom = BannerRoom::Yes);

}  // namespace Brackenhold::Ui::Kit
