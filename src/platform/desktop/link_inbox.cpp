/*
 * Passes links through a named pipe in the data folder, each ended by a zero byte. The listener's
 * thread only collects bytes under the lock and wakes the main thread, which cuts them into links
 * and delivers them.
 */
#include "platform/desktop/link_inbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>

#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "platform/deep_links.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr const char* kPipeName = "links.pipe";

}  // namespace

bool LinkInbox::Send(const std::filesystem::path& dataFolder, const std::string& url) {
  // Opening fails when no game is reading, and a write of at most PIPE_BUF bytes arrives whole.
  const int descriptor = open((dataFolder / kPipeName).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  // Counts the ending zero, so an empty link still sends one byte and the longest has PIPE_BUF -
  // 1.
  const std::size_t size = url.size() + 1;
  const bool sent = size <= PIPE_BUF && write(descriptor, url.c_str(), size) > 0;
  close(descriptor);
  return sent;
}

LinkInbox::LinkInbox(const std::filesystem::path& dataFolder) : _pipe(dataFolder / kPipeName) {
  // Removes a pipe left by an earlier run, over which `mkfifo` would fail.
  unlink(_pipe.c_str());
  // Open for writing too, so the pipe does not report its end whenever a sender closes.
  if (mkfifo(_pipe.c_str(), S_IRUSR | S_IWUSR) == 0) _descriptor = open(_pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (_descriptor >= 0) _listener.emplace(_descriptor, [this] { TakeArrived(); });
  if (!_listener || !_listener->Listening()) {
    Log::Warning("Links cannot reach the running game: cannot make {}", _pipe.string());
  }
}

LinkInbox::~LinkInbox() {
  // The listener goes first, as its callback reads the descriptor.
  _listener.reset();
  if (_descriptor >= 0) close(_descriptor);
  unlink(_pipe.c_str());
}

bool LinkInbox::TakeFromPipe() {
  std::array<char, PIPE_BUF> chunk;
  const ssize_t count = read(_descriptor, chunk.data(), chunk.size());
  if (count > 0) _arrived.append(chunk.data(), count);
  return count > 0;
}

void LinkInbox::TakeArrived() {
  std::unique_lock lock(_mutex);
  const bool took = TakeFromPipe();
  lock.unlock();
  if (took) Workers::WakeMainThread();
}

bool LinkInbox::DeliverLinks() {
  std::string arrived;
  {
    // What the listener has not taken yet, too: a link sent just before is delivered now.
    const std::scoped_lock lock(_mutex);
    if (_descriptor >= 0) TakeFromPipe();
    arrived = std::exchange(_arrived, {});
  }
  // Runs without the lock. From "a\0b" it delivers "a" and keeps "b" until its zero comes.
  for (const char character : arrived) {
    if (character != '\0') {
      _received += character;
    } else if (!_received.empty()) {
      DeepLinks::Deliver(std::exchange(_received, {}));
    }
  }
  return !arrived.empty();
}

}  // namespace Brackenhold::Platform::Desktop
