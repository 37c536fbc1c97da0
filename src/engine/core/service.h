// The replaceable far ends of the program (clock, network, sound device, vendor services), looked up by interface.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/per_run.h"

namespace Brackenhold::inline Engine {
namespace Detail {

template <class T>
inline PerRun<std::shared_ptr<T>> serviceSlot;

}  // namespace Detail

/// Makes `service` this run's `T`. The launcher, the driver and tests call it before the app starts.
template <class T>
void Provide(std::shared_ptr<std::type_identity_t<T>> service) {
  *Detail::serviceSlot<T> = std::move(service);
}

/// This run's `T`, or null when none was provided.
template <class T>
T* FindService() {
  return Detail::serviceSlot<T>->get();
}

template <class T>
T& Service() {
  if (T* service = FindService<T>()) return *service;
  throw std::logic_error(std::string("No service was provided for ") + typeid(T).name());
}

}  // namespace Brackenhold::inline Engine
