// A driver that draws on the processor wakes every thread it draws with at each frame, however little the frame
// changed, so the window caps their number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/null_backend.h"
#include "platform/desktop/window.h"

namespace Brackenhold::Platform::Desktop {
namespace {

/// The threads of this process that the software driver draws with.
int DrawingThreads() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    count += name.starts_with("llvmpipe");
  }
  return count;
}

TEST(DrawingThreadsTest, TheSoftwareDriverDrawsWithAtMostFourThreads) {
  LimitSoftwareDrawingThreads();
  NullBackend backend;
  const DrawList frame{.size = {8, 8}, .background = Color::White()};
  EXPECT_EQ(backend.Capture(frame, {}).Size(), PixelSize(8, 8));
  EXPECT_LE(DrawingThreads(), 4);
}

}  // namespace
}  // namespace Brackenhold::Platform::Desktop
