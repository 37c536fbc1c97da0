#include "drive/stats.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "engine/scene/stage.h"
#include "engine/tween/tweens.h"
#include "engine/ui/renderer.h"

namespace Brackenhold::Drive {

LiveCounts LiveCounts::Now() {
  return {Stage::Get().NodeCount(), Tweens::LiveCount(), LiveTaskCount(), LiveSubscriptionCount(),
          Renderer::TexturesInUse()};
}

double ResidentMegabytes() {
  double totalPages = 0;
  double residentPages = 0;
  std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
  return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double HeapMegabytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

}  // namespace Brackenhold::Drive
