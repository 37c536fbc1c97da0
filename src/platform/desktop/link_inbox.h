// Carries a deep link from a second start of the game to the one that already runs on the same data folder.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/desktop/descriptor_listener.h"

namespace Brackenhold::Platform::Desktop {

class LinkInbox {
 public:
  /// Whether a running game took the link. An empty one only calls that game to the front.
  static bool Send(const std::filesystem::path& dataFolder, const std::string& url);

  explicit LinkInbox(const std::filesystem::path& dataFolder);
  LinkInbox(const LinkInbox&) = delete;
  LinkInbox& operator=(const LinkInbox&) = delete;
  ~LinkInbox();

  /// Delivers the links that have come, and says whether anything came. Call it once a frame.
  bool DeliverLinks();

 private:
  /// On the listener's thread: takes what came through the pipe and ends the main thread's wait for input.
  void TakeArrived();
  /// Under the lock.
  bool TakeFromPipe();

  std::filesystem::path _pipe;
  int _descriptor = -1;
  std::mutex _mutex;
  std::string _arrived;
  std::string _received;
  std::optional<DescriptorListener> _listener;
};

}  // namespace Brackenhold::Platform::Desktop
