// The phone that the desktop pretends to be.
#pragma once

#include "platform/device.h"

namespace Brackenhold::Platform::Desktop {

/// From the "device" settings. A data folder is one device: it keeps the id that is made at its first start.
void DescribeDevice(DeviceFacts& device);

/// Adds this machine's system and language.
void DescribeThisMachine(DeviceFacts& device);

}  // namespace Brackenhold::Platform::Desktop
