/*
 * Turns stored texts, received push data and HTTP answers into typed values and decisions; it
 * sends nothing and reads no clock, so times and earlier state come in as arguments. Its one piece
 * of shared state is the list of groups in use, which the muted-text functions read at each call,
 * so the same text can parse differently after UseGroup or ForgetGroup. Decide rests on
 * ShouldRegister for the question of registering. Bodies are read through ParseObject, which makes
 * malformed JSON an absent value, and each caller then chooses what absence means.
 */
#include "backend/push/logic/push_protocol.h"

#include <algorithm>
#include <array>

#include "engine/core/json.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"

namespace Brackenhold::Pelm::Push::Logic::PushProtocol {
namespace {

using Groups_ = std::shared_ptr<const std::vector<PushGroup>>;

Groups_ Defaults() {
  return std::make_shared<const std::vector<PushGroup>>(std::begin(DefaultGroups), std::end(DefaultGroups));
}

PerRun<Groups_> groupsInUse{&Defaults};

bool InUse(PushGroup group) { return std::ranges::find(*Groups(), group) != Groups()->end(); }

std::string Join(const std::vector<std::string>& names) {
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

/// Pieces at every ",", empty ones kept, nothing trimmed.
std::vector<std::string> Pieces(const std::optional<std::string>& text) {
  std::vector<std::string> pieces;
  const std::string_view whole = text ? std::string_view(*text) : std::string_view();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = whole.find(',', start);
    // After a trailing comma start equals the length, which find and substr both accept, so "a,"
    // gives "a" and then an empty piece. An absent text gives a single empty piece, which matches
    // no group name.
    pieces.emplace_back(whole.substr(start, comma == std::string_view::npos ? whole.npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return pieces;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

std::string OrEmpty(const std::optional<std::string>& text) { return text.value_or(""); }

bool ContentTypeIsJson(const std::optional<std::string>& contentType) {
  // Searches instead of comparing whole, so that "application/json; charset=utf-8" counts too.
  return contentType && Text::ToLower(*contentType).find("application/json") != std::string::npos;
}

std::optional<Json> ParseObject(const std::optional<std::string>& body) {
  auto parsed = Json::TryParse(OrEmpty(body));
  if (!parsed || !parsed->IsObject()) return std::nullopt;
  return parsed;
}

struct KindEntry {
  PushKind kind;
  std::string_view name;
  std::optional<PushGroup> group;
};

// Read in both directions: ParseKind looks up by name, GroupOf by kind. Unknown has no row, so it
// has no group. Keep the size in step with the rows: a larger size would add entries of kind
// Unknown with an empty name.
constexpr std::array<KindEntry, 12> kKinds{{
    {PushKind::FriendRequest, "friend_request", PushGroup::Friends},
    {PushKind::FriendAccepted, "friend_accepted", PushGroup::Friends},
    {PushKind::LeaderboardPrize, "leaderboard_prize", PushGroup::Rewards},
    {PushKind::ReferralReward, "referral_reward", PushGroup::Rewards},
    {PushKind::Test, "test", std::nullopt},
    {PushKind::Reward, "reward", PushGroup::Rewards},
    {PushKind::Nudge, "nudge", PushGroup::Friends},
    {PushKind::TierDrop, "tier_drop", PushGroup::Competition},
    {PushKind::Broadcast, "broadcast", PushGroup::News},
    {PushKind::MatchTurn, "match_turn", PushGroup::Matches},
    {PushKind::MatchNudge, "match_nudge", PushGroup::Matches},
    {PushKind::MatchInvite, "match_invite", PushGroup::Matches},
}};

std::optional<std::string> Value(const std::map<std::string, std::string>& data, const std::string& key) {
  const auto found = data.find(key);
  return found == data.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> NonEmpty(std::optional<std::string> text) {
  return text && !text->empty() ? text : std::nullopt;
}

Json NameArray(const std::vector<PushGroup>& groups) {
  Json names = Json::Array();
  for (const PushGroup group : groups) names.Push(GroupName(group));
  return names;
}

}  // namespace

Groups_ Groups() { return *groupsInUse; }

bool UseGroup(PushGroup group) {
  if (InUse(group)) return false;
  std::vector<PushGroup> next;
  // Walking AllGroups instead of appending keeps the shared order whatever order groups are added
  // in. InUse still sees the old list here, because the new one is stored only after the loop.
  for (const PushGroup each : AllGroups) {
    if (each == group || InUse(each)) next.push_back(each);
  }
  *groupsInUse = std::make_shared<const std::vector<PushGroup>>(std::move(next));
  return true;
}

bool ForgetGroup(PushGroup group) {
  // Default groups are refused, so the list in use can't become empty; AllMuted relies on that.
  if (std::ranges::find(DefaultGroups, group) != std::end(DefaultGroups) || !InUse(group)) return false;
  std::vector<PushGroup> next = *Groups();
  std::erase(next, group);
  *groupsInUse = std::make_shared<const std::vector<PushGroup>>(std::move(next));
  return true;
}

void ResetGroups() { *groupsInUse = Defaults(); }

// The wire name comes from the enumerator's own name, so renaming an enumerator changes the stored
// texts and request bodies. FirstGroupNames spells two of these names by hand and must match them.
std::string GroupName(PushGroup group) { return Text::ToLower(EnumName(group)); }

std::string KnownText() {
  std::vector<std::string> names;
  for (const PushGroup group : *Groups()) names.push_back(GroupName(group));
  return Join(names);
}

std::string MutedText(const std::optional<std::vector<PushGroup>>& muted) {
  std::vector<std::string> names;
  // Walking the groups in use, not the argument, gives list order, drops repeats and leaves out
  // groups not in use.
  for (const PushGroup group : *Groups()) {
    if (muted && std::ranges::find(*muted, group) != muted->end()) names.push_back(GroupName(group));
  }
  return Join(names);
}

std::vector<PushGroup> ParseMuted(const std::optional<std::string>& text) {
  const std::vector<std::string> pieces = Pieces(text);
  std::vector<PushGroup> groups;
  for (const PushGroup group : *Groups()) {
    // Names must match exactly, since Pieces trims nothing: "news, friends" gives only News,
    // because the second piece starts with a space. Unknown names are ignored.
    if (Contains(pieces, GroupName(group))) groups.push_back(group);
  }
  return groups;
}

std::vector<PushGroup> ParseGroups(const std::optional<std::string>& text) { return ParseMuted(text); }

// Comparing sizes is enough because ParseMuted returns each group in use at most once.
bool AllMuted(const std::optional<std::string>& text) { return ParseMuted(text).size() == Groups()->size(); }

std::string StoredMuted(const std::optional<std::string>& stored, const std::optional<std::string>& known) {
  // A record without a known list is taken to know only the first groups. A known text that is
  // present but empty knows none.
  const std::vector<std::string> knownNames = known ? Pieces(known) : FirstGroupNames();
  std::vector<PushGroup> muted = ParseMuted(stored);
  std::vector<PushGroup> knownGroups;
  for (const PushGroup group : *Groups()) {
    if (Contains(knownNames, GroupName(group))) knownGroups.push_back(group);
  }
  // The emptiness test matters: all_of is true for an empty list, so without it a player with no
  // known groups would have everything muted. With no known text and "friends,rewards" stored,
  // both known groups are muted, so with the default groups in use competition and news are added;
  // with only "friends" stored, the text stays "friends".
  const bool mutedEveryKnown = !knownGroups.empty() && std::ranges::all_of(knownGroups, [&](PushGroup group) {
    return std::ranges::find(muted, group) != muted.end();
  });
  if (mutedEveryKnown) {
    for (const PushGroup group : *Groups()) {
      if (!Contains(knownNames, GroupName(group))) muted.push_back(group);
    }
  }
  // A group pushed above may already be in muted, but MutedText writes it once and in list order.
  return MutedText(muted);
}

std::pair<std::string, std::string> SwitchesToStore(const std::optional<std::string>& muted,
                                                    const std::optional<std::string>& stored,
                                                    const std::optional<std::string>& storedKnown,
                                                    std::optional<bool> unusedMuted) {
  const std::vector<PushGroup> mutedInUse = ParseMuted(muted);
  const std::vector<std::string> storedKnownNames = storedKnown ? Pieces(storedKnown) : FirstGroupNames();
  // Taken as raw names, because ParseMuted would drop the groups not in use, whose switches this
  // function has to carry over.
  const std::vector<std::string> storedNames = Pieces(stored);
  std::vector<std::string> mutedNames;
  std::vector<std::string> knownNames;
  for (const PushGroup group : AllGroups) {
    const std::string name = GroupName(group);
    // Stays empty when nothing tells the group's state. A group in use follows the muted text; one
    // not in use follows unusedMuted if given, else its stored switch if it was known. With
    // Matches not in use, "matches" stored as both muted and known stays in both texts.
    std::optional<bool> isMuted;
    if (InUse(group)) {
      isMuted = std::ranges::find(mutedInUse, group) != mutedInUse.end();
    } else if (unusedMuted) {
      isMuted = *unusedMuted;
    } else if (Contains(storedKnownNames, name)) {
      isMuted = Contains(storedNames, name);
    }
    // An undecided group is left out of the known text as well, so StoredMuted can later treat it
    // as new.
    if (!isMuted) continue;
    knownNames.push_back(name);
    if (*isMuted) mutedNames.push_back(name);
  }
  return {Join(mutedNames), Join(knownNames)};
}

std::string ChannelLanguage(const std::optional<std::string>& language) {
  const std::string text = Text::ToLower(Text::Trim(OrEmpty(language)));
  // The separator is part of the test, so "fa-IR" and "fa_IR" are Persian while "fab" is not.
  // Anything else, an absent language included, becomes "en".
  const bool persian = text == "fa" || text.starts_with("fa-") || text.starts_with("fa_") || text == "persian" ||
                       text == "farsi" || text == "فارسی";
  return persian ? "fa" : "en";
}

PushChannel Channel(PushGroup group, const std::optional<std::string>& language) {
  const bool fa = ChannelLanguage(language) == "fa";
  // Android tells channels apart by id, so the ids don't vary with the language; only the name and
  // description do. A changed id would make a separate channel.
  switch (group) {
    case PushGroup::Friends:
      return {"pelm_friends", fa ? "دوستان" : "Friends",
              fa ? "درخواست، پذیرش و تلنگر دوستان" : "Friend requests, accepts and nudges", ImportanceDefault};
    case PushGroup::Competition:
      return {"pelm_competition", fa ? "رقابت" : "Competition",
              fa ? "افت از رتبه‌های جایزه‌دار" : "Dropping out of prize spots", ImportanceHigh};
    case PushGroup::News:
      return {"pelm_news", fa ? "اخبار" : "News", fa ? "خبرهای بازی" : "Game news", ImportanceDefault};
    case PushGroup::Matches:
      return {"pelm_matches", fa ? "مسابقه‌ها" : "Matches",
              fa ? "نوبت شما، تلنگر و دعوت به مسابقه" : "Your turn, nudges and match invites", ImportanceHigh};
    case PushGroup::Rewards:
    // A value outside the enum falls back to the rewards channel, so the caller gets a usable
    // channel for every input.
    default:
      return {"pelm_rewards", fa ? "جوایز" : "Rewards",
              fa ? "جایزه‌ها و پاداش‌ها" : "Prizes and rewards", ImportanceHigh};
  }
}

PushKind ParseKind(const std::optional<std::string>& text) {
  if (!text) return PushKind::Unknown;
  // The match is case-sensitive and untrimmed, so "Reward" gives Unknown.
  const auto* found = std::ranges::find(kKinds, *text, &KindEntry::name);
  return found == kKinds.end() ? PushKind::Unknown : found->kind;
}

// The result is empty both for a kind without a row and for Test, whose row has no group, so it
// can't tell the two apart.
std::optional<PushGroup> GroupOf(PushKind kind) {
  const auto* found = std::ranges::find(kKinds, kind, &KindEntry::kind);
  return found == kKinds.end() ? std::nullopt : found->group;
}

std::optional<std::string> ParseMessageId(const std::map<std::string, std::string>& data) {
  // An absent marker compares unequal to "1" and is rejected with the wrong ones. The id is
  // trimmed below, so " 42 " and "42" are the same message to the opened queue.
  if (Value(data, "pelm") != "1") return std::nullopt;
  const auto id = Value(data, "message_id");
  if (!id || Text::IsBlank(*id)) return std::nullopt;
  return Text::Trim(*id);
}

PushMessage FromData(const std::map<std::string, std::string>* data, std::optional<std::string> title,
                     std::optional<std::string> body, bool opened) {
  PushMessage message{.Title = std::move(title), .Body = std::move(body), .Opened = opened};
  if (data) message.Data = *data;
  // A reference to the message's own map, so with null data each lookup below finds nothing and
  // the push is simply not marked as the backend's.
  const auto& copy = message.Data;
  message.IsPelm = Value(copy, "pelm") == "1";
  message.KindName = Value(copy, "kind");
  // IsPelm must be set before this line, and Kind before Group is worked out from it. KindName
  // keeps the raw text even when Kind ends up Unknown.
  message.Kind = message.IsPelm ? ParseKind(message.KindName) : PushKind::Unknown;
  message.GroupKey = Value(copy, "group_key");
  message.Ref = Value(copy, "ref");
  message.Link = NonEmpty(Value(copy, "link"));
  message.Source = NonEmpty(Value(copy, "source"));
  message.Group = GroupOf(message.Kind);
  message.MessageId = ParseMessageId(copy);
  return message;
}

std::string RegisterJson(const std::string& token, const std::optional<std::string>& platform,
                         const std::optional<std::string>& language, const std::optional<std::string>& muted,
                         const std::optional<std::string>& groups) {
  Json body = Json::Object({{"token", token}});
  if (platform && !platform->empty()) body.Set("platform", *platform);
  if (language && !language->empty()) body.Set("language", *language);
  // Absent and empty differ here: an absent text leaves the key out, while an empty one sends an
  // empty array, meaning that no group is muted. Names pass through ParseMuted, so only groups in
  // use are sent.
  if (muted) body.Set("muted", NameArray(ParseMuted(muted)));
  if (groups) body.Set("groups", NameArray(ParseGroups(groups)));
  return body.Dump();
}

std::string UnregisterJson(const std::string& token) { return Json::Object({{"token", token}}).Dump(); }

std::string OpenedJson(const std::string& messageId) { return Json::Object({{"message_id", messageId}}).Dump(); }

std::optional<Json> JsonObject(const std::optional<std::string>& contentType, const std::optional<std::string>& body) {
  return ContentTypeIsJson(contentType) ? ParseObject(body) : std::nullopt;
}

std::optional<PushStatusDetail> ParseStatus(const std::optional<std::string>& body) {
  const auto object = ParseObject(body);
  const Json* detail = object ? object->Find("detail") : nullptr;
  // The detail must be an object here, whereas IsPlayerGone reads one that is a string; an answer
  // of that shape has no status.
  if (!detail || !detail->IsObject()) return std::nullopt;
  return TryFromJson<PushStatusDetail>(*detail, kLightJson);
}

std::optional<PushRegisterResult> ParseRegister(std::int64_t /*status*/, const std::optional<std::string>& body) {
  // Requires a readable detail but accepts any code in it, so a result is not yet a success;
  // Succeeded on the result tells that.
  if (!ParseStatus(body)) return std::nullopt;
  return TryFromJsonText<PushRegisterResult>(OrEmpty(body), kLightJson);
}

bool IsFeatureOff(std::int64_t status, const std::optional<std::string>& contentType,
                  const std::optional<std::string>& body) {
  // A bare 403 isn't enough: the answer must be a JSON object with a "detail" of any type, so an
  // HTML error page doesn't pause push.
  if (status != 403 || !ContentTypeIsJson(contentType)) return false;
  const auto object = ParseObject(body);
  return object && object->Has("detail");
}

bool IsPlayerGone(std::int64_t status, const std::optional<std::string>& contentType,
                  const std::optional<std::string>& body) {
  if (status != 404) return false;
  const auto object = JsonObject(contentType, body);
  const Json* detail = object ? object->Find("detail") : nullptr;
  if (!detail || !detail->IsString()) return false;
  const std::string text = Text::Trim(*detail->AsString());
  // Case and outer spaces don't matter, but the wording does, including the full stop in the
  // second text. Any other 404 doesn't mean that the player is gone.
  return Text::EqualsIgnoreCase(text, "User not found") || Text::EqualsIgnoreCase(text, "Not found.");
}

bool OpenedSettled(std::int64_t status, const std::optional<std::string>& contentType,
                   const std::optional<std::string>& body) {
  if (status >= 200 && status <= 299) return true;
  if (status == 404) return IsPlayerGone(status, contentType, body);
  // These statuses leave the report open for another try. Other 4xx answers settle it only with a
  // JSON object as body: a 400 with one is final, a 400 with an HTML page is not. Everything that
  // reaches the last return, such as 500, stays open.
  const bool retried = status == 401 || status == 403 || status == 408 || status == 429;
  if (status >= 400 && status <= 499 && !retried) return JsonObject(contentType, body).has_value();
  return false;
}

std::string FeatureOffJson(std::int64_t now, const std::optional<std::string>& appVersion) {
  return Json::Object({{"at", now}, {"version", OrEmpty(appVersion)}}).Dump();
}

bool FeatureStillOff(const std::optional<std::string>& stored, std::int64_t now,
                     const std::optional<std::string>& appVersion) {
  const auto object = ParseObject(stored);
  const Json* at = object ? object->Find("at") : nullptr;
  const auto since = at ? at->AsInt64() : std::nullopt;
  // Without a readable time the pause can't be dated, so it counts as over. Past this check object
  // is known to hold a value.
  if (!since) return false;
  const Json* version = object->Find("version");
  const std::string storedVersion = version && version->IsString() ? *version->AsString() : "";
  // A different app version ends the pause early, and so does a clock set back before the stored
  // time. Stored at 1000, it still holds at 87399 and is over at 87400.
  return storedVersion == OrEmpty(appVersion) && now >= *since && now - *since < FeatureOffSeconds;
}

std::optional<std::string> TokenFor(const std::optional<std::string>& current,
                                    const std::optional<PushRegistrationRecord>& last,
                                    const std::optional<std::string>& user) {
  if (current && !current->empty()) return current;
  // The last token is reused only for the same non-empty user, so one player's record never
  // supplies a token for another.
  if (last && user && !user->empty() && last->user == *user) return last->token;
  return std::nullopt;
}

bool ShouldRegister(const std::optional<PushRegistrationRecord>& last, const std::optional<std::string>& token,
                    const std::optional<std::string>& language, const std::optional<std::string>& user,
                    std::int64_t now, const std::optional<std::string>& muted,
                    const std::optional<std::string>& groups) {
  if (OrEmpty(token).empty() || OrEmpty(user).empty()) return false;
  // A missing record or a new token registers at once, without looking at the age of the last
  // attempt.
  if (!last || last->token != token) return true;
  if (OrEmpty(last->language) != OrEmpty(language) || last->user != user) return true;
  // Absent and empty texts count as equal here, so a change between those two doesn't cause a new
  // registration.
  if (OrEmpty(last->muted) != OrEmpty(muted) || OrEmpty(last->groups) != OrEmpty(groups)) return true;
  const std::int64_t limit = last->confirmed ? RefreshSeconds : RecheckSeconds;
  // With at = 1000, a confirmed record is due again at 605800 and an unconfirmed one at 87400. A
  // time before the record's means that the clock went back; registering then avoids waiting until
  // it catches up.
  return now < last->at || now - last->at >= limit;
}

bool WantsNoPushes(bool optedOut, bool allowedByPhone) { return optedOut || !allowedByPhone; }

PushAction Decide(const std::optional<PushRegistrationRecord>& last, const std::optional<std::string>& token,
                  const std::optional<std::string>& language, const std::optional<std::string>& user, std::int64_t now,
                  bool optedOut, bool featureOff, const std::optional<std::string>& muted,
                  const std::optional<std::string>& groups) {
  // Comes before the featureOff test, so opting out still unregisters during a pause. Without a
  // recorded token there is nothing to unregister.
  if (optedOut) return last && !OrEmpty(last->token).empty() ? PushAction::Unregister : PushAction::None;
  if (featureOff) return PushAction::None;
  return ShouldRegister(last, token, language, user, now, muted, groups) ? PushAction::Register : PushAction::None;
}

std::string AttemptKey(PushAction action, const std::optional<std::string>& token,
                       const std::optional<std::string>& language, const std::optional<std::string>& user,
                       const std::optional<std::string>& muted, const std::optional<std::string>& groups) {
  // Only the token counts for unregistering, so a change of language or muted groups doesn't look
  // like a new attempt and restart the back-off in PushRetry. For registering, a change in any of
  // the parts does.
  if (action == PushAction::Unregister) return "unregister|" + OrEmpty(token);
  return std::string(EnumName(action)) + "|" + OrEmpty(token) + "|" + OrEmpty(language) + "|" + OrEmpty(user) + "|" +
         OrEmpty(muted) + "|" + OrEmpty(groups);
}

PushOpenedAction DecideOpened(std::optional<int> pending, bool ready, const std::optional<std::string>& user,
                              bool optedOut, bool featureOff) {
  if (!pending || *pending <= 0) return PushOpenedAction::None;
  // Tested before readiness, pause and user, because passing over the reports needs none of them.
  // The None below leaves the reports waiting instead.
  if (optedOut) return PushOpenedAction::Skip;
  if (!ready || featureOff || OrEmpty(user).empty()) return PushOpenedAction::None;
  return PushOpenedAction::Send;
}

}  // namespace Brackenhold::Pelm::Push::Logic::PushProtocol
