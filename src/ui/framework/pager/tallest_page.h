// The height of a pager that stands in a column, such as a dialog's: that of its tallest page.
#pragma once

#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/layout_item.h"
#include "ui/framework/pager/page_view.h"

namespace Brackenhold::Ui {

/// On the viewport, in place of a height given by hand: every page is as tall as the tallest needs, in each language
/// and at each width, so that none is cut and none ends in a gap. Pages that centre their content share the spare.
class TallestPage final : public Component, public LayoutItem {
 public:
  explicit TallestPage(std::vector<PageView*> pages) : _pages(std::move(pages)) {}

  SizeWish WishedWidth() override { return {}; }
  SizeWish WishedHeight(float width) override;
  LayoutItem* AsLayoutItem() override { return this; }

 private:
  std::vector<PageView*> _pages;
};

}  // namespace Brackenhold::Ui
