// State that lasts for one run of the app, so that a test can stop the app and start it again.
#pragma once

namespace Brackenhold::inline Engine {

/// The part of a slot that does not depend on its type.
class PerRunSlot {
 public:
  PerRunSlot(const PerRunSlot&) = delete;
  PerRunSlot& operator=(const PerRunSlot&) = delete;

  /// Destroys the value of every slot, the newest first. The app calls it when a run ends.
  static void ClearAll();

 protected:
  constexpr PerRunSlot() = default;
  ~PerRunSlot() = default;

  void Fill(void* value, void (*destroy)(void*));

  void* _value = nullptr;

 private:
  void (*_destroy)(void*) = nullptr;
  PerRunSlot* _older = nullptr;
};

/// A global that is made at its first use in a run and destroyed when the run ends. Main thread only.
///
///   inline PerRun<Event<int>> scoreChanged;
///   inline PerRun<Wallet> wallet{[] { return Wallet(100); }};
template <class T>
class PerRun final : PerRunSlot {
 public:
  constexpr PerRun() : _make([] { return T(); }) {}
  constexpr explicit PerRun(T (*make)()) : _make(make) {}

  T& operator*() {
    if (!_value) Fill(new T(_make()), [](void* value) { delete static_cast<T*>(value); });
    return *static_cast<T*>(_value);
  }
  T* operator->() { return &**this; }

 private:
  T (*_make)();
};

}  // namespace Brackenhold::inline Engine
