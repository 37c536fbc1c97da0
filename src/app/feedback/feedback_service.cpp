/*
 * Sends feedback and star ratings to the backend and turns each answer, exception or local refusal
 * into a FeedbackOutcome. Every request goes through FeedbackService::Send, which checks the
 * switch, the owner, the stored wait, the repeat mark and readiness before it touches the network.
 * Ratings take a longer path: SendRating stores a record, SendPending shares one running send per
 * rating, and CompleteRating drops the record once the outcome is final. ResendPending feeds a
 * record left from earlier into that same path when the services become ready. Waits, repeat marks
 * and kept ratings live in the store under account-scoped keys, while the in-flight map and the
 * off switch last only for the run.
 */
#include "app/feedback/feedback_service.h"

#include <set>

#include "app/feedback/feedback.h"
#include "backend/core/errors/failures.h"
#include "backend/core/pelm_services.h"
#include "backend/data/config/feedback_config.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/net/url.h"
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::App {
namespace {

using Pelm::Core::PelmExceptionErrorCode;

// Nothing here is written to the store. Once unavailable is set it stays set until Reset assigns a
// fresh State, and resending holds the accounts whose ResendPending is still running.
struct State {
  FeedbackService::Seams seams;
  bool unavailable = false;
  Event<> availabilityChanged;
  std::set<std::string> resending;
  /// Rating sends in flight, by account-scoped client id.
  std::map<std::string, TaskSource<FeedbackOutcome>> inFlight;
};

PerRun<State> state;

// An empty string stands for "no player known", so callers test for it before they build keys or
// send.
std::string SelfUuid() { return state->seams.Api->SelfUuid().value_or(""); }

// Create records the owner already, so this fills in only a submission that was built without one.
// From then on the owner is fixed, and a later change of account makes the send refuse it.
std::string OwnerOf(OwnedSubmission& owned) {
  if (!owned.owner) owned.owner = SelfUuid();
  return *owned.owner;
}

// Waits are kept per channel, so a throttled rating does not hold back free feedback. Channel
// "feedback" and account "u1" give "Feedback.BlockedUntil.feedback.Account.u1".
std::string BlockedKey(std::string_view channel, std::string_view account) {
  return FeedbackService::AccountKey(std::string(FeedbackService::BlockedUntilKeyPrefix) + std::string(channel),
                                     account);
}

std::string LastSentKey(std::string_view channel, std::string_view account) {
  return FeedbackService::AccountKey(std::string(FeedbackService::LastSentKeyPrefix) + std::string(channel), account);
}

std::string PendingKey(std::string_view account) {
  return FeedbackService::AccountKey(FeedbackService::PendingRatingKey, account);
}

// A missing message counts as an empty one, so a rating read back from the store gives the same
// fingerprint as when it was first sent.
std::string FingerprintOf(const FeedbackSubmission& submission) {
  return FeedbackRules::Fingerprint(submission.Channel, submission.Rating, submission.Message.value_or(""));
}

// Compares with the last accepted submission of the channel only. After A and then B were
// accepted, A no longer counts as a repeat, because B's mark has replaced it.
bool SentRecently(const std::string& channel, const std::string& fingerprint, DateTime now,
                  const std::string& account) {
  const std::string value = state->seams.Store->Get(LastSentKey(channel, account)).value_or("");
  const std::size_t bar = value.rfind('|');
  if (bar == std::string::npos || bar < 1 || value.substr(0, bar) != fingerprint) return false;
  const std::optional<int64_t> ticks = Text::ParseInt64(value.substr(bar + 1));
  if (!ticks) return false;
  // A negative age means the clock was set back since the mark was written, and the submission
  // then goes out as new. The window's end is open: at exactly 24 hours it is no longer a repeat.
  const int64_t age = now.Ticks() - *ticks;
  return age >= 0 && age < FeedbackService::DuplicateWindow.Ticks();
}

// Analytics gets the message's length in UTF-16 units, not its text. The rating field is present
// only when the submission has a rating.
void Track(std::string_view action, FeedbackSource source, const FeedbackSubmission& submission,
           std::string_view status) {
  FeedbackService::Fields fields{{"source", FeedbackRules::TargetOf(source)},
                                 {"channel", submission.Channel},
                                 {"status", std::string(status)},
                                 {"length", std::to_string(Text::Utf16Length(submission.Message.value_or("")))}};
  if (submission.Rating) fields["rating"] = std::to_string(*submission.Rating);
  FeedbackService::TrackSafely(state->seams.TrackEvent, fields, {"UserInteraction", std::string(action)}, "Feedback");
}

void TurnOff() { FeedbackService::MarkUnavailable(state->unavailable, state->availabilityChanged); }

// Called for plain feedback too, where no record has its client id and nothing is deleted.
void ClearPendingRating(const std::string& clientId, const std::string& account) {
  const std::string key = PendingKey(account);
  const std::optional<std::string> value = state->seams.Store->Get(key);
  if (!value) return;
  const std::optional<Json> record = Json::TryParse(*value);
  if (!record || !record->IsObject()) return;
  // An account has one slot, and a newer rating may have replaced this one while its send was
  // running. Comparing the client id keeps the older send from deleting the newer rating.
  if ((*record)["accountId"].AsString() == account && (*record)["clientId"].AsString() == clientId) {
    state->seams.Store->Delete(key);
  }
}

// Overwrites whatever rating the account had kept, so at most the latest one is sent again. Data
// stays a default Json when there is none, and LoadPendingRating restores only an object.
void StorePendingRating(const FeedbackSubmission& submission, const std::string& account) {
  Json data;
  if (submission.Data) {
    data = Json::Object();
    for (const auto& [name, value] : *submission.Data) data.Set(name, value);
  }
  const Json record = Json::Object({{"accountId", account},
                                    {"channel", submission.Channel},
                                    {"clientId", submission.ClientId},
                                    {"rating", submission.Rating},
                                    {"message", submission.Message},
                                    {"data", data},
                                    {"createdTicks", state->seams.UtcNow().Ticks()}});
  state->seams.Store->Set(PendingKey(account), record.Dump());
}

// Returns null when there is nothing to send. An unreadable or unusable record is deleted on the
// way, so it is not tried again at each start of the services.
std::shared_ptr<OwnedSubmission> LoadPendingRating(const std::string& account) {
  const std::string key = PendingKey(account);
  const std::optional<std::string> value = state->seams.Store->Get(key);
  if (!value) return nullptr;
  const std::optional<Json> record = Json::TryParse(*value);
  if (!record || !record->IsObject()) {
    MyDebug::LogWarning("[Feedback] Dropping an unreadable kept rating: {}", "not a JSON object");
    state->seams.Store->Delete(key);
    return nullptr;
  }
  const Json& json = *record;
  if (json["accountId"].AsString() != account) return nullptr;
  const std::optional<int> rating = json["rating"].AsInt();
  // A missing time reads as -1, which makes the age now + 1 and, with a real clock, far beyond the
  // seven days. A time in the future gives a negative age, and both make the record unusable.
  const int64_t age = state->seams.UtcNow().Ticks() - json["createdTicks"].AsInt64().value_or(-1);
  const std::string clientId = json["clientId"].AsString().value_or("");
  const bool usable = json["channel"].AsString() == FeedbackRules::RatingChannel && rating &&
                      *rating >= FeedbackRules::MinRating && *rating <= FeedbackRules::MaxRating && age >= 0 &&
                      age <= FeedbackService::PendingLifetime.Ticks() && !clientId.empty();
  if (!usable) {
    state->seams.Store->Delete(key);
    return nullptr;
  }
  // The stored client id is reused, not replaced by a new one. It is what the in-flight key and
  // ClearPendingRating compare, so the resend is still recognised as the same rating.
  auto owned = std::make_shared<OwnedSubmission>(OwnedSubmission{
      .submission = FeedbackSubmission(std::string(FeedbackRules::RatingChannel), clientId), .owner = account});
  owned->submission.Rating = rating;
  owned->submission.Message = json["message"].AsString();
  if (json["data"].IsObject()) {
    std::map<std::string, Json> data;
    for (const auto& [name, member] : json["data"].Members()) data[name] = member;
    owned->submission.Data = std::move(data);
  }
  return owned;
}

// Here now is the time Send took before its request, so the repeat window and the backend's wait
// both count from the start of the send, not from the answer.
FeedbackOutcome ReadAnswer(const FeedbackSendResult& result, const FeedbackSubmission& submission,
                           FeedbackSource source, const std::string& account, DateTime now) {
  using enum FeedbackStatus;
  const FeedbackStatus status = result.Status();
  const std::string name(EnumName(status));
  switch (status) {
    case FeedbackSent:
    case AlreadyReceived:
      state->seams.Store->Set(LastSentKey(submission.Channel, account),
                              FingerprintOf(submission) + "|" + FeedbackService::UtcTicksText(now));
      ClearPendingRating(submission.ClientId, account);
      Track("feedbackSent", source, submission, name);
      return FeedbackOutcome::Thanks();
    case ChannelNotFound:
    case ChannelDisabled:
      TurnOff();
      Track("feedbackFailed", source, submission, name);
      return FeedbackOutcome::Unavailable();
    case DailyLimitReached:
    case Throttled:
      // Stored before the outcome is returned, so the next Send on this channel is answered from
      // the store without a request.
      FeedbackWait::Until(*state->seams.Store, BlockedKey(submission.Channel, account), status,
                          result.RetryAfterSeconds, now);
      Track("feedbackFailed", source, submission, name);
      return FeedbackOutcome::Waiting(status);
    default:
      // The outcome is not retryable, so CompleteRating drops a kept rating that ends here.
      Track("feedbackFailed", source, submission, name);
      return FeedbackOutcome::Refused(FeedbackMessages::For(status), true);
  }
}

/// Sends a kept rating once at a time: later callers of the same rating wait for the running send.
Task<FeedbackOutcome> CompleteRating(std::shared_ptr<OwnedSubmission> owned, FeedbackSource source, std::string account,
                                     std::string key, TaskSource<FeedbackOutcome> completion) {
  const Task<FeedbackOutcome> send = FeedbackService::Send(owned, source);
  // FailureOf hands the exception over as a value, so the map entry can be removed and the waiting
  // callers told before it is thrown on.
  const std::exception_ptr failure = co_await Pelm::Core::FailureOf(send);
  if (!failure) {
    const FeedbackOutcome outcome = send.Result();
    // A retryable outcome, such as a daily limit or no connection, leaves the record for
    // ResendPending. If the send throws, the record stays as well.
    if (outcome.Succeeded || !outcome.Retryable) ClearPendingRating(owned->submission.ClientId, account);
    // After Reset the map may hold another send under this key, so the entry is removed only when
    // it is this one. It goes before the result is set, so a caller that continues at once and
    // sends again does not find a finished task.
    if (const auto found = state->inFlight.find(key);
        found != state->inFlight.end() && found->second.GetTask() == completion.GetTask()) {
      state->inFlight.erase(found);
    }
    completion.SetResult(outcome);
    co_return outcome;
  }
  if (const auto found = state->inFlight.find(key);
      found != state->inFlight.end() && found->second.GetTask() == completion.GetTask()) {
    state->inFlight.erase(found);
  }
  completion.SetError(failure);
  std::rethrow_exception(failure);
}

Task<FeedbackOutcome> SendPending(std::shared_ptr<OwnedSubmission> owned, FeedbackSource source,
                                  const std::string& account) {
  const std::string key = FeedbackService::AccountKey(owned->submission.ClientId, account);
  if (const auto found = state->inFlight.find(key); found != state->inFlight.end()) return found->second.GetTask();
  TaskSource<FeedbackOutcome> completion;
  // The entry must be in place before CompleteRating starts. Send can finish without waiting, for
  // example when the backend is not ready, and the removal would then run before the entry existed
  // and leave a finished task in the map.
  state->inFlight.emplace(key, completion);
  CompleteRating(std::move(owned), source, account, key, completion).Forget();
  return completion.GetTask();
}

void OnServicesReady() { FeedbackService::ResendPending().Forget(); }

}  // namespace

FeedbackOutcome FeedbackOutcome::Thanks() {
  return {.Succeeded = true, .MessageTerm = std::string(FeedbackMessages::Thanks)};
}

FeedbackOutcome FeedbackOutcome::TryAgain(std::string_view term) {
  return {.Retryable = true, .KeepOpen = true, .MessageTerm = std::string(term)};
}

FeedbackOutcome FeedbackOutcome::Waiting(FeedbackStatus status) {
  return {.Retryable = true,
          .KeepOpen = status != FeedbackStatus::DailyLimitReached,
          .MessageTerm = std::string(FeedbackMessages::For(status))};
}

FeedbackOutcome FeedbackOutcome::Unavailable() { return {.MessageTerm = std::string(FeedbackMessages::Unavailable)}; }

FeedbackOutcome FeedbackOutcome::Refused(std::string_view term, bool keepOpen) {
  return {.KeepOpen = keepOpen, .MessageTerm = std::string(term)};
}

bool PelmFeedbackApi::Ready() { return Feedback::Ready(); }

std::optional<std::string> PelmFeedbackApi::SelfUuid() {
  const std::string& uuid = Pelm::Core::PelmServices::UserInfo().uuid;
  if (uuid.empty()) return std::nullopt;
  return uuid;
}

Task<FeedbackSendResult> PelmFeedbackApi::Send(FeedbackSubmission submission) {
  return Feedback::Send(std::move(submission));
}

std::optional<std::string> PrefsFeedbackStore::Get(const std::string& key) {
  // Tells a missing key from a stored empty string.
  if (!Prefs::HasKey(key)) return std::nullopt;
  return Prefs::GetString(key);
}

void PrefsFeedbackStore::Set(const std::string& key, const std::string& value) {
  Prefs::SetString(key, value);
  Prefs::Flush();
}

void PrefsFeedbackStore::Delete(const std::string& key) { Prefs::DeleteKey(key); }

std::string_view FeedbackMessages::For(FeedbackStatus status) {
  switch (status) {
    case FeedbackStatus::FeedbackSent:
    case FeedbackStatus::AlreadyReceived: return Thanks;
    case FeedbackStatus::ChannelNotFound:
    case FeedbackStatus::ChannelDisabled: return Unavailable;
    case FeedbackStatus::DailyLimitReached: return TryTomorrow;
    case FeedbackStatus::Throttled: return Throttled;
    default: return Failed;
  }
}

// Without a time from the backend the wait is one minute, and two days (172800 seconds) are cut to
// 24 hours. The cut has to match the limit in For, which would otherwise discard a longer wait as
// implausible.
void FeedbackWait::Until(IFeedbackStore& store, const std::string& key, FeedbackStatus status,
                         std::optional<int> retryAfterSeconds, DateTime now) {
  TimeSpan wait = retryAfterSeconds ? TimeSpan::FromSeconds(*retryAfterSeconds) : DefaultWait;
  if (wait.Ticks() > LongestWait.Ticks()) wait = LongestWait;
  store.Set(key, FeedbackService::UtcTicksText(DateTime::FromTicks(now.Ticks() + wait.Ticks(), TimeKind::Utc)) + "|" +
                     std::to_string(static_cast<int>(status)));
}

// Returns the status that caused the wait, so the player sees the same reason again. A value that
// cannot be parsed counts as no wait.
std::optional<FeedbackStatus> FeedbackWait::For(IFeedbackStore& store, const std::string& key, DateTime now) {
  const std::string value = store.Get(key).value_or("");
  const std::size_t bar = value.find('|');
  if (bar == std::string::npos || bar < 1) return std::nullopt;
  const std::optional<int64_t> end = Text::ParseInt64(value.substr(0, bar));
  const std::optional<int> status = Text::ParseInt(value.substr(bar + 1));
  if (!end || !status) return std::nullopt;
  // An end more than 24 hours ahead cannot come from Until with the present clock, so the clock
  // was set back or the value is damaged. Such a wait is deleted like one that has run out, and
  // cannot block the player for long.
  if (now.Ticks() < *end && *end - now.Ticks() <= LongestWait.Ticks()) return static_cast<FeedbackStatus>(*status);
  store.Delete(key);
  return std::nullopt;
}

FeedbackService::Seams& FeedbackService::Use() { return state->seams; }

void FeedbackService::Reset() { *state = State(); }

bool FeedbackService::Enabled() {
  // Comes first, so a remote switch that is still on cannot bring the service back after the
  // backend refused it.
  if (state->unavailable) return false;
  if (state->seams.RemoteEnabled) return state->seams.RemoteEnabled();
  return Pelm::Config::FeedbackConfigPrefs::CurrentInstance().isEnabled;
}

Event<>& FeedbackService::AvailabilityChanged() { return state->availabilityChanged; }

void FeedbackService::MarkUnavailable(bool& unavailable, Event<>& changed) {
  if (unavailable) return;
  // Set before the event is raised, so handlers already see the service as off and a nested call
  // does not raise it again.
  unavailable = true;
  changed.Raise();
}

void FeedbackService::DesignEvent(const Fields& fields, const std::vector<std::string>& steps) {
  CustomFields custom;
  for (const auto& [name, value] : fields) custom.Set(name, value);
  AnalyticsManager::DesignEvent(std::move(custom), steps);
}

void FeedbackService::TrackSafely(const Tracker& track, const Fields& fields, const std::vector<std::string>& steps,
                                  std::string_view area) {
  if (!track) return;
  // Tracking runs after the backend has answered. An exception let through here would turn an
  // accepted submission into a failed send.
  try {
    track(fields, steps);
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[{}] Analytics failed: {}", area, error.what());
  }
}

std::string FeedbackService::UtcTicksText(DateTime time) { return std::to_string(time.Ticks()); }

// Keeps players who share a device apart. SendPending also uses it with a client id to build the
// in-flight key.
std::string FeedbackService::AccountKey(std::string_view key, std::string_view account) {
  return std::string(key) + ".Account." + EscapeUrlData(account);
}

// The presence of a rating picks the channel, and only free feedback gets a target. Text that is
// empty after cleaning is left out altogether. Neither the rating's range nor the minimum length
// is checked here.
OwnedSubmission FeedbackService::Create(FeedbackSource source, std::string_view message, std::optional<int> rating,
                                        const std::optional<std::map<std::string, Json>>& context) {
  const std::string text = FeedbackRules::Normalize(message);
  OwnedSubmission owned{.submission = FeedbackSubmission(
                            std::string(rating ? FeedbackRules::RatingChannel : FeedbackRules::FeedbackChannel)),
                        .owner = SelfUuid()};
  FeedbackSubmission& submission = owned.submission;
  submission.Rating = rating;
  if (!text.empty()) submission.Message = text;
  if (!rating) submission.Target = FeedbackRules::TargetOf(source);
  if (context && !context->empty()) submission.Data = *context;
  return owned;
}

FeedbackOutcome FeedbackService::FromException(PelmExceptionErrorCode code) { return FromException(code, &TurnOff); }

// Forbidden is the one code that turns the service off, and every other code can be tried again.
// The function passed in is called without a null check.
FeedbackOutcome FeedbackService::FromException(PelmExceptionErrorCode code, void (*turnOff)()) {
  using enum PelmExceptionErrorCode;
  switch (code) {
    case TransportError:
    case Timeout:
    case ServiceUnavailable:
    case InvalidToken:
    case NotReady: return FeedbackOutcome::TryAgain(FeedbackMessages::CheckInternet);
    case TooManyRequests: return FeedbackOutcome::TryAgain(FeedbackMessages::Throttled);
    case Forbidden: turnOff(); return FeedbackOutcome::Unavailable();
    default: return FeedbackOutcome::TryAgain(FeedbackMessages::Failed);
  }
}

Task<FeedbackOutcome> FeedbackService::Send(std::shared_ptr<OwnedSubmission> owned, FeedbackSource source) {
  if (!Enabled()) co_return FeedbackOutcome::Unavailable();
  if (!owned) co_return FeedbackOutcome::Refused(FeedbackMessages::Failed, true);
  const std::string account = OwnerOf(*owned);
  // The player may have changed since the submission was made. It is then not sent under the new
  // account, and a kept rating stays with its owner.
  if (account.empty() || account != SelfUuid()) co_return FeedbackOutcome::TryAgain(FeedbackMessages::CheckInternet);

  const FeedbackSubmission& submission = owned->submission;
  const DateTime now = state->seams.UtcNow();
  // Checked before the repeat mark, so during a wait even an exact repeat is told to wait.
  if (const auto wait = FeedbackWait::For(*state->seams.Store, BlockedKey(submission.Channel, account), now)) {
    co_return FeedbackOutcome::Waiting(*wait);
  }
  // The backend has this already, so the player is thanked without a request. The record is
  // cleared too, in case the app closed between writing the mark and deleting the record.
  if (SentRecently(submission.Channel, FingerprintOf(submission), now, account)) {
    ClearPendingRating(submission.ClientId, account);
    co_return FeedbackOutcome::Thanks();
  }
  // The last local check, so waits and repeats are answered even while the backend is not ready.
  if (!state->seams.Api->Ready()) co_return FeedbackOutcome::TryAgain(FeedbackMessages::CheckInternet);

  // Holds the API object across the wait, because the seams can be replaced or reset before the
  // answer arrives.
  const std::shared_ptr<IFeedbackApi> api = state->seams.Api;
  const Task<FeedbackSendResult> send = api->Send(submission);
  const std::exception_ptr failure = co_await Pelm::Core::FailureOf(send);
  if (!failure) co_return ReadAnswer(send.Result(), submission, source, account, now);
  if (const auto* error = Pelm::Core::FailureAs<FeedbackException>(failure)) {
    Track("feedbackFailed", source, submission, EnumName(error->ErrorCode));
    co_return FromException(error->ErrorCode);
  }
  // Any other exception carries no code to judge by. It is treated as a connection problem, which
  // is retryable and so leaves a kept rating in place.
  MyDebug::LogWarning("[Feedback] Send failed: {}", MessageOf(failure));
  Track("feedbackFailed", source, submission, "Exception");
  co_return FeedbackOutcome::TryAgain(FeedbackMessages::CheckInternet);
}

static bool IsRatingSubmission(const OwnedSubmission* owned) {
  if (!owned || owned->submission.Channel != FeedbackRules::RatingChannel || !owned->submission.Rating) return false;
  const int rating = *owned->submission.Rating;
  return rating >= FeedbackRules::MinRating && rating <= FeedbackRules::MaxRating;
}

Task<FeedbackOutcome> FeedbackService::SendRating(std::shared_ptr<OwnedSubmission> owned, FeedbackSource source) {
  if (!Enabled()) co_return FeedbackOutcome::Unavailable();
  if (!IsRatingSubmission(owned.get())) co_return FeedbackOutcome::Refused(FeedbackMessages::Failed, true);
  const std::string account = OwnerOf(*owned);
  if (account.empty() || account != SelfUuid()) co_return FeedbackOutcome::TryAgain(FeedbackMessages::CheckInternet);
  const std::string key = AccountKey(owned->submission.ClientId, account);
  // Joins the running send before anything is stored, so a second tap neither rewrites the record
  // nor starts another request.
  if (const auto found = state->inFlight.find(key); found != state->inFlight.end()) {
    co_return co_await found->second.GetTask();
  }
  // Stored before sending, so a rating survives when the app closes midway or the backend is not
  // ready yet. Each new SendRating restarts the seven days, while ResendPending keeps the first
  // time.
  StorePendingRating(owned->submission, account);
  co_return co_await SendPending(std::move(owned), source, account);
}

// Ignores a rating outside 1 to 5. Nobody sees the outcome, and a send that fails for now is left
// to ResendPending.
void FeedbackService::SendRatingInBackground(int rating, const std::map<std::string, Json>& context) {
  if (rating < FeedbackRules::MinRating || rating > FeedbackRules::MaxRating || !Enabled()) return;
  auto owned = std::make_shared<OwnedSubmission>(Create(FeedbackSource::RateUs, "", rating, context));
  SendRating(std::move(owned), FeedbackSource::RateUs).Forget();
}

Task<> FeedbackService::ResendPending() {
  const std::string account = SelfUuid();
  // A second call for the same account returns at once while the first is still running.
  if (account.empty() || !state->resending.insert(account).second) co_return;
  if (std::shared_ptr<OwnedSubmission> pending = LoadPendingRating(account)) {
    // Waiting through FailureOf keeps an exception from skipping the erase below, which would
    // block this account's resends for the rest of the run. If SendRating is already sending this
    // rating, SendPending returns that task.
    co_await Pelm::Core::FailureOf(SendPending(std::move(pending), FeedbackSource::RateUs, account));
  }
  state->resending.erase(account);
}

// Looks only at whether a record is stored. Its age and content are judged when LoadPendingRating
// reads it.
bool FeedbackService::HasPendingRating() {
  const std::string account = SelfUuid();
  return !account.empty() && !state->seams.Store->Get(PendingKey(account)).value_or("").empty();
}

void FeedbackService::ListenForReadiness() {
  // Removing first keeps a repeated call from adding the handler twice.
  Pelm::Core::PelmServices::OnServicesReady->Remove(&OnServicesReady);
  Pelm::Core::PelmServices::OnServicesReady->Add(&OnServicesReady);
}

}  // namespace Brackenhold::App
