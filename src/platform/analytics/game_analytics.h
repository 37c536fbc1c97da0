// The calls that the game makes of GameAnalytics. Custom fields are a JSON object, or null for none.
#pragma once

#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/json_tree.h"

namespace Brackenhold::Platform {

// `Undefined` stands first and is therefore 0, which is what a value-initialised field holds until
// a caller sets it.
enum class GameAnalyticsFlowType { Undefined, Source, Sink };
LURBIN_ENUM_NAMES(GameAnalyticsFlowType, Undefined, Source, Sink);

enum class GameAnalyticsProgression { Undefined, Start, Complete, Fail };
LURBIN_ENUM_NAMES(GameAnalyticsProgression, Undefined, Start, Complete, Fail);

enum class GameAnalyticsErrors { Undefined, Debug, Info, Warning, Error, Critical };
LURBIN_ENUM_NAMES(GameAnalyticsErrors, Undefined, Debug, Info, Warning, Error, Critical);

// Both purchase calls take this: `SendPurchase` adds custom fields to it, `SendGooglePlayPurchase`
// an optional receipt instead.
struct GameAnalyticsPurchase {
  std::string currency;
  // A whole number of cents, so 4.99 is held as 499 with no rounding.
  int cents = 0;
  std::string itemType;
  std::string itemId;
  std::string cartType;
};

struct GameAnalyticsProgress {
  // The braces give `Undefined`, so a caller that forgets the status doesn't send a `Start` by
  // accident.
  GameAnalyticsProgression status{};
  std::string progression01;
  std::optional<std::string> progression02;
  // None says that there is no score, which differs from a score of 0.
  std::optional<int> score;
  // Progress carries its own custom fields, while purchases, design events and ads take theirs as
  // a separate argument.
  Json fields;
};

enum class GameAnalyticsAdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
LURBIN_ENUM_NAMES(GameAnalyticsAdAction, Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded);

enum class GameAnalyticsAdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
LURBIN_ENUM_NAMES(GameAnalyticsAdType, Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner);

// `Unknown` and `Undefined` are different values, so a failure without a known cause can be told
// from a field that was not set.
enum class GameAnalyticsAdError {
  Undefined,
  Unknown,
  Offline,
  NoFill,
  InternalError,
  InvalidRequest,
  UnableToPrecache
};
LURBIN_ENUM_NAMES(GameAnalyticsAdError, Undefined, Unknown, Offline, NoFill, InternalError, InvalidRequest,
                  UnableToPrecache);

struct GameAnalyticsAd {
  GameAnalyticsAdAction action{};
  GameAnalyticsAdType type{};
  std::string sdkName;
  std::string placement;
  /// None sends the event without an error.
  std::optional<GameAnalyticsAdError> error;
};

class IGameAnalytics {
 public:
  virtual ~IGameAnalytics() = default;

  virtual void Start() = 0;
  virtual void SetCustomId(const std::string& id) = 0;
  virtual void SetSubmissionEnabled(bool isEnabled) = 0;
  /// `dimension` is 1, 2 or 3.
  virtual void SetCustomDimension(int dimension, const std::string& value) = 0;

  virtual void SendError(GameAnalyticsErrors severity, const std::string& message) = 0;
  // `amount` is a float, which holds each whole number exactly only up to 16,777,216.
  virtual void SendResource(GameAnalyticsFlowType flow, const std::string& currency, float amount,
                            const std::string& itemType, const std::string& itemId) = 0;
  virtual void SendPurchase(const GameAnalyticsPurchase& purchase, const Json& fields) = 0;
  virtual void SendGooglePlayPurchase(const GameAnalyticsPurchase& purchase,
                                      const std::optional<std::string>& receipt) = 0;
  // A `value` of none is not the same as 0.
  virtual void SendDesign(const std::string& name, std::optional<float> value, const Json& fields) = 0;
  virtual void SendProgression(const GameAnalyticsProgress& progress) = 0;
  virtual void SendAd(const GameAnalyticsAd& ad, const Json& fields) = 0;
};

}  // namespace Brackenhold::Platform
