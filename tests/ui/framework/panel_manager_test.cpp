/*
 * Drives a panel manager through its signals on a simulated stage and checks what its screens and
 * callers observe. The fixture registers a table of small screens that differ in transition and
 * options, builds the manager from it, and offers helpers that dispatch requests and let time
 * pass. Panel hooks and request callbacks write into one shared trace, so an expected string fixes
 * the order in which they ran. Taking the trace empties it, so an expectation covers what happened
 * since the last take, and a settle whose result is ignored discards its entries. Beside the
 * trace, tests look at active ids, nodes, opacity and log lines.
 */
#include "engine/core/service.h"
#include "engine/core/waits.h"
#include "engine/render/render_backend.h"
#include "engine/scene/stage.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/feedback/sound_events.h"
#include "support/busy_frames.h"
#include "support/touch_test.h"
#include "ui/framework/auto_dismiss_panel.h"
#include "ui/framework/buttons/extended_button.h"
#include "ui/framework/input_blocker_view.h"
#include "ui/framework/transitions/fade_transition.h"
#include "ui/framework/transitions/scale_transition.h"
#include "ui/framework/transitions/slide_transition.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ui;
using testing::ElementsAre;
using testing::IsEmpty;

/// What the screens were told since the last look, as "A.show B.pause".
class Trace {
 public:
  // The separator goes before an entry only when text is already there, so "A.show" then "A.pause"
  // gives "A.show A.pause" with no stray space to break an exact comparison.
  void Note(const std::string& entry) { _text += (_text.empty() ? "" : " ") + entry; }
  std::string Take() { return std::exchange(_text, {}); }

 private:
  std::string _text;
};

class TracingPanel final : public VexaPanel {
 public:
  // Keeps a reference to the fixture's trace, so all panels of a test write into one sequence and
  // their order relative to each other shows.
  TracingPanel(const std::string& id, const PanelFrame& frame, Trace& trace) : VexaPanel(id, frame), _trace(trace) {}
  std::string analyticsName() const override { return PanelId() + "Screen"; }

 private:
  // Notes the show before running the callback that may come as the request's data, so the entry
  // stands even if that callback throws or hides the panel. Requests without data fall back to an
  // empty callback, which is called too and does nothing.
  void OnPanelShow(const PanelData& data) override {
    _trace.Note(PanelId() + ".show");
    data.ValueOr(Callback())();
  }
  void OnPanelHide() override { _trace.Note(PanelId() + ".hide"); }
  void OnPause() override { _trace.Note(PanelId() + ".pause"); }
  void OnResume() override { _trace.Note(PanelId() + ".resume"); }

  Trace& _trace;
};

/// Stays for a second.
class Toast final : public MessagePopup {
 public:
  explicit Toast(Node& root) : MessagePopup("Toast", root) {}
  // The tween runs to scale 0 in one second, and its completion is what reports the toast closed,
  // which leads to the request's own callback.
  void AnimateToHide() override { Tweens::Scale(RootBlock()).To(0, 1).OnComplete({this, &Toast::NotifyClosed}); }

 private:
  // Takes its node name from the request's data, so a test can find one toast among several by
  // name. Starting the hide here makes the shrinking tween the toast's whole life.
  void OnShow(const PanelData& data) override {
    GetNode().SetName(data.ValueOr<std::string>("Toast"));
    AnimateToHide();
  }
};

class PanelManagerTest : public TouchTest {
 protected:
  void OnRunStarted() override {
    ScreenTable screens;
    // The transition type travels as an empty std::type_identity value, so that the lambda's
    // template argument can be deduced from the call. A void type stands for a panel without a
    // transition.
    const auto add = [&]<class Transition>(std::type_identity<Transition>, const std::string& id,
                                           PanelOptions options) {
      // The factory runs after this lambda has returned, so it copies the id; capturing it by
      // reference would leave it dangling. The trace is reached through the fixture.
      screens.panels.Add(
          id,
          [this, id](Node& parent) -> VexaPanel& {
            // The root stretches over its parent and carries the overlay button, while the card is
            // 600 by 600. A press at {20, 20} therefore lands on the overlay and not on the card.
            Node& root = AddBox(parent, id).Stretch();
            Node& card = AddBox(root, "Card", {600, 600});
            if constexpr (!std::is_void_v<Transition>) root.Add<Transition>({.rootBlock = card});
            // Only this screen has text, which gives the tests of unseen readying a texture that
            // has to be painted.
            if (id == "Offer") card.AddChild("Text").SetSize({400, 100}).Add<Label>({.text = "Lurbin"});
            // "Kept" turns both overlay options round: holding its overlay makes the panel
            // disappear for the time of the press, where a click on the overlay of the others
            // closes them.
            const PanelFrame frame{.rootBlock = &card,
                                   .closeButton = &AddBox(card, "CloseButton").Add<Button>(),
                                   .overlayButton = &root.Add<ExtendedButton>(),
                                   .showAudioClip = {"open"},
                                   .holdOverlayToDisappear = id == "Kept",
                                   .clickOverlayToClose = id != "Kept",
                                   .canvasGroup = &root.Add<Group>()};
            // Added last, because the frame points at the card, buttons and group created above.
            return root.Add<TracingPanel>(id, frame, trace);
          },
          options);
    };
    for (const char* id : {"A", "B", "C"}) add(std::type_identity<SlideFromRightTransitionComponent>(), id, {});
    add(std::type_identity<FadeTransitionComponent>(), "Fade", {});
    add(std::type_identity<FadeTransitionComponent>(), "Cover", {.coversScene = true});
    add(std::type_identity<ScaleTransitionComponent>(), "Dialog", {});
    add(std::type_identity<ScaleTransitionComponent>(), "Offer", {});
    add(std::type_identity<void>(), "Plain", {});
    // Preloaded, so its node exists before any request; tests rely on finding it at once and on
    // its being reused.
    add(std::type_identity<void>(), "Kept", {.loadMode = PanelLoadMode::Preload});
    screens.panels.Add("Auto", [](Node& parent) -> auto& {
      return parent.AddChild("Auto").Add<AutoDismissPanel>({.panelId = "Auto"});
    });
    screens.panels.Add(LurbinPanelIds::INPUTBLOCKER, BuildInputBlockerView);
    screens.messagePopups.Add("Toast", [](Node& parent) -> auto& {
      Node& root = parent.AddChild("Toast");
      return root.Add<Toast>(root);
    });
    // The table is moved into the manager, so every screen must be registered before this point.
    manager = Instantiate(BuildPanelManager, Root(), std::move(screens));
    RunFrames();
  }

  Callback Done(const std::string& name) {
    return {this, [this, name] { trace.Note(name + ".done"); }};
  }
  // The callback notes "<id>.done", and so does the one in Hide. In "A.hide C.show A.done C.done"
  // after hiding A, the first done belongs to the hide and the second to the show of C.
  void Show(const std::string& id, PanelShowMode mode = PanelShowMode::Stack) {
    PanelSignals::ShowPanel->Dispatch({id, {}, mode, Done(id)});
  }
  void Hide(const std::string& id, PanelHideMode mode = PanelHideMode::Stack) {
    PanelSignals::HidePanel->Dispatch({id, mode, Done(id)});
  }
  /// As the game asks for a screen by itself.
  void ShowUnseenFirst(const std::string& id, PanelData data = {}) {
    // The note is "shown.done" whatever the id, so it can be told from the "<id>.done" of a hide
    // in the same trace.
    PanelShowRequest request(id, std::move(data), PanelShowMode::Stack, Done("shown"));
    request.readiesUnseen = true;
    PanelSignals::ShowPanel->Dispatch(request);
  }
  // The name serves twice: as data it becomes the toast's node name, and it labels the callback.
  // The id picks the registered popup, and the null start node asks for no particular place.
  void ShowToast(const std::string& name, PanelShowMode mode, std::string_view id = "Toast") {
    PanelSignals::ShowPopupMessage->Dispatch({id, name, nullptr, mode, Done(name)});
  }
  /// Lets every transition finish, and gives the trace.
  std::string Settle() {
    // Shorter than the one second a toast lasts, so tests that wait for a toast to end run a full
    // second instead.
    RunFor(0.75);
    return trace.Take();
  }
  static Node* Find(std::string_view name) { return Root().FindDescendant(name); }

  Trace trace;
  Handle<VexaPanelManager> manager;
};

TEST_F(PanelManagerTest, SignalsCallEachListenerOnceAndTheNewestFirst) {
  Signal<> signal;
  const Callback a = Done("a");
  // Declared before it is assigned because its own body refers to it, to remove itself while the
  // signal is dispatching.
  Callback b;
  b = {this, [&] {
         trace.Note("b");
         signal.RemoveListener(b);
         signal.AddListener(Done("late"));
       }};
  // The second "a" adds nothing and keeps the first one's place, and the empty callback is
  // skipped, which leaves a, b, c, called as c, b, a. The listener that b adds during the dispatch
  // has to wait for the next one, where it is the newest.
  for (const Callback& listener : {a, b, a, Callback(), Done("c")}) signal.AddListener(listener);
  signal.Dispatch();
  EXPECT_EQ(trace.Take(), "c.done b a.done");
  signal.RemoveListener(a);
  signal.Dispatch();
  EXPECT_EQ(trace.Take(), "late.done c.done");
}

TEST_F(PanelManagerTest, ACoveredPanelResumesAndAQueuedOneWaitsForTheLast) {
  Show("A");
  Show("B");
  Show("C", PanelShowMode::Queue);
  EXPECT_EQ(Settle(), "A.show A.pause B.show A.done B.done");
  // Pop takes the top of the stack and disregards the id, so B closes although "any id" names no
  // panel; the id still labels the callback.
  Hide("any id", PanelHideMode::Pop);
  EXPECT_EQ(Settle(), "B.hide A.resume any id.done");
  // C was queued behind two panels, so B's end was not enough. It shows once A begins to hide,
  // before A's hide has finished: C.show precedes A.done.
  Hide("A");
  EXPECT_EQ(Settle(), "A.hide C.show A.done C.done");
  Hide("C");
  // Checked before any frame runs: a panel that is still leaving counts as active or
  // transitioning.
  EXPECT_TRUE(manager->HasActivePanelOrPopup() && manager->IsPanelActiveOrTransitioning("C"));
  Settle();
  EXPECT_FALSE(manager->HasActivePanelOrPopup() || Find("RootContainer")->IsActiveSelf());
}

TEST_F(PanelManagerTest, APanelShownDuringAHideStaysInFront) {
  Show("A");
  Show("B");
  Settle();
  Hide("B");
  // C arrives while B is leaving, so A stays covered and gets no resume. It resumes when C is
  // popped below.
  Show("C");
  EXPECT_EQ(Settle(), "B.hide C.show B.done C.done");
  Hide("", PanelHideMode::Pop);
  EXPECT_EQ(Settle(), "C.hide A.resume .done");
}

TEST_F(PanelManagerTest, ReplaceDropsTheQueueAndTheCoveredPanels) {
  Show("A");
  Show("B");
  Show("C", PanelShowMode::Queue);
  Settle();
  // B, in front, gets its hide. A was covered and goes without a hide entry, and the queued C is
  // dropped, so neither returns when Plain is hidden.
  Show("Plain", PanelShowMode::Replace);
  EXPECT_EQ(Settle(), "B.hide Plain.show Plain.done");
  Hide("Plain");
  EXPECT_EQ(Settle(), "Plain.hide Plain.done");
  EXPECT_FALSE(manager->IsPanelLoaded("A"));
}

TEST_F(PanelManagerTest, AnUnknownIdIsLoggedAndCalledBackAndTheQueueGoesOn) {
  Show("Plain");
  Show("Nope", PanelShowMode::Queue);
  Show("A", PanelShowMode::Queue);
  Settle();
  // The unknown id has its turn in the queue, is called back without any show, and lets A follow
  // in the same pass.
  Hide("Plain");
  EXPECT_EQ(Settle(), "Plain.hide Nope.done A.show Plain.done A.done");
  EXPECT_EQ(CountLogged("Panel not found: Nope"), 1);

  ShowToast("First", PanelShowMode::Queue);
  ShowToast("Nope", PanelShowMode::Queue, "Nope");
  ShowToast("Second", PanelShowMode::Queue);
  EXPECT_FALSE(Find("Second"));
  // One second ends First. Nope is then called back and logged, and Second comes in; its own done
  // is absent because its second has just begun.
  RunFor(1);
  EXPECT_EQ(trace.Take(), "First.done Nope.done");
  EXPECT_TRUE(Find("Second") && !Find("First"));
  EXPECT_EQ(CountLogged("Message popup not found: Nope"), 1);
}

TEST_F(PanelManagerTest, EachBackKeyClosesOneFrontFirstAndIsReported) {
  std::vector<std::string> events;
  sendAnalyticsDesignGameEvent->RegisterListener(
      {this, [&](const AnalyticsDesignEventModel& event) {
         events.push_back(
             fmt::format("{} {}", fmt::join(event.steps, ":"), event.costumFIelds.Find("PanelID")->ToString()));
       }});
  // The popup is asked for first but is listed after the panels and closed first by the back key.
  // The open events below keep the order of the requests: C, A, B.
  PanelSignals::ShowPopup->Dispatch({"C"});
  Show("A");
  Show("B");
  Settle();
  EXPECT_THAT(manager->ActivePanelIds(), ElementsAre("A", "B", "C"));
  // No settling is needed before the ids are read: a panel leaves the active list as soon as its
  // hide starts.
  PressKey(Key::Back);
  EXPECT_THAT(manager->ActivePanelIds(), ElementsAre("A", "B"));
  PressKey(Key::Back);
  EXPECT_THAT(manager->ActivePanelIds(), ElementsAre("A"));
  EXPECT_THAT(events, ElementsAre("UserInteraction:open:CScreen C", "UserInteraction:open:AScreen A",
                                  "UserInteraction:open:BScreen B", "UserInteraction:close:CScreen C",
                                  "UserInteraction:close:BScreen B"));
}

// A dialog that the back key does not close still stands in front of what it covers: the key closes nothing behind it.
TEST_F(PanelManagerTest, TheBackKeyNeverClosesAPanelCoveredByADialogThatIgnoresIt) {
  Show("A");
  Show("Kept", PanelShowMode::Instant);
  Settle();
  PressKey(Key::Back);
  Settle();
  EXPECT_THAT(manager->ActivePanelIds(), ElementsAre("A", "Kept"));
  // With the dialog gone, the same key reaches A, which shows that the dialog alone had held it
  // back.
  Hide("Kept", PanelHideMode::Default);
  Settle();
  PressKey(Key::Back);
  Settle();
  EXPECT_THAT(manager->ActivePanelIds(), IsEmpty());
}

TEST_F(PanelManagerTest, TheFrameClosesSoundsAndFadesWhileHeld) {
  std::vector<std::string_view> sounds;
  onAudioClipPlayed->RegisterListener({this, [&](SoundClip clip, float, float) { sounds.push_back(clip.name); }});
  Show("Plain");
  Press({20, 20});
  Release();
  EXPECT_THAT(manager->ActivePanelIds(), IsEmpty());
  EXPECT_THAT(sounds, ElementsAre("open"));

  Show("Kept");
  // The group belongs to the preloaded node, which outlives the press, so the reference can be
  // read after each step.
  const Group& group = *Find("Kept")->Get<Group>();
  Press({20, 20});
  Settle();
  EXPECT_EQ(group.Opacity(), 0);
  Release();
  // Pressed while Kept stands, the back key must leave it there, and the released overlay brings
  // its opacity back to 1.
  PressKey(Key::Back);
  Settle();
  EXPECT_EQ(group.Opacity(), 1);

  const Node& close = *Find("Kept")->FindDescendant("CloseButton");
  // The input blocker stands in front of Kept, so the tap on the close button has no effect until
  // the blocker is hidden; the same tap then closes Kept.
  Show(std::string(LurbinPanelIds::INPUTBLOCKER));
  Tap(close);
  EXPECT_THAT(manager->ActivePanelIds(), ElementsAre("Kept", "InputBlocker"));
  Hide("InputBlocker");
  Tap(close);
  EXPECT_THAT(manager->ActivePanelIds(), IsEmpty());
}

TEST_F(PanelManagerTest, PopupsStackAndOnlyTheTopOneResumesAnother) {
  Show("A");
  // Popups asked for with Queue still pile up: each pauses the one before it without waiting for
  // it to close. The panel A below them is a second instance with the same id, and its show is the
  // source of A.done.
  for (const char* id : {"A", "B", "C"}) PanelSignals::ShowPopup->Dispatch({id, {}, PanelShowMode::Queue});
  RunFor(1);
  EXPECT_EQ(trace.Take(), "A.show A.show A.done A.pause B.show B.pause C.show");
  // Two instances carry the id A, and the popup is the one that closes. It lay covered, so nothing
  // resumes, and the panel A is still there in the final status.
  PanelSignals::PanelCloseRequested->Raise("A");
  EXPECT_EQ(Settle(), "A.hide");
  EXPECT_THAT(manager->ActivePanelIds(), ElementsAre("A", "B", "C"));
  PanelSignals::HidePopup->Dispatch({"C"});
  EXPECT_EQ(Settle(), "C.hide B.resume");
  PanelSignals::HideAllPopups->Dispatch();
  EXPECT_EQ(Settle(), "B.hide");
  EXPECT_FALSE(Find("PopupContainer")->IsActiveSelf());
  manager->LogPanelStatus();
  // The two instances are the panel A, still shown, and the preloaded Kept.
  EXPECT_EQ(log.back(),
            "Panel instances: 2, Active panels: 1, Active popups: 0, Panel stack: 0, Popup stack: 0, Panel queue: 0, "
            "Popup queue: 0, Readying unseen: 0");
}

TEST_F(PanelManagerTest, KeptPanelsAreReusedAndAShownOneIsDuplicated) {
  const Node* preloaded = Find("Kept");
  Show("Kept");
  Hide("Kept");
  Settle();
  Show("Kept");
  EXPECT_TRUE(preloaded->IsActiveInHierarchy());
  // Kept is in use this time, so a second instance is made and both are listed.
  Show("Kept");
  EXPECT_THAT(manager->ActivePanelIds(), ElementsAre("Kept", "Kept"));

  Node& own = Root().AddChild("Own");
  // Registered as a ready panel with no factory behind it, Own cannot be duplicated: a second show
  // while it stands is logged as not found. Hiding leaves it loaded.
  PanelSignals::RegisterPanel->Dispatch(&own.Add<TracingPanel>("Own", PanelFrame(), trace));
  Show("Own");
  Show("Own");
  EXPECT_EQ(CountLogged("Panel not found: Own"), 1);
  Hide("Own");
  Settle();
  EXPECT_TRUE(manager->IsPanelLoaded("Own"));
}

TEST_F(PanelManagerTest, AHideDuringTheShowEndsWithThePanelGone) {
  // The sliding panel's own show callback is dropped when the hide cuts in, while the fading and
  // scaling ones still report theirs before the hide's.
  const std::pair<std::string, std::string> cases[] = {{"A", "A.show A.hide hidden.done"},
                                                       {"Fade", "Fade.show Fade.hide Fade.done hidden.done"},
                                                       {"Dialog", "Dialog.show Dialog.hide Dialog.done hidden.done"}};
  for (const auto& [id, expected] : cases) {
    Show(id);
    RunFor(0.1);
    // Dispatched directly so that the callback is named "hidden", apart from the "<id>.done" of
    // the show.
    PanelSignals::HidePanel->Dispatch({id, PanelHideMode::Stack, Done("hidden")});
    EXPECT_EQ(Settle(), expected);
    EXPECT_FALSE(manager->HasActivePanelOrPopup() || Find(id));
  }
}

TEST_F(PanelManagerTest, APanelThatThrowsClosesItselfOrIsDestroyedBlocksNothing) {
  PanelSignals::ShowPanel->Dispatch({"A", Callback([] { throw std::runtime_error("show"); })});
  ExpectContainedExceptions(1);
  // Hides itself from within its own show hook, while the manager is still showing it.
  PanelSignals::ShowPanel->Dispatch({"Plain", Callback(this, [&] { Hide("Plain"); })});
  Show("B");
  Show("C", PanelShowMode::Queue);
  Settle();
  // Destroys a covered panel's node without telling the manager. Once B is hidden, the queue must
  // not wait for A, or C would never show.
  Find("A")->Destroy();
  Hide("B");
  Settle();
  EXPECT_THAT(manager->ActivePanelIds(), ElementsAre("C"));
}

TEST_F(PanelManagerTest, AnAutoDismissPanelClosesItselfAfterItsOwnThreeSeconds) {
  PanelSignals::ShowPopup->Dispatch({"Auto"});
  RunFor(1);
  PanelSignals::HidePopup->Dispatch({"Auto"});
  PanelSignals::ShowPopup->Dispatch({"Auto"});
  // The first popup's three seconds would have ended 2 seconds into this wait. The second popup is
  // still there at 2.9, so its time began with its own show, and it is gone by 3.1.
  RunFor(2.9);
  EXPECT_TRUE(manager->IsPanelShown("Auto"));
  RunFor(0.2);
  EXPECT_FALSE(manager->HasActivePanelOrPopup());
}

// Readied unseen, a screen is drawn first whole, with every texture painted, while the screen behind it goes on as
// before: its touches and its back key, and nothing of it drawn.
TEST_F(PanelManagerTest, AScreenReadiedUnseenIsShownWithItsTexturesPaintedAndTheScreenBehindGoesOnMeanwhile) {
  /// Counts the textures that no one painted ahead in the frames presented to it, and the batches of the last one.
  class CountingScreen final : public RenderBackend {
   public:
    void Present(const DrawList& frame, std::span<const Rect> /*changed*/) override {
      batches = frame.batches.size();
      // Adds up over all presented frames, while the batch count above holds the last frame alone.
      // Batches without a texture are passed over.
      unpainted += static_cast<int>(std::ranges::count_if(
          frame.batches, [](const Batch& batch) { return batch.texture && batch.texture->NeedsPainting(); }));
    }
    Image Capture(const DrawList& /*frame*/, std::span<const Rect> /*changed*/) override { return {}; }
    std::size_t batches = 0;
    int unpainted = 0;
  };
  // Held here as well as provided as the service, so the test can read the counters while the
  // engine presents to it.
  const auto screen = std::make_shared<CountingScreen>();
  Provide<RenderBackend>(screen);
  Node& behind = AddBox(Root(), "Behind", {1000, 1000});
  behind.SendToBack();
  int taps = 0;
  behind.Add<Button>().onClick.Add({this, [&] { ++taps; }});

  // Shown at once, the label's texture is painted by its first drawing.
  Show("Offer");
  Settle();
  // Proves that the counter does notice an unpainted texture; without this, the zero expected at
  // the end could pass for the wrong reason.
  EXPECT_GT(screen->unpainted, 0);
  Hide("Offer");
  Settle();
  screen->unpainted = 0;

  ShowUnseenFirst("Offer");
  // The request counts as active from its dispatch, although the list of active ids stays empty
  // until the screen is really shown.
  EXPECT_TRUE(manager->HasActivePanelOrPopup() && manager->IsPanelActiveOrTransitioning("Offer"));
  Tap(behind);
  EXPECT_EQ(taps, 1) << "a tap reaches the screen behind";
  PressKey(Key::Back);
  EXPECT_FALSE(VexaPanel::EscapeConsumedThisFrame()) << "and so does the back key";
  int frames = 3;
  // Searches the root container, because a screen that is still readying hangs in the unseen one
  // and a search of the whole stage would find it there. The limit of 20 ends the loop if it never
  // appears.
  while (!Find("RootContainer")->Find("Offer") && frames < 20) {
    EXPECT_EQ(screen->batches, 1u) << "only the box behind is drawn";
    EXPECT_THAT(manager->ActivePanelIds(), IsEmpty());
    RunFrames();
    ++frames;
  }
  EXPECT_LT(frames, 20);
  EXPECT_EQ(trace.Take(), "Offer.show") << "set up before its show";
  EXPECT_EQ(Settle(), "shown.done");
  EXPECT_TRUE(manager->IsPanelShown("Offer"));
  EXPECT_GT(screen->batches, 1u);
  EXPECT_EQ(screen->unpainted, 0);
}

// The screen is wanted now: it readies in the frames as they come, also in those that the network's answers fill, and
// only its show waits for a frame that readies no scene, so that its first drawing is never a scene's first picture.
TEST_F(PanelManagerTest, AScreenReadiedUnseenTakesBusyFramesAndIsShownInTheFirstFrameThatReadiesNoScene) {
  /// Passes over as many frames as it is told, as the runtime does while it readies a scene.
  class ReadyingScene final : public Component {
   public:
    int frames = 0;

   private:
    void Tick() override {
      // Counts down once per tick: a value of 12 passes over twelve frames, and the thirteenth
      // finds 0 and goes ahead.
      if (frames-- > 0) PassOverThisFrame();
    }
  };
  const auto offerShown = [] { return Find("RootContainer")->Find("Offer") != nullptr; };
  Root().AddChild("Busy").Add<BusyFrames>(*clock).frames = 100;
  ReadyingScene& scene = Root().AddChild("Scene").Add<ReadyingScene>();
  scene.frames = 12;

  ShowUnseenFirst("Offer");
  RunFrames(5);
  EXPECT_EQ(trace.Take(), "Offer.show") << "built and set up among busy frames";
  // Five frames have run, so these seven make up the scene's twelve. The single frame after the
  // loop is the thirteenth, the first in which the screen may show.
  for (int frame = 6; frame <= 12; ++frame) {
    RunFrames();
    EXPECT_FALSE(offerShown()) << "frame " << frame << ", which readies a scene";
  }
  RunFrames();
  EXPECT_TRUE(offerShown()) << "in the frame after the scene's last";
  EXPECT_EQ(Settle(), "shown.done");
  EXPECT_TRUE(manager->IsPanelShown("Offer"));
}

// A show that readies unseen is the start of its show: queued requests wait for it, and a hide of its id, one of its
// id asked for at once, or its own hook that closes it, ends it unseen, with its request called back.
TEST_F(PanelManagerTest, AShowReadyingUnseenHoldsTheQueueAndEndsUnseenWhenItsIdIsHiddenOrShownAtOnce) {
  ShowUnseenFirst("Offer");
  Show("A", PanelShowMode::Queue);
  EXPECT_EQ(Settle(), "Offer.show shown.done");
  Hide("Offer");
  EXPECT_EQ(Settle(), "Offer.hide A.show Offer.done A.done");
  Hide("A");
  Settle();
  trace.Take();

  // Hidden after one frame, before its hook has run: the trace has no Offer.show or Offer.hide,
  // just the show's callback and then the hide's.
  ShowUnseenFirst("Offer");
  RunFrames();
  Hide("Offer");
  EXPECT_EQ(trace.Take(), "shown.done Offer.done");
  EXPECT_FALSE(manager->HasActivePanelOrPopup());

  ShowUnseenFirst("Offer");
  RunFrames(3);
  // An immediate show of the same id takes over from the readying one, leaving one active Offer
  // and an empty unseen container.
  Show("Offer");
  Settle();
  EXPECT_THAT(manager->ActivePanelIds(), ElementsAre("Offer"));
  EXPECT_EQ(Find("PanelManager")->Find("UnseenContainer")->ChildCount(), 0);
  Hide("Offer");
  Settle();
  trace.Take();

  // The hook runs during the readying and hides its own panel, so a show entry appears without a
  // matching hide.
  ShowUnseenFirst("Plain", Callback(this, [&] { Hide("Plain"); }));
  EXPECT_EQ(Settle(), "Plain.show shown.done Plain.done");
  EXPECT_FALSE(manager->HasActivePanelOrPopup());
  EXPECT_THAT(manager->ActivePanelIds(), IsEmpty());
}

// A queued panel waits until none stands in front, also when one is shown while it readies: it stays ready, never
// released (it may hold a prize), and shows once the other is gone.
TEST_F(PanelManagerTest, AQueuedShowReadyingUnseenWaitsReadyBehindAPanelShownMeanwhile) {
  PanelShowRequest queued("Offer", {}, PanelShowMode::Queue, Done("Offer"));
  queued.readiesUnseen = true;
  PanelSignals::ShowPanel->Dispatch(queued);
  RunFrames(2);
  Show("A");
  // The hook of Offer runs while A stands in front, but the panel stays in the unseen container.
  // After A is hidden only its callback follows, since the hook is not run a second time.
  EXPECT_EQ(Settle(), "A.show Offer.show A.done");
  EXPECT_THAT(manager->ActivePanelIds(), ElementsAre("A"));
  EXPECT_EQ(Find("PanelManager")->Find("UnseenContainer")->ChildCount(), 1);
  EXPECT_TRUE(manager->HasActivePanelOrPopup());

  Hide("A");
  EXPECT_EQ(Settle(), "A.hide A.done Offer.done");
  EXPECT_THAT(manager->ActivePanelIds(), ElementsAre("Offer"));
  EXPECT_EQ(Find("PanelManager")->Find("UnseenContainer")->ChildCount(), 0);
}

TEST_F(PanelManagerTest, ToastsOverlapStartWhereAskedAndAreReplaced) {
  Node& start = Root().AddChild("Start").SetPosition({200, -300});
  PanelSignals::ShowPopupMessage->Dispatch({"Toast", "Placed", start, Done("Placed")});
  ShowToast("Queued", PanelShowMode::Queue);
  ShowToast("Dropped", PanelShowMode::Queue);
  EXPECT_EQ(Find("Placed")->WorldPosition(), start.WorldPosition());
  // Placed and Queued overlap, and both are ended and called back at once. Dropped was still
  // waiting behind Queued and goes without a callback. New and Next then overlap too, so one
  // second ends both.
  ShowToast("New", PanelShowMode::Replace);
  ShowToast("Next", PanelShowMode::Queue);
  EXPECT_EQ(trace.Take(), "Placed.done Queued.done");
  RunFor(1);
  EXPECT_EQ(trace.Take(), "New.done Next.done");
  EXPECT_EQ(Find("DisappearContainer")->ChildCount(), 0);
}

// A loading screen stands in front of the toasts, popups and panels of its scene, whichever was asked for first.
TEST_F(PanelManagerTest, APanelThatCoversItsSceneStandsInFrontOfToastsPopupsAndPanels) {
  // Compares the containers rather than the screens, since sibling order has meaning only between
  // children of one parent.
  const auto inFront = [](std::string_view name) {
    const Node& container = *Find(name)->Parent();
    return container.SiblingIndex() > Find("DisappearContainer")->SiblingIndex() &&
           container.SiblingIndex() > Find("PopupContainer")->SiblingIndex() &&
           container.SiblingIndex() > Find("RootContainer")->SiblingIndex();
  };
  ShowToast("Early", PanelShowMode::Stack);
  Show("A");
  Show("Cover");
  PanelSignals::ShowPopup->Dispatch({"B"});
  RunFrames();
  EXPECT_TRUE(inFront("Cover"));
  EXPECT_FALSE(inFront("A"));
  EXPECT_FALSE(inFront("B"));

  // A panel shown while it stands, as a question before the scene loads, stands in front of it, and is seen.
  Show("Fade");
  Settle();
  EXPECT_TRUE(inFront("Fade"));
  EXPECT_GT(Find("Fade")->SiblingIndex(), Find("Cover")->SiblingIndex());
  EXPECT_EQ(Group::OpacityOf(*Find("Fade")), 1);
}

// A screen that comes under a loading screen stands in front at once, but is unseen while the loading screen stands
// whole, and fades in as it fades out: its own coming would show through. So does one that stood before the cover came.
TEST_F(PanelManagerTest, AScreenThatComesUnderACoverFadesInAsTheCoverFadesOut) {
  const auto seen = [](std::string_view name) { return Group::OpacityOf(*Find(name)); };
  Show("Fade");
  Settle();
  Show("Cover");
  Settle();
  PanelSignals::ShowPopup->Dispatch({"Dialog"});
  Settle();
  // Counts as shown although its opacity is 0: being covered does not hold back its state.
  EXPECT_TRUE(manager->IsPanelShown("Dialog"));
  EXPECT_EQ(manager->ActivePanelIds(), (std::vector<std::string>{"Fade", "Cover", "Dialog"}));
  EXPECT_EQ(seen("Dialog"), 0);
  EXPECT_EQ(seen("Fade"), 0);
  Hide("Cover");
  RunFor(0.4);
  // Read once, partway through the fade, so both comparisons use the same moment. If the cover
  // stands at 0.3, the screens under it must be at 0.7.
  const float cover = seen("Cover");
  ASSERT_GT(cover, 0) << "still fading out";
  ASSERT_LT(cover, 1);
  EXPECT_FLOAT_EQ(seen("Dialog"), 1 - cover);
  EXPECT_FLOAT_EQ(seen("Fade"), 1 - cover);
  Settle();
  EXPECT_EQ(seen("Dialog"), 1);
  EXPECT_EQ(seen("Fade"), 1);
  EXPECT_TRUE(manager->IsPanelShown("Dialog"));
}

TEST_F(PanelManagerTest, FiveHundredPanelsAndToastsLeaveNothingBehind) {
  const auto counts = [] {
    return std::tuple(Stage::Get().NodeCount(), Tweens::LiveCount(), LiveSubscriptionCount(), LiveTaskCount());
  };
  // Taken after the manager is built, so the preloaded Kept is part of the baseline and must be
  // back to a single instance at the end.
  const auto before = counts();
  const std::string ids[] = {"A", "Fade", "Dialog", "Plain", "Kept"};
  for (int i = 0; i < 500; ++i) {
    Show(ids[i % 5]);
    ShowToast("Toast", PanelShowMode(i % 4));
    // Waits run from 0 to 0.6 seconds. As 5 and 7 share no factor, every id meets every wait
    // within 35 rounds, so hides fall at once, during the show and later on.
    RunFor(0.1 * (i % 7), 0.1);
    Hide(ids[i % 5]);
  }
  // Gives the last toasts and transitions time to end before counting.
  RunFor(3);
  EXPECT_EQ(counts(), before);
}

}  // namespace
}  // namespace Brackenhold::Testing
