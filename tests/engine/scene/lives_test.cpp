/*
 * Drives the engine a frame at a time through scene loads, node hooks, routines, tasks and events,
 * and compares the order of what ran with an expected list. Each Probe writes into the one list
 * its fixture owns, so the entries of different nodes can be compared in order. A test builds
 * probes directly or through a registered scene, may hang an action on one hook, runs an exact
 * number of frames and then reads the list. The frame counts matter: many expectations hold only
 * on the frame they name. The last event tests use plain owners and lists of their own.
 */
#include <fmt/format.h>

#include <map>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "engine/scene/stage.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes each hook down as its node's name and the hook's, and then runs what the test hung on it.
class Probe : public Component {
 public:
  explicit Probe(std::vector<std::string>& calls) : _calls(calls) {}

  void Note(const std::string& hook) {
    // The entry goes in before the action runs, so a hook whose action throws or destroys the node
    // is still on the list.
    _calls.push_back(GetNode().Name() + " " + hook);
    if (hook == actOn) action();
  }

  Routine DestroyOwnNode() {
    co_await NextFrame();
    // Destroying the node does not cut the routine off at once: it runs on to its next wait, so
    // the note below is expected between the deactivated and the destroyed hook.
    GetNode().Destroy();
    Note("after destroy");
    co_await NextFrame();
    Note("never");
  }

  Routine Inner() {
    Note("inner");
    co_await Delay(0.5);
  }

  Routine Outer() {
    co_await Inner();
    Note("outer");
    throw std::runtime_error("from a routine");
  }

  // Lets a test start the private routine from inside another hook, so that its wait begins in the
  // frame that runs that hook.
  void NoteTheNextFrame() { StartRoutine(NextFrameNote()); }

  // The sibling is a plain pointer used after a one-second wait, so its memory must last that
  // long. The test that changes scenes relies on the unfinished task keeping the old nodes until
  // then.
  Task<> Refund(Probe* sibling) {
    co_await Delay(1);
    sibling->Note("refunded");
  }

  std::string actOn;
  Callback action;

 protected:
  void OnCreated() override { Note("created"); }
  void OnActivated() override { Note("activated"); }
  void OnStarted() override { Note("started"); }
  void Tick() override {
    // Ticks come every frame, so they are written down only for a probe that asks for them;
    // otherwise they would swamp the exact lists.
    if (actOn == "tick") Note("tick");
  }
  void OnDeactivated() override { Note("deactivated"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  Routine NextFrameNote() {
    co_await NextFrame();
    Note("next frame");
  }

  std::vector<std::string>& _calls;
};

class LivesTest : public EngineTest {
 public:
  Probe& AddProbe(Node& parent, const std::string& name) { return parent.AddChild(name).Add<Probe>(calls); }

  // Runs the new probe past its creation, activation and start, then empties the whole list,
  // entries of other probes included. Call it before anything whose entries the test still needs.
  Probe& StartedProbe(const std::string& name) {
    Probe& probe = AddProbe(Root(), name);
    RunFrames();
    calls.clear();
    return probe;
  }

  std::vector<std::string> calls;
};

TEST_F(LivesTest, ASceneIsBuiltWholeBeforeItsHooksAndGoesDownBeforeTheKeptNodes) {
  Scenes::Register("Level", {this, [this](Node& root) {
                               Node& parent = root.AddChild("parent");
                               AddProbe(parent, "child");
                               // The child's probe is added before the parent's, so the
                               // parent-first order expected below comes from the tree and not
                               // from the order of adding.
                               parent.Add<Probe>(calls);
                               calls.emplace_back("built");
                             }});
  Scenes::Loaded().Add({this, [this] { calls.emplace_back("loaded"); }});
  Scenes::KeepAcrossLoads(StartedProbe("kept").GetNode());

  Scenes::Load("Level");
  // Asking for a second scene while the first is pending does not replace it: Level is what gets
  // built, and it still stands when the restart takes it down.
  Scenes::Load("Empty");
  EXPECT_THAT(calls, IsEmpty());
  // Built in one frame, woken in the next, laid out in the one after, started in the next again.
  RunFrames(4);
  EXPECT_THAT(calls, ElementsAre("built", "parent created", "parent activated", "child created", "child activated",
                                 "loaded", "parent started", "child started"));

  calls.clear();
  Restart();
  EXPECT_THAT(calls, ElementsAre("parent deactivated", "child deactivated", "parent destroyed", "child destroyed",
                                 "kept deactivated", "kept destroyed"));
}

// What a scene's starters put up in its first frame is there before anything of it is drawn.
TEST_F(LivesTest, ASceneStartsUntilItIsAnnouncedAndIsUndrawnThroughItsFirstFrame) {
  // Captures only the fixture, so it can be copied into callbacks that run frames later.
  const auto note = [this](const std::string& when) {
    calls.push_back(
        fmt::format("{}: starting {}, first frame {}", when, Scenes::IsStarting(), Scenes::IsInFirstFrame()));
  };
  Scenes::Register("Level", {this, [this, note](Node& root) {
                               Probe& probe = AddProbe(root, "probe");
                               probe.actOn = "started";
                               probe.action = {this, [note] { note("started"); }};
                             }});
  Scenes::Loaded().Add({this, [note] { note("loaded"); }});
  RunFrames();
  calls.clear();

  Scenes::Load("Level");
  // Built, then woken, then laid out, then started, then drawn, each in a frame of its own.
  RunFrames(5);
  note("drawn");
  EXPECT_THAT(
      calls, ElementsAre("probe created", "probe activated", "loaded: starting true, first frame true", "probe started",
                         "started: starting false, first frame true", "drawn: starting false, first frame false"));
}

// A scene's frame of layout comes between its build and its start as though it were not there: what its activation
// left for the next frame comes after its starts.
TEST_F(LivesTest, AWaitForTheNextFrameThatASceneBeginsAsItIsBuiltEndsAfterItsStarts) {
  Scenes::Register("Level", {this, [this](Node& root) {
                               Probe& probe = AddProbe(root, "probe");
                               probe.actOn = "activated";
                               // Activation falls in frame 2 of the four. Were the layout in frame
                               // 3 counted, the wait would end there, before the start in frame 4;
                               // the expected list puts it after that start.
                               probe.action = {this, [&probe] { probe.NoteTheNextFrame(); }};
                             }});
  Scenes::Load("Level");
  RunFrames(4);
  EXPECT_THAT(calls, ElementsAre("probe created", "probe activated", "probe started", "probe next frame"));
}

// The frames that build and wake a new scene run the hooks of the scene before it and keep it; it is freed from the
// frame after, a step of nodes a frame, each node's components first and then its children, as its freeing in one go
// would, while the loop runs frames for it.
TEST_F(LivesTest, TheSceneBeforeANewOneIsFreedAfterTheNewOneWakesAStepAFrameInTheOrderOfOneFreeing) {
  /// Writes down its name when it is freed.
  class Freed final : public Component {
   public:
    Freed(std::vector<std::string>& freed, std::string name) : _freed(freed), _name(std::move(name)) {}
    ~Freed() override { _freed.push_back(_name); }

   private:
    std::vector<std::string>& _freed;
    std::string _name;
  };
  std::vector<std::string> freed;
  std::vector<std::string> inOrderOfOneFreeing;
  const auto addFreed = [&](Node& node, const std::string& name) {
    node.Add<Freed>(freed, name);
    // Names are collected as the tree is built, root, row 0, cell 0, row 1 and so on, which is the
    // depth-first order that freeing must follow.
    inOrderOfOneFreeing.push_back(name);
  };
  // With one row and one cell for each node of a step, rows and cells fill two whole steps, and
  // what is left, such as the probe's node, makes a shorter third.
  constexpr int kRows = Stage::kNodesFreedAStep;
  Scenes::Register("Level", {this, [&](Node& root) {
                               AddProbe(root, "probe");
                               addFreed(root, "root");
                               for (int row = 0; row < kRows; ++row) {
                                 Node& node = root.AddChild("row");
                                 addFreed(node, fmt::format("row {}", row));
                                 addFreed(node.AddChild("cell"), fmt::format("cell {}", row));
                               }
                             }});
  Scenes::Load("Level");
  RunFrames(5);
  calls.clear();

  Scenes::Load("Empty");
  RunFrames();
  EXPECT_THAT(calls, ElementsAre("probe deactivated", "probe destroyed"));
  std::vector<int> nodesFreedByFrame;
  int firstFreeingFrame = -1;
  for (int frame = 0; frame < 20; ++frame) {
    // Keeps the last frame that began with nothing freed, which is the frame that frees first: 0
    // wakes the new scene, so 1 is expected.
    if (freed.empty()) firstFreeingFrame = frame;
    const int nodes = Stage::Get().NodeCount();
    // Read before the frame runs, because it must tell whether the loop would have waited before
    // this frame. It is checked only when the frame turns out to have freed nodes.
    const double idle = IdleSeconds();
    RunFrames();
    if (Stage::Get().NodeCount() == nodes) continue;
    nodesFreedByFrame.push_back(nodes - Stage::Get().NodeCount());
    EXPECT_EQ(idle, 0) << "the loop runs the frames that free";
  }
  EXPECT_EQ(firstFreeingFrame, 1) << "the frame after the one that wakes the new scene";
  EXPECT_EQ(freed, inOrderOfOneFreeing);
  EXPECT_THAT(nodesFreedByFrame,
              ElementsAre(Stage::kNodesFreedAStep, Stage::kNodesFreedAStep, testing::Lt(Stage::kNodesFreedAStep)));
  EXPECT_GT(IdleSeconds(), 0) << "and none once all is freed";
}

TEST_F(LivesTest, DestroyedInOnCreatedGetsOnlyOnDestroyed) {
  // The node is inactive when the probe is added, which holds back its created hook until the
  // action and the handle are in place.
  Probe& probe = Root().AddChild("a").SetActive(false).Add<Probe>(calls);
  probe.actOn = "created";
  probe.action = {&probe.GetNode(), &Node::Destroy};
  const Handle<Probe> handle = probe;

  probe.GetNode().SetActive(true);
  // The handle is already empty before another frame has run.
  EXPECT_FALSE(handle);
  RunFrames();
  EXPECT_THAT(calls, ElementsAre("a created", "a destroyed"));
}

TEST_F(LivesTest, TheFrontMostTicksFirstAndAThrowingHookStopsNobodyElse) {
  Probe& back = StartedProbe("back");
  Probe& front = StartedProbe("front");
  // Both probes act on their tick, but only the front one is given an action, so the back one also
  // relies on an empty callback being callable.
  back.actOn = front.actOn = "tick";
  front.action = [] { throw std::runtime_error("from a hook"); };
  ExpectContainedExceptions(1);
  RunFrames();
  EXPECT_THAT(calls, ElementsAre("front tick", "back tick"));
}

TEST_F(LivesTest, AComponentCanDestroyItselfFromItsRoutineAndFromItsEventHandler) {
  Probe& scripted = StartedProbe("a");
  scripted.StartRoutine(scripted.DestroyOwnNode());
  RunFrames(3);
  EXPECT_THAT(calls, ElementsAre("a deactivated", "a after destroy", "a destroyed"));

  Probe& listener = StartedProbe("b");
  const int subscriptions = LiveSubscriptionCount();
  Event<int> event;
  // The first subscriber destroys the owner of the second, which must then be skipped within the
  // same raise. Neither takes the event's int.
  event.Add({&listener.GetNode(), &Node::Destroy});
  event.Add({&listener, [&listener] { listener.Note("never"); }});
  event.Raise(1);
  RunFrames();
  event.Raise(2);
  EXPECT_THAT(calls, ElementsAre("b deactivated", "b destroyed"));
  // The event itself is still alive here, so the count can only be back where it was if the dead
  // owner's subscriptions were dropped from it.
  EXPECT_EQ(LiveSubscriptionCount(), subscriptions);
}

TEST_F(LivesTest, RoutinesNestAndStopWithTheNodeWhileDelayedCallsGoOn) {
  Probe& probe = StartedProbe("a");
  const RoutineHandle routine = probe.StartRoutine(probe.Outer());
  // Half a second ends on the 30th frame: after 29 only the inner note is there, and one more
  // frame resumes the outer routine, which notes and throws.
  RunFrames(29);
  EXPECT_THAT(calls, ElementsAre("a inner"));
  ExpectContainedExceptions(1);
  RunFrames();
  EXPECT_THAT(calls, ElementsAre("a inner", "a outer"));
  EXPECT_FALSE(routine);

  calls.clear();
  probe.StartRoutine(probe.Outer());
  probe.CallLater(0, {this, [&] { probe.Note("later"); }});
  probe.CallLater(0, {this, [&] { probe.Note("never"); }}, "cancelled");
  probe.CancelCalls("cancelled");
  // Deactivating stops the routine in its half-second wait, so no outer note follows though a
  // whole second runs. The untagged delayed call still comes; the tagged one was cancelled.
  probe.GetNode().SetActive(false);
  RunFor(1);
  EXPECT_THAT(calls, ElementsAre("a inner", "a deactivated", "a later"));
}

TEST_F(LivesTest, ATaskResumesAfterItsSceneIsGoneAndThenLetsItGo) {
  // Counted before the probes exist, so an equal count at the end shows that the finished task no
  // longer holds their nodes.
  const int nodes = Stage::Get().NodeCount();
  Probe& sibling = StartedProbe("sibling");
  StartedProbe("shop").Refund(&sibling).Forget();
  Scenes::Load("Empty");
  // The task's one-second wait is only half over here. The list is then cleared of the old scene's
  // hooks, and the next second takes in the refund.
  RunFor(0.5);
  calls.clear();
  RunFor(1);
  EXPECT_THAT(calls, ElementsAre("sibling refunded"));
  EXPECT_EQ(Stage::Get().NodeCount(), nodes);
}

TEST_F(LivesTest, ARestartLeavesNothingOver) {
  static PerRun<Event<>> event;
  const int subscriptions = LiveSubscriptionCount();
  Probe& probe = StartedProbe("a");
  // This subscriber has no owner whose end could remove it, so only the restart can empty the
  // event, which is static and outlives the run.
  event->Add([] {});
  probe.Refund(&probe).Forget();
  probe.StartRoutine(probe.Inner());

  Restart();
  calls.clear();
  RunFor(2);
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_FALSE(event->HasSubscribers());
  EXPECT_EQ(LiveTaskCount(), 0);
  EXPECT_EQ(LiveSubscriptionCount(), subscriptions);
}

TEST_F(LivesTest, AnEventSkipsWhatWasRemovedAndPostponesWhatWasAddedDuringARaise) {
  Probe& probe = StartedProbe("a");
  Event<std::string> event;
  event.Add({this, [&] {
               event.Remove({&probe, &Probe::Note});
               // Each raise adds one more subscriber, heard from the next raise on. The one added
               // during "first" hears "second"; the one added during "second" hears nothing, so a
               // single entry is expected.
               event.Add({this, [&](const std::string& text) { calls.push_back("added " + text); }});
             }});
  event.Add({&probe, &Probe::Note});
  event.Raise("first");
  event.Raise("second");
  EXPECT_THAT(calls, ElementsAre("added second"));
}

TEST_F(LivesTest, ALongEventCallsItsLivingSubscribersInOrderAndLetsTheDeadGoAsItGrows) {
  Event<> event;
  std::vector<int> heard;
  std::vector<std::unique_ptr<Object>> kept;
  const auto token = std::make_shared<int>();
  for (int i = 0; i < 1000; ++i) {
    auto owner = std::make_unique<Object>();
    event.Add({owner.get(), [&heard, i, token] { heard.push_back(i); }});
    // Keeps the owners of 7, 107 and so on to 907, ten in all; the others die at the end of their
    // own turn of the loop, leaving dead entries behind.
    if (i % 100 == 7) kept.push_back(std::move(owner));
  }
  event.Raise();
  EXPECT_THAT(heard, ElementsAre(7, 107, 207, 307, 407, 507, 607, 707, 807, 907));
  // What the dead entries hold is let go as the list grows, not kept for every subscription ever made.
  EXPECT_LE(event.Snapshot()->size(), 4 * kept.size());
  // Each callback holds a copy of the token, so its count is one plus the callbacks still stored:
  // at most 41 for ten living owners.
  EXPECT_LE(token.use_count(), 1 + 4 * static_cast<long>(kept.size()));
}

TEST_F(LivesTest, ARaiseOverDeadEntriesKeepsItsOrderWhileItsSubscribersAddRemoveEndAndRaiseAgain) {
  // However many entries died before the raise, the list's first add inside it may come when it is due a sweep.
  for (int dead = 0; dead < 140; ++dead) {
    Event<int> event;
    std::vector<std::string> heard;
    std::map<std::string, std::unique_ptr<Object>> owners;
    const auto subscribe = [&](const std::string& name, Callback extra = {}) {
      // Subscriptions of one name share one owner, so resetting the owner of "dead" ends all of
      // them at once.
      auto& owner = owners[name];
      if (!owner) owner = std::make_unique<Object>();
      const Delegate<int> delegate{owner.get(), [&heard, name, extra](int depth) {
                                     heard.push_back(name + std::to_string(depth));
                                     // Only the outer raise, at depth 1, runs the extra action;
                                     // otherwise the nested raise would raise again without end.
                                     if (depth == 1) extra();
                                   }};
      event.Add(delegate);
      return delegate;
    };
    Delegate<int> c;
    subscribe("a", {this, [&] {
                      for (int i = 0; i < 40; ++i) subscribe("late");
                      owners["b"].reset();
                      event.Remove(c);
                      event.Raise(2);
                    }});
    // The dead entries lie between "a" and the rest, so sweeping them while "a" is being called
    // would shift the places of those the outer raise has yet to reach.
    for (int i = 0; i < dead; ++i) subscribe("dead");
    subscribe("b");
    c = subscribe("c");
    subscribe("d");
    owners["dead"].reset();

    event.Raise(1);
    // The nested raise sees the list as it stands, the late ones too; the outer one goes on over the list it began.
    std::vector<std::string> expected = {"a1", "a2", "d2"};
    expected.insert(expected.end(), 40, "late2");
    expected.push_back("d1");
    EXPECT_EQ(heard, expected) << dead << " dead entries";
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
