// A thread asleep until a descriptor has something to read: how the desktop hears what a phone would tell its apps.
#pragma once

#include <functional>
#include <thread>

namespace Brackenhold::Platform::Desktop {

/// Calls `onReadable`, on a thread of its own, each time `descriptor` has something to read, until it is stopped. The
/// descriptor stays its owner's, open while this listens: let this go before closing it. Going wakes the thread from
/// its wait and waits for it to end. A descriptor that can give nothing more (an error, or hung up with nothing left)
/// ends the listening, rather than waking it again and again.
class DescriptorListener {
 public:
  DescriptorListener(int descriptor, std::function<void()> onReadable);
  DescriptorListener(const DescriptorListener&) = delete;
  DescriptorListener& operator=(const DescriptorListener&) = delete;
  ~DescriptorListener();

  /// False when the thread could not be started: then nothing listens.
  [[nodiscard]] bool Listening() const;

 private:
  /// Written to end the wait.
  int _stop = -1;
  std::thread _thread;
};

}  // namespace Brackenhold::Platform::Desktop
