// What a player tells the makers: free feedback from the feedback panel and star ratings from the rate-us prompt.
// It refuses exact repeats and sends while the backend asked to wait, keeps a rating on the device until the backend
// took it, and tells its caller what to show.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/feedback/feedback_protocol.h"
#include "app/feedback/feedback_rules.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/task.h"

namespace Brackenhold::App {

struct FeedbackOutcome {
  /// The backend has the submission, or had it already.
  bool Succeeded = false;
  /// The same submission may be sent again later.
  bool Retryable = false;
  /// The panel that sent it should stay open.
  bool KeepOpen = false;
  std::string MessageTerm;

  /// Taken: the player is thanked and the panel closes.
  static FeedbackOutcome Thanks();
  /// Not taken now, but the same may be sent again: the panel stays open and says why.
  static FeedbackOutcome TryAgain(std::string_view term);
  /// The backend asked to wait: the same may be sent later, and only a daily limit closes the panel.
  static FeedbackOutcome Waiting(FeedbackStatus status);
  /// Sending is off: the panel closes, and nothing is kept to send again.
  static FeedbackOutcome Unavailable();
  /// Refused for good: the panel closes, or stays open to say why.
  static FeedbackOutcome Refused(std::string_view term, bool keepOpen);

  bool operator==(const FeedbackOutcome&) const = default;
};

class IFeedbackApi {
 public:
  virtual ~IFeedbackApi() = default;
  virtual bool Ready() = 0;
  /// The backend account of the signed-in player.
  virtual std::optional<std::string> SelfUuid() = 0;
  virtual Task<FeedbackSendResult> Send(FeedbackSubmission submission) = 0;
};

class PelmFeedbackApi final : public IFeedbackApi {
 public:
  bool Ready() override;
  std::optional<std::string> SelfUuid() override;
  Task<FeedbackSendResult> Send(FeedbackSubmission submission) override;
};

class IFeedbackStore {
 public:
  virtual ~IFeedbackStore() = default;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  virtual void Set(const std::string& key, const std::string& value) = 0;
  virtual void Delete(const std::string& key) = 0;
};

/// The preference store; a write is flushed to disk at once.
class PrefsFeedbackStore final : public IFeedbackStore {
 public:
  std::optional<std::string> Get(const std::string& key) override;
  void Set(const std::string& key, const std::string& value) override;
  void Delete(const std::string& key) override;
};

namespace FeedbackMessages {

inline constexpr std::string_view Thanks = "Feedback/Msg/Thanks";
inline constexpr std::string_view TryTomorrow = "Feedback/Msg/TryTomorrow";
inline constexpr std::string_view Throttled = "Feedback/Msg/Throttled";
inline constexpr std::string_view Unavailable = "Feedback/Msg/Unavailable";
inline constexpr std::string_view CheckInternet = "General/Message/CheckInternet";
inline constexpr std::string_view Failed = "Msg/SomeThingWentWrong";

std::string_view For(FeedbackStatus status);

}  // namespace FeedbackMessages

/// A submission with the account it was made for, which a send to another account refuses.
struct OwnedSubmission {
  FeedbackSubmission submission;
  /// Taken from the signed-in player on first use when none was recorded.
  std::optional<std::string> owner;
};

/// The waits the backend asks for, one per key: "<ticks>|<status>" in the store. Shared with word suggestions.
struct FeedbackWait {
  static constexpr TimeSpan LongestWait = TimeSpan::FromHours(24);
  static constexpr TimeSpan DefaultWait = TimeSpan::FromMinutes(1);

  static void Until(IFeedbackStore& store, const std::string& key, FeedbackStatus status,
                    std::optional<int> retryAfterSeconds, DateTime now);
  static std::optional<FeedbackStatus> For(IFeedbackStore& store, const std::string& key, DateTime now);
};

class FeedbackService {
 public:
  static constexpr std::string_view PendingRatingKey = "Feedback.PendingRating";
  static constexpr std::string_view BlockedUntilKeyPrefix = "Feedback.BlockedUntil.";
  static constexpr std::string_view LastSentKeyPrefix = "Feedback.LastSent.";
  static constexpr TimeSpan DuplicateWindow = TimeSpan::FromHours(24);
  static constexpr TimeSpan PendingLifetime = TimeSpan::FromDays(7);

  using Fields = std::map<std::string, std::string>;
  using Tracker = std::function<void(const Fields&, const std::vector<std::string>&)>;

  /// The replaceable collaborators; tests set their own. They go back to the defaults with each run.
  struct Seams {
    std::shared_ptr<IFeedbackApi> Api = std::make_shared<PelmFeedbackApi>();
    std::shared_ptr<IFeedbackStore> Store = std::make_shared<PrefsFeedbackStore>();
    std::function<DateTime()> UtcNow = [] { return DateTime::UtcNow(); };
    /// True without a feedback configuration.
    std::function<bool()> RemoteEnabled;
    /// Null sends nothing.
    Tracker TrackEvent = &FeedbackService::DesignEvent;
  };
  static Seams& Use();
  /// Puts the defaults back and forgets what the run learnt.
  static void Reset();

  static bool Enabled();
  /// Raised once a run at most, when the service turns itself off.
  static Event<>& AvailabilityChanged();

  static OwnedSubmission Create(FeedbackSource source, std::string_view message, std::optional<int> rating,
                                const std::optional<std::map<std::string, Json>>& context);
  static Task<FeedbackOutcome> Send(std::shared_ptr<OwnedSubmission> submission, FeedbackSource source);
  /// Keeps the rating on the device until it is delivered; callers of the same rating share one send.
  static Task<FeedbackOutcome> SendRating(std::shared_ptr<OwnedSubmission> submission, FeedbackSource source);
  static void SendRatingInBackground(int rating, const std::map<std::string, Json>& context);
  static Task<> ResendPending();
  static bool HasPendingRating();

  static std::string AccountKey(std::string_view key, std::string_view account);
  static FeedbackOutcome FromException(Pelm::Core::PelmExceptionErrorCode code);
  /// The same, where a refused request turns off another service.
  static FeedbackOutcome FromException(Pelm::Core::PelmExceptionErrorCode code, void (*turnOff)());

  /// Resends the kept rating each time the backend becomes ready.
  static void ListenForReadiness();

  /// What both services share.
  static void MarkUnavailable(bool& unavailable, Event<>& changed);
  static std::string UtcTicksText(DateTime time);
  /// Gives the event to `track` when there is one. A failure is logged as "[area] Analytics failed: ..." and the
  /// caller goes on.
  static void TrackSafely(const Tracker& track, const Fields& fields, const std::vector<std::string>& steps,
                          std::string_view area);
  /// The analytics design event, the default tracker.
  static void DesignEvent(const Fields& fields, const std::vector<std::string>& steps);
};

}  // namespace Brackenhold::App
