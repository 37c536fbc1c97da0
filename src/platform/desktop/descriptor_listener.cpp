/*
 * Waits in a thread of its own on two descriptors at once: the caller's and an eventfd, which the
 * destructor writes to so that the endless wait returns and the thread can be joined.
 */
#include "platform/desktop/descriptor_listener.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "engine/core/log.h"

namespace Brackenhold::Platform::Desktop {
namespace {

void Listen(int descriptor, int stop, const std::function<void()>& onReadable) {
  std::array<pollfd, 2> waited{{{.fd = descriptor, .events = POLLIN}, {.fd = stop, .events = POLLIN}}};
  // A wait cut short by a signal (EINTR) is taken up again; another failure ends the thread.
  while (poll(waited.data(), waited.size(), -1) >= 0 || errno == EINTR) {
    if (waited[1].revents != 0) return;
    const short events = waited[0].revents;
    // Comes before the error bits, as a pipe hung up with bytes left can report both. poll tells a
    // state, not a change: what onReadable leaves unread calls it again at once.
    if ((events & POLLIN) != 0) {
      onReadable();
    } else if (events != 0) {
      return;
    }
  }
}

}  // namespace

DescriptorListener::DescriptorListener(int descriptor, std::function<void()> onReadable) {
  if (descriptor < 0) return;
  _stop = eventfd(0, EFD_CLOEXEC);
  if (_stop < 0) return;
  _thread = std::thread(&Listen, descriptor, _stop, std::move(onReadable));
}

DescriptorListener::~DescriptorListener() {
  if (_thread.joinable()) {
    const std::uint64_t one = 1;
    if (write(_stop, &one, sizeof one) < 0) Log::Warning("A listener's thread could not be stopped");
    _thread.join();
  }
  if (_stop >= 0) close(_stop);
}

bool DescriptorListener::Listening() const { return _thread.joinable(); }

}  // namespace Brackenhold::Platform::Desktop
