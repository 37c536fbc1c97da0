/*
 * Keeps the one record of device facts, which `Device` hands out by reference, so that what is
 * written through it is what later readers see.
 */
#include "platform/device.h"

#include "engine/core/per_run.h"

namespace Brackenhold::Platform {
namespace {

PerRun<DeviceFacts> device;

}  // namespace

std::string_view NameOf(Kind kind) {
  switch (kind) {
    case Kind::Android: return "Android";
    case Kind::IPhone: return "IPhone";
    case Kind::Desktop: return "Desktop";
  }
  // Reached only by a value cast from outside the enumerators.
  return "Unknown";
}

DeviceFacts::DeviceFacts() : appVersion(LURBIN_VERSION), engineVersion(LURBIN_VERSION) {}

DeviceFacts& Device() { return *device; }

}  // namespace Brackenhold::Platform
