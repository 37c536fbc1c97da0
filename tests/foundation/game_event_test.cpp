/*
 * Raises events with and without a payload and checks who hears them, in what order, and what
 * happens when the listeners change during a raise. AddListener puts each listener on a node of
 * its own, while Note makes a bare callback. Both append a letter to heard, so one string shows
 * the order of a whole raise.
 */
#include "foundation/events/game_event.h"

#include "foundation/events/game_event_listener.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

class GameEventTest : public EngineTest {
 protected:
  /// A listener on a node of its own, which notes its letter and then does `then`.
  template <class Event>
  Node& AddListener(Event& event, char letter, std::function<void()> then = [] {}) {
    Node& node = Root().AddChild({letter});
    // The letter is added before `then` runs, so a listener that throws or removes nodes still
    // shows up in heard.
    Listen(node, event, {this, [=, this] { heard += letter, then(); }});
    return node;
  }

  template <class Event>
  typename Event::Action Note(Event&, char letter) {
    return {this, [=, this] { heard += letter; }};
  }

  GameEvent plain;
  GameEventInt withPayload;
  std::string heard;
};

TEST_F(GameEventTest, ListenersHearBeforeCallbacksAndTheNewestFirst) {
  plain.RegisterListener(Note(plain, 'x'));
  for (const char letter : {'A', 'B', 'C'}) AddListener(plain, letter);
  plain.RegisterListener(Note(plain, 'y'));
  // A null callback is accepted and adds nothing to the raise.
  plain.RegisterListener(nullptr);
  plain.Raise();
  EXPECT_EQ(heard, "CBAyx");
}

TEST_F(GameEventTest, AListenerIsRegisteredOnceAndOnlyWhileActive) {
  Node& node = AddListener(withPayload, 'A');
  AddListener(withPayload, 'B');
  node.SetActive(false);
  withPayload.Raise(1);
  node.SetActive(true);
  withPayload.Raise(2);
  node.Destroy();
  withPayload.Raise(3);
  // The first raise finds A inactive and gives B. Reactivating registers A again as the newest, so
  // the second gives AB, and after the node is destroyed the third gives B.
  EXPECT_EQ(heard, "BABB");
}

TEST_F(GameEventTest, EachUnregistrationUndoesOneRegistration) {
  const auto callback = Note(plain, 'x');
  plain.RegisterListener(callback);
  plain.RegisterListener(callback);
  plain.UnregisterListener(callback);
  // A callback made afresh by Note matches no registered one, so removing it changes nothing. Two
  // registrations less one removal leave a single x.
  plain.UnregisterListener(Note(plain, 'z'));
  plain.Raise();
  EXPECT_EQ(heard, "x");
}

TEST_F(GameEventTest, OnlyAnEventWithOnePayloadWalksACopy) {
  const auto lastRemovesFirst = [this](auto& event, auto... payload) {
    Node& first = AddListener(event, 'A');
    AddListener(event, 'B');
    AddListener(event, 'C', [&first] { first.SetActive(false); });
    event.Raise(payload...);
    return std::exchange(heard, {});
  };
  // The walk counts down over the live list. C at index 2 removes A, which shifts C to index 1, so
  // C is heard again and then B at index 0.
  EXPECT_EQ(lastRemovesFirst(plain), "CCB");
  // The copy is taken before C deactivates A, so A is still heard in this raise.
  EXPECT_EQ(lastRemovesFirst(withPayload, 1), "CBA");
}

TEST_F(GameEventTest, TheLiveWalkStopsInsteadOfReadingPastTheEnd) {
  AddListener(plain, 'A');
  AddListener(plain, 'B', [] { Root().DestroyChildren(); });
  // B, at index 1, empties the list; the walk goes on to index 0, which no longer exists, and
  // throws.
  EXPECT_THROW(plain.Raise(), std::out_of_range);
}

TEST_F(GameEventTest, ACallbackRegisteredByAListenerHearsTheSameRaise) {
  AddListener(withPayload, 'A', [this] { withPayload.RegisterListener(Note(withPayload, 'x')); });
  withPayload.Raise(1);
  // Callbacks are walked after the listeners have finished, so one added by a listener is already
  // there when their turn comes.
  EXPECT_EQ(heard, "Ax");
}

TEST_F(GameEventTest, AnExceptionEndsTheRaiseAndReachesTheRaiser) {
  plain.RegisterListener(Note(plain, 'x'));
  AddListener(plain, 'A');
  AddListener(plain, 'B', [] { throw std::runtime_error("broken"); });
  AddListener(plain, 'C');
  EXPECT_THROW(plain.Raise(), std::runtime_error);
  // C and B are heard before the throw; neither A nor the callback x gets its turn.
  EXPECT_EQ(heard, "CB");
}

TEST_F(GameEventTest, AComponentListensWithOneOfItsMethods) {
  struct Total : Component {
    void Add(int amount) { sum += amount; }
    int sum = 0;
  };
  auto& total = Root().Add<Total>();
  Listen(&total, withPayload, &Total::Add);
  withPayload.Raise(3);
  withPayload.Raise(4);
  EXPECT_EQ(total.sum, 7);
}

}  // namespace
}  // namespace Brackenhold::Testing
