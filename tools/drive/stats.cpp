/*
 * Takes readings of the running process: live engine objects, and memory in units of 1,048,576
 * bytes.
 */
#include "drive/stats.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "backend/matches/matches.h"
#include "engine/scene/stage.h"
#include "engine/tween/tweens.h"
#include "engine/ui/renderer.h"

namespace Brackenhold::Drive {

LiveCounts LiveCounts::Now() {
  namespace Matches = Pelm::Matches::Matches;
  // Positional, so the order must follow the struct's fields.
  return {Stage::Get().NodeCount(),  Tweens::LiveCount(),
          LiveTaskCount(),           LiveSubscriptionCount(),
          Renderer::TexturesInUse(), static_cast<int>(Matches::Pollers().size() + Matches::Refreshers().size())};
}

double ResidentMegabytes() {
  double totalPages = 0;
  double residentPages = 0;
  // Both figures are in pages; if the file can't be read, the result is 0.
  std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
  return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double HeapMegabytes() {
  const struct mallinfo2 heap = mallinfo2();
  // Blocks that malloc maps separately are not in uordblks, so hblkhd is added.
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

}  // namespace Brackenhold::Drive
