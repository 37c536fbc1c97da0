#include "ui/framework/pager/tallest_page.h"

#include <algorithm>

#include "engine/ui/layout.h"

namespace Brackenhold::Ui {

SizeWish TallestPage::WishedHeight(float width) {
  float tallest = 0;
  // Also the pages that the pager keeps inactive while another is shown.
  for (PageView* page : _pages) tallest = std::max(tallest, Layout::WishedHeight(page->GetNode(), width).preferred);
  return {.min = tallest, .preferred = tallest, .flexible = 0};
}

}  // namespace Brackenhold::Ui
