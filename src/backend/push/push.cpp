/*
 * Brings the backend's idea of this device in line with local state. A changed token, language,
 * group, mute switch or user, a fresh opened push or a return to focus ends in Schedule, which
 * starts Run; Run performs Pass (one register or unregister request at most) and then
 * ReportOpened. Triggers carry no data: they write State or Prefs first, and Plan reads both
 * afresh, so what matters is that the write precedes Schedule. Prefs keep the registration record,
 * the switches and the opened ids across launches; State lasts until ResetState. ResetState comes
 * before Boot, because it replaces the whole State, including the started flag.
 */
#include "backend/push/push.h"

#include <chrono>

#include "backend/core/data_utils.h"
#include "backend/core/errors/error_body.h"
#include "backend/core/pelm_services.h"
#include "backend/core/user/user_api_handler.h"
#include "backend/core/user/user_prefs.h"
#include "backend/push/logic/push_hub.h"
#include "backend/push/logic/push_launch_tap.h"
#include "backend/push/logic/push_opened_queue.h"
#include "backend/push/logic/push_protocol.h"
#include "backend/push/logic/push_retry.h"
#include "backend/push/push_exception.h"
#include "engine/core/date_time.h"
#include "engine/core/per_run.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/scene/lifecycle.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"
#include "platform/device.h"
#include "platform/phone_notifications.h"

namespace Brackenhold::Pelm::Push::Push {
namespace {

namespace Protocol = Logic::PushProtocol;
using Data::PushException;
using Data::PushOperation;
using Logic::PushAction;
using Logic::PushOpenedQueue;
using Logic::PushRegistrationRecord;

// Every piece of state lives on the main thread: what comes from the messaging service's threads is posted there
// before it touches anything.
struct State {
  // Set by the first Boot; ResetState clears it, after which Boot subscribes again.
  bool started = false;
  // True from Schedule until the end of Run, waits and requests included; again records that
  // something asked for a run meanwhile.
  bool inFlight = false;
  bool again = false;
  // Held in memory only. After a restart it is empty until SetToken, and Plan lets TokenFor choose
  // between it and the stored record.
  std::optional<std::string> token;
  // Cached form of the stored mark; read it only after LoadFeatureOff, or a mark left by an
  // earlier launch goes unnoticed.
  bool featureOff = false;
  bool featureOffLoaded = false;
  std::vector<Delegate<PushMessage>> opened;
  // Holds one push, opened while no handler was there and not taken as the launching one. A later
  // such push replaces it.
  std::optional<PushMessage> pendingOpened;
  Logic::PushLaunchTap launchTap;
  Logic::PushRetry retry;
  // Zero point of Seconds(), set by ResetState, so the launch tap measures time from the reset and
  // not from the engine's start.
  double clockStart = 0;
  // Starts as true, so where no phone service exists the permission never counts against
  // registering.
  bool allowedByPhone = true;
  // Language the channels were last made in; empty means the next EnsureChannels has to make them.
  std::optional<std::string> channelsLanguage;
  Event<PushMessage> onMessageReceived;
};

PerRun<State> state;

// The keys are functions, not constants, because the prefix is asked for at each use.
std::string Key(std::string_view suffix) { return Core::UserPrefs::GetKeysPrefix() + std::string(suffix); }
const std::string RecordKey() { return Key("push_registration"); }
const std::string LanguageKey() { return Key("push_language"); }
const std::string EnabledKey() { return Key("push_enabled"); }
const std::string OptedOutKey() { return Key("push_opted_out"); }
const std::string MutedKey() { return Key("push_muted"); }
const std::string MutedKnownKey() { return Key("push_muted_known"); }
const std::string OpenedKey() { return Key("push_opened"); }
const std::string FeatureOffKey() { return Key("push_feature_off"); }

// Tells a key that was never written from one that holds an empty text, which GetString alone
// would not show.
std::optional<std::string> StoredText(const std::string& key) {
  return Prefs::HasKey(key) ? std::optional(Prefs::GetString(key)) : std::nullopt;
}

std::int64_t Now() { return DateTime::UtcNow().ToUnixSeconds(); }
double Seconds() { return Time::RealtimeSinceStartup() - state->clockStart; }
std::string AppVersion() { return Platform::Device().appVersion; }

// Empty both before the services are ready and while the user has no uuid, so callers need not
// tell the two apart.
std::optional<std::string> User() {
  if (!Core::PelmServices::Ready()) return std::nullopt;
  const std::string& uuid = Core::PelmServices::UserInfo().uuid;
  return uuid.empty() ? std::nullopt : std::optional(uuid);
}

std::optional<PushRegistrationRecord> LoadRecord() {
  return TryFromJsonText<PushRegistrationRecord>(Prefs::GetString(RecordKey()));
}

// No registration is stored as a missing key, not as an empty record.
void SaveRecord(const std::optional<PushRegistrationRecord>& record) {
  if (!record) return Prefs::DeleteKey(RecordKey());
  Prefs::SetString(RecordKey(), ToJsonText(*record));
}

PushOpenedQueue LoadOpened() { return PushOpenedQueue::Parse(Prefs::GetString(OpenedKey())); }
void SaveOpened(const PushOpenedQueue& queue) { Prefs::SetString(OpenedKey(), queue.ToJson()); }

// Reads the stored mark once per State. The mark is weighed against the current time and app
// version at that moment; afterwards only SetFeatureOff changes the cached flag.
void LoadFeatureOff() {
  if (std::exchange(state->featureOffLoaded, true)) return;
  if (Protocol::FeatureStillOff(Prefs::GetString(FeatureOffKey()), Now(), AppVersion())) state->featureOff = true;
}

void SetFeatureOff(bool off) {
  state->featureOff = off;
  // Counts as loaded, so a later LoadFeatureOff does not put the stored mark over the value just
  // set.
  state->featureOffLoaded = true;
  if (off) {
    Prefs::SetString(FeatureOffKey(), Protocol::FeatureOffJson(Now(), AppVersion()));
  } else {
    Prefs::DeleteKey(FeatureOffKey());
  }
}

// A snapshot of all that one pass decides on. The request, the saved record and the retry note use
// the same values even if settings change while the request is under way.
struct RegistrationPlan {
  PushAction Action = PushAction::None;
  std::optional<PushRegistrationRecord> Record;
  std::optional<std::string> Token;
  std::string Language;
  std::optional<std::string> User;
  std::string Muted;
  std::string Groups;
  std::string Key;
  std::int64_t Now = 0;
  bool FeatureOff = false;
};

RegistrationPlan Plan() {
  LoadFeatureOff();
  RegistrationPlan plan{.Record = LoadRecord(),
                        .Language = Prefs::GetString(LanguageKey()),
                        .User = User(),
                        .Muted = Push::Muted(),
                        .Groups = Protocol::KnownText(),
                        .Now = Now(),
                        .FeatureOff = state->featureOff};
  // Needs the record and the user already in the plan, hence not part of the initializer above.
  plan.Token = Protocol::TokenFor(state->token, plan.Record, plan.User);
  // Muting everything and a phone that forbids notifications lead to the same wish: no
  // registration.
  const bool optedOut = Protocol::WantsNoPushes(OptedOut(), state->allowedByPhone);
  plan.Action = Protocol::Decide(plan.Record, plan.Token, plan.Language, plan.User, plan.Now, optedOut, plan.FeatureOff,
                                 plan.Muted, plan.Groups);
  // The key names the attempt for PushRetry. Unregistering is keyed by the recorded token alone,
  // so a change of language during failed attempts does not make it look like a new one. The
  // record is dereferenced here, which relies on Decide choosing Unregister only when there is
  // one.
  plan.Key = plan.Action == PushAction::Unregister
                 ? Protocol::AttemptKey(PushAction::Unregister, plan.Record->token, {}, {}, {}, {})
                 : Protocol::AttemptKey(plan.Action, plan.Token, plan.Language, plan.User, plan.Muted, plan.Groups);
  return plan;
}

struct Answer {
  std::int64_t status = 0;
  std::string body;
  std::optional<std::string> contentType;
};

// Parameters are taken by value because this is a coroutine: references to a caller's temporaries
// could dangle once it suspends. A PelmException is rethrown as a PushException with the same
// message and error code plus the operation; an answer that arrives is returned with its status
// for the caller to judge.
Task<Answer> Send(std::string method, std::string path, std::string body, PushOperation operation) {
  try {
    const HttpResponse response =
        Core::RequireWholeAnswer(co_await Core::DataUtils::Send({.method = std::move(method),
                                                                 .route = "/" + std::move(path),
                                                                 .body = std::move(body),
                                                                 .headers = {{"Content-Type", "application/json"}}}));
    co_return Answer{
        .status = response.status, .body = response.body, .contentType = response.headers.Find("Content-Type")};
  } catch (const Core::PelmException& error) {
    throw PushException(error.what(), operation, error.ErrorCode);
  }
}

// Text for the log: the detail's message when the body parses as a status, otherwise the body as
// ErrorBody prepares it.
std::string DetailOrBody(const Answer& answer) {
  const auto detail = Protocol::ParseStatus(answer.body);
  return detail ? detail->message : Core::ErrorBody::ForMessage(answer.body);
}

// Returns whether the attempt is settled, which Pass hands to the retry. A missing feature counts
// as settled too, since repeating the request would not help; other refusals give false. The plan
// must hold a token.
Task<bool> RegisterOnce(RegistrationPlan plan) {
  const std::string platform(Platform::NameOf(Platform::Device().kind));
  const Answer answer = co_await Send(
      "POST", std::string(Protocol::DevicesPath),
      Protocol::RegisterJson(*plan.Token, platform, plan.Language, plan.Muted, plan.Groups), PushOperation::Register);
  const auto result = Protocol::ParseRegister(answer.status, answer.body);
  if (result && result->Succeeded()) {
    // Stores what was sent, not what is current now. If the language changed during the request,
    // the record still shows the old one, and the next Plan sees the difference.
    SaveRecord(PushRegistrationRecord{.token = plan.Token,
                                      .language = plan.Language,
                                      .muted = plan.Muted,
                                      .user = plan.User,
                                      .groups = plan.Groups,
                                      .confirmed = result->groups.has_value(),
                                      .at = plan.Now});
    Prefs::SetInt(EnabledKey(), result->push_enabled ? 1 : 0);
    SetFeatureOff(false);
    MyDebug::Info("Pelm-Push: device registered (push {}).", result->push_enabled ? "on" : "off");
    co_return true;
  }
  if (Protocol::IsFeatureOff(answer.status, answer.contentType, answer.body)) {
    SetFeatureOff(true);
    MyDebug::Info("Pelm-Push: this game does not have the Push notifications feature.");
    co_return true;
  }
  MyDebug::LogWarning("Pelm-Push: registering answered {} {}", answer.status, DetailOrBody(answer));
  co_return false;
}

// Success is read from the status in the body, not from the HTTP code. The record is deleted only
// then; in the other cases it stays, so the device is still known to need unregistering.
Task<bool> UnregisterOnce(std::string token) {
  const Answer answer = co_await Send("DELETE", std::string(Protocol::DevicesPath), Protocol::UnregisterJson(token),
                                      PushOperation::Unregister);
  const auto detail = Protocol::ParseStatus(answer.body);
  if (detail && detail->Status() == Logic::PushStatus::Unregistered) {
    SaveRecord(std::nullopt);
    MyDebug::Info("Pelm-Push: device unregistered.");
    co_return true;
  }
  if (Protocol::IsFeatureOff(answer.status, answer.contentType, answer.body)) {
    SetFeatureOff(true);
    MyDebug::Info("Pelm-Push: unregistering waits until this game has the Push notifications feature.");
    // Unlike in RegisterOnce, a missing feature is not settled here, because the registration on
    // record has not been removed.
    co_return false;
  }
  MyDebug::LogWarning("Pelm-Push: unregistering answered {} {}", answer.status, DetailOrBody(answer));
  co_return false;
}

Task<> Pass() {
  // Must come before Plan, which reads the permission from State.
  ReadAllowedByPhone();
  const RegistrationPlan plan = Plan();
  // Done before the check for None, so a device whose registration is already up to date still
  // gets its channels, for instance after UseGroup.
  if (!plan.FeatureOff && !OptedOut() && plan.Token && !plan.Token->empty()) EnsureChannels(plan.Language);
  if (plan.Action == PushAction::None) co_return;
  bool settled = false;
  try {
    settled = plan.Action == PushAction::Register ? co_await RegisterOnce(plan)
                                                  : co_await UnregisterOnce(plan.Record->token.value_or(""));
  } catch (...) {
    // A thrown request counts as a failed attempt as well; without this note the retry would not
    // know of it. The exception goes on to Run, which logs it.
    state->retry.Note(plan.Key, plan.Now, false);
    throw;
  }
  state->retry.Note(plan.Key, plan.Now, settled);
}

// Sends the pending ids one by one and stops at the first that is not settled, so that one and
// those after it stay stored for a later run. When the decision is neither Skip nor Send, the
// queue is left untouched.
Task<> ReportOpened() {
  PushOpenedQueue queue = LoadOpened();
  LoadFeatureOff();
  const auto action = Protocol::DecideOpened(static_cast<int>(queue.Pending().size()), Core::PelmServices::Ready(),
                                             User(), OptedOut(), state->featureOff);
  if (action == Logic::PushOpenedAction::Skip) {
    queue.SkipPending();
    SaveOpened(queue);
  }
  if (action != Logic::PushOpenedAction::Send) co_return;
  // Walks a copy of the ids taken at the start; ids added during the requests wait for the next
  // cycle, which NoteOpened asks for.
  for (const std::string& id : std::vector(queue.Pending())) {
    // Asked again for each id, because the player may mute everything while the previous request
    // is awaited. The rest is then skipped, on a freshly loaded queue so that newer changes are
    // kept.
    if (OptedOut()) {
      PushOpenedQueue stored = LoadOpened();
      stored.SkipPending();
      SaveOpened(stored);
      co_return;
    }
    const Answer answer =
        co_await Send("POST", std::string(Protocol::OpenedPath), Protocol::OpenedJson(id), PushOperation::Opened);
    if (!Protocol::OpenedSettled(answer.status, answer.contentType, answer.body)) {
      MyDebug::LogWarning("Pelm-Push: reporting an opened push answered {}; kept for the next try.", answer.status);
      co_return;
    }
    // From here on the answer is final, even if it is a refusal. Both branches only log, and the
    // id is marked done below, so a refused id cannot block those behind it.
    if (Protocol::IsPlayerGone(answer.status, answer.contentType, answer.body)) {
      MyDebug::Info("Pelm-Push: an opened push belongs to a deleted player; not sent again.");
    } else if (answer.status < 200 || answer.status > 299) {
      MyDebug::LogWarning("Pelm-Push: Pelm refused an opened push ({} {}); not sent again.", answer.status,
                          Core::ErrorBody::ForMessage(answer.body));
    }
    // Read again: ids noted while the report was under way stay.
    PushOpenedQueue stored = LoadOpened();
    stored.MarkDone(id);
    SaveOpened(stored);
  }
}

// Waits for the services by polling every half second, then repeats the cycle while triggers came
// in. The two steps have separate handlers, so a failed registration does not keep opened pushes
// from being reported.
Task<> Run() {
  try {
    do {
      while (!Core::PelmServices::Ready()) co_await DelayRealtime(0.5);
      try {
        co_await Pass();
      } catch (const std::exception& error) {
        MyDebug::LogWarning("Pelm-Push: updating the device's registration failed: {}", error.what());
      }
      try {
        co_await ReportOpened();
      } catch (const std::exception& error) {
        MyDebug::LogWarning("Pelm-Push: reporting opened pushes failed: {}", error.what());
      }
    } while (std::exchange(state->again, false));
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Pelm-Push: {}", error.what());
  }
  // Reached after a caught failure too; if it were skipped, Schedule would only set again and no
  // run would ever start.
  state->inFlight = false;
}

/// One run at a time: triggers during a run owe it exactly one more cycle.
void Schedule() {
  if (state->inFlight) {
    state->again = true;
    return;
  }
  // Set before Run is called, so that the reset at Run's end comes last even if Run finishes
  // without suspending.
  state->inFlight = true;
  state->again = false;
  Run().Forget();
}

// Writes the mute switches and starts a run only if the effective muted text differs. If just the
// stored form differs, it is rewritten without a run; if nothing differs, nothing is written.
void SaveMuted(const std::string& muted, std::optional<bool> unusedMuted) {
  const std::string stored = Prefs::GetString(MutedKey());
  const std::optional<std::string> storedKnown = StoredText(MutedKnownKey());
  const auto [mutedText, knownText] = Protocol::SwitchesToStore(muted, stored, storedKnown, unusedMuted);
  // Must be worked out before the writes below, since Push::Muted() reads the very keys they
  // change.
  const bool changed = Push::Muted() != muted;
  if (changed) {
    // A change by the player lifts the remembered mark, so the next pass asks the backend again
    // instead of staying silent.
    SetFeatureOff(false);
  } else if (mutedText == stored && knownText == storedKnown) {
    return;
  }
  // While this flag is 1, Muted() ignores the stored switches, so it has to go for the new text to
  // take effect.
  Prefs::DeleteKey(OptedOutKey());
  Prefs::SetString(MutedKey(), mutedText);
  Prefs::SetString(MutedKnownKey(), knownText);
  if (changed) Schedule();
}

// A handler that throws is logged and the remaining ones still run. The list must not change
// during the loop, so Dispatch passes a copy.
void Invoke(const std::vector<Delegate<PushMessage>>& handlers, const PushMessage& message) {
  for (const auto& handler : handlers) {
    try {
      handler(message);
    } catch (const std::exception& error) {
      MyDebug::LogError("Pelm-Push: a push handler threw: {}", error.what());
    }
  }
}

/// Whether the opened push goes on to the handlers: a second delivery of one does not.
bool NoteOpened(const PushMessage& message) {
  // Pushes from elsewhere, or without an id, are neither remembered nor reported; they go straight
  // to the handlers.
  if (!message.IsPelm || !message.MessageId) return true;
  PushOpenedQueue queue = LoadOpened();
  if (queue.Seen(*message.MessageId)) return false;
  LoadFeatureOff();
  // Nothing will be reported in this state, so the id is put down as skipped and no run is
  // scheduled. The handlers still get the push.
  if (state->featureOff || OptedOut()) {
    queue.Skip(*message.MessageId);
    SaveOpened(queue);
    return true;
  }
  queue.Add(*message.MessageId);
  SaveOpened(queue);
  Schedule();
  return true;
}

// Received pushes go to the event's handlers and end there. Opened ones are first checked for a
// repeat, then given to the launch tap, and then either handed to the handlers or kept until one
// is added.
void Dispatch(const PushMessage& message) {
  if (!message.Opened) {
    const auto handlers = state->onMessageReceived.Snapshot();
    if (!handlers) return;
    for (const auto& entry : *handlers) {
      // Looked up at each handler's turn, so one that an earlier handler removed is not called any
      // more.
      if (entry->removed) continue;
      try {
        entry->delegate(message);
      } catch (const std::exception& error) {
        MyDebug::LogError("Pelm-Push: a push handler threw: {}", error.what());
      }
    }
    return;
  }
  // Stays true if noting fails: a storage error must not cost the game the push.
  bool noted = true;
  try {
    noted = NoteOpened(message);
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Pelm-Push: could not note an opened push: {}", error.what());
  }
  if (!noted) return;
  const bool launching = state->launchTap.Note(message, Seconds());
  if (state->opened.empty()) {
    // A launching push is not stored here, because Add already gets it through the launch tap's
    // Replay; storing it as well would deliver it twice.
    if (!launching) state->pendingOpened = message;
    return;
  }
  // Tells the tap who gets the push now, before the handlers run.
  if (launching) state->launchTap.Delivered(state->opened);
  // The copy lets a handler add or remove handlers without invalidating the loop.
  Invoke(std::vector(state->opened), message);
}

// The mark was learned for the previous user's state, so a changed user clears it before the run
// that registers the device anew.
void OnUserFilled(bool changed) {
  if (!changed) return;
  SetFeatureOff(false);
  Schedule();
}

// Catches what changed while the player was away, such as the permission in the phone's settings.
// The plan made here only answers whether a run is due; Pass makes its own. A run already under
// way is left alone.
void OnFocusChanged(bool focused) {
  if (!focused || state->inFlight) return;
  try {
    ReadAllowedByPhone();
    const RegistrationPlan plan = Plan();
    if (state->retry.ShouldRun(plan.Action, plan.Key, plan.Now, plan.FeatureOff)) Schedule();
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Pelm-Push: {}", error.what());
  }
}

// The hub may speak from the messaging service's own threads.
const Delegate<std::string> kTokenFromHub =
    Delegate<std::string>::Unowned([](const std::string& token) { PostToMainThread([token] { SetToken(token); }); });
void OnHubMessage(const PushMessage& message) {
  // Captures the message by copy, since the reference may be gone when the main thread gets to it.
  PostToMainThread([message] { Dispatch(message); });
}

// Named objects, so that Boot can remove exactly the delegates it adds.
const Delegate<PushMessage> kMessageFromHub{&OnHubMessage};
const Delegate<bool> kUserFilled{&OnUserFilled};
const Delegate<bool> kFocusChanged{&OnFocusChanged};

}  // namespace

std::optional<std::string> Token() { return state->token; }

// The opt-out flag wins over the stored switches and reads as every group in use being muted.
std::string Muted() {
  if (Prefs::GetInt(OptedOutKey()) == 1) return Protocol::MutedText(*Protocol::Groups());
  return Protocol::StoredMuted(Prefs::GetString(MutedKey()), StoredText(MutedKnownKey()));
}

bool OptedOut() { return Protocol::AllMuted(Muted()); }
bool Enabled() { return Prefs::GetInt(EnabledKey()) == 1; }

bool Available() {
  LoadFeatureOff();
  return !state->featureOff;
}

bool NotificationsAllowed() { return state->allowedByPhone; }
std::optional<PushMessage> LaunchMessage() { return state->launchTap.Message; }
Event<PushMessage>& OnMessageReceived() { return state->onMessageReceived; }

// The handler joins the list before it is called. The launching push may be replayed to several
// handlers, as the tap decides, while the waiting one goes to the first handler added and is
// cleared before the call, so a handler that adds another does not pass it on twice.
void OpenedHandlers::Add(Delegate<PushMessage> handler) const {
  state->opened.push_back(handler);
  if (!handler) return;
  if (auto launching = state->launchTap.Replay(handler, Seconds())) handler(*launching);
  if (auto waiting = std::exchange(state->pendingOpened, std::nullopt)) handler(*waiting);
}

void OpenedHandlers::Remove(const Delegate<PushMessage>& handler) const {
  const auto found = std::ranges::find(state->opened, handler);
  if (found != state->opened.end()) state->opened.erase(found);
}

void UseGroup(PushGroup group) {
  // False means there is nothing new to do, so calling this again for a group starts no run.
  if (!Protocol::UseGroup(group)) return;
  // The new group's channel is made by the next pass.
  state->channelsLanguage.reset();
  Schedule();
}

void StopGroup(PushGroup group) {
  if (Protocol::ForgetGroup(group)) Schedule();
}

bool IsEnabled(PushGroup group) {
  const std::vector<PushGroup> muted = Protocol::ParseMuted(Muted());
  return std::ranges::find(muted, group) == muted.end();
}

// Erasing first keeps a group from being listed twice: disabling one that is already muted gives
// it a single entry, and enabling just leaves it out.
void SetEnabled(PushGroup group, bool enabled) {
  std::vector<PushGroup> muted = Protocol::ParseMuted(Muted());
  std::erase(muted, group);
  if (!enabled) muted.push_back(group);
  SaveMuted(Protocol::MutedText(muted), std::nullopt);
}

// state->token is left as it is; the unregistering follows from the muted text through the next
// pass. Unlike SetEnabled, this and Resume pass an explicit second value.
void ClearToken() { SaveMuted(Protocol::MutedText(*Protocol::Groups()), true); }
void Resume() { SaveMuted("", false); }

void SetLanguage(const std::string& language) {
  const std::string trimmed = Text::Trim(language);
  // HasKey matters for the empty language: setting it for the first time is stored and scheduled,
  // though GetString may already read as empty. With "de" stored, " de " changes nothing.
  if (Prefs::HasKey(LanguageKey()) && Prefs::GetString(LanguageKey()) == trimmed) return;
  Prefs::SetString(LanguageKey(), trimmed);
  Schedule();
}

void SetToken(const std::string& token) {
  // A blank token is ignored and does not erase the one already held.
  if (Text::IsBlank(token)) return;
  state->token = Text::Trim(token);
  Schedule();
}

void StartFirebaseBridge() { Logic::PushHub::RequestFirebaseStart(); }

void EnsureChannels(const std::string& language) {
  const std::string channelLanguage = Protocol::ChannelLanguage(language);
  if (state->channelsLanguage == channelLanguage) return;
  // Remembered before the phone is checked, so a device without channels does not come back here
  // on each pass. A failure below clears it again, and the next pass retries.
  state->channelsLanguage = channelLanguage;
  auto* phone = FindService<Platform::IPhoneNotifications>();
  // Channels came with API 26.
  if (!phone || Platform::Device().androidApiLevel <= 25) return;
  try {
    for (const PushGroup group : *Protocol::Groups()) {
      const Logic::PushChannel channel = Protocol::Channel(group, channelLanguage);
      phone->CreateChannel({channel.Id, channel.Name, channel.Description, channel.Importance});
    }
  } catch (const std::exception& error) {
    state->channelsLanguage.reset();
    MyDebug::LogWarning("Pelm-Push: could not create the notification channels: {}", error.what());
  }
}

void ReadAllowedByPhone() {
  auto* phone = FindService<Platform::IPhoneNotifications>();
  // Without the service the last known value stands.
  if (!phone) return;
  // Phones before API 24 cannot tell, and notify unless the player removes the app.
  if (Platform::Device().androidApiLevel <= 23) {
    state->allowedByPhone = true;
    return;
  }
  try {
    state->allowedByPhone = phone->AreNotificationsEnabled();
  } catch (const std::exception& error) {
    // A permission that cannot be read counts as allowed.
    state->allowedByPhone = true;
    MyDebug::LogWarning("Pelm-Push: could not read the notification permission: {}", error.what());
  }
}

void OpenNotificationSettings() {
  try {
    if (auto* phone = FindService<Platform::IPhoneNotifications>()) phone->OpenAppNotificationSettings();
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Pelm-Push: could not open the notification settings: {}", error.what());
  }
}

void ClearDelivered() {
  try {
    if (auto* phone = FindService<Platform::IPhoneNotifications>()) phone->CancelAll();
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Pelm-Push: could not clear notifications: {}", error.what());
  }
}

void ResetState() {
  *state = State{.clockStart = Time::RealtimeSinceStartup()};
  Protocol::ResetGroups();
  Logic::PushHub::Reset();
}

void Boot() {
  if (std::exchange(state->started, true)) return;
  Logic::PushHub::AddTokenReceived(kTokenFromHub);
  Logic::PushHub::AddMessageReceived(kMessageFromHub);
  // State, and started with it, can be reset while these events still hold the handlers; removing
  // first keeps each subscribed once.
  Core::UserApiHandler::OnUserFilled->Remove(kUserFilled);
  Core::UserApiHandler::OnUserFilled->Add(kUserFilled);
  Lifecycle::FocusChanged().Remove(kFocusChanged);
  Lifecycle::FocusChanged().Add(kFocusChanged);
}

// Ids left over from an earlier launch start a full run, which also brings the registration up to
// date.
void ReportLastLaunchesTaps() {
  try {
    if (LoadOpened().HasPending()) Schedule();
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Pelm-Push: {}", error.what());
  }
}

bool IsRunning() { return state->inFlight; }

}  // namespace Brackenhold::Pelm::Push::Push
