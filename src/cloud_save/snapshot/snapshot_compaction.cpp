/*
 * Shrinks stored statistics, daily challenges and purchase records for the snapshot, and rebuilds
 * a list of games from its counts. `ReadCompactStats` scans the games without a tree, counts them
 * by mode, result and number of guesses, and counts recent ones by day as well; the other members
 * go through the tree parser. `RebuildGames` turns such counts back into records whose word and
 * guesses are empty, so the numbers survive and the words do not. Text that a compacting function
 * cannot read comes back unchanged, so nothing is lost by trying.
 */
#include "cloud_save/snapshot/snapshot_compaction.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <tuple>
#include <vector>

#include "cloud_save/snapshot/cloud_player_info.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "foundation/logging/my_debug.h"
#include "game/records/game_mode.h"
#include "meta/shop/purchases/product_meta_data.h"

namespace Brackenhold::CloudSave {
namespace {

// `ReadKind` splits this key again, so order and separator must agree there: mode 1, result 2 and
// 4 guesses give "1|2|4".
std::string KindOf(int mode, int result, int guesses) { return fmt::format("{}|{}|{}", mode, result, guesses); }

// Empty parts are kept: "1||4" gives three parts and "" gives one. Callers rely on the number of
// parts to tell a kind (3) from a dated kind (4).
std::vector<std::string> SplitOnBar(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t bar = text.find('|', start);
    parts.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

// Missing, null and [] are the same here; a value of another type is not empty, so a board holding
// one is kept.
bool IsEmptyList(const Json* value) { return !value || value->IsNull() || (value->IsArray() && value->Size() == 0); }
bool IsTrue(const Json* value) { return value && value->AsBool().value_or(false); }

/// A board that was never started, with nothing on it.
bool IsBlankBoard(const Json& board) {
  // A `maxAttempts` that does not read as an int counts as 0, which fails the test for -1 and
  // keeps the board.
  return board.IsObject() && IsEmptyList(board.Find("guesses")) && IsEmptyList(board.Find("removedLetters")) &&
         IsEmptyList(board.Find("revealedLetters")) && !IsTrue(board.Find("isLevelStartedBefore")) &&
         !IsTrue(board.Find("hasExtraGuess")) && board["maxAttempts"].AsInt().value_or(0) == -1;
}

// Works on the object's own members and leaves nested ones alone: {"a":3,"b":0,"c":false} becomes
// {"a":3}. Empty strings and -1 stay.
Json WithoutDefaults(const Json& object) {
  Json kept = Json::Object();
  for (const auto& [name, value] : object.Members()) {
    if (value.IsNull() || value == Json(false) || (value.IsInteger() && value == 0)) continue;
    kept.Set(name, value);
  }
  return kept;
}

}  // namespace

namespace {

/// The digits of a JSON number, its sign, point and exponent; the tree's reader checks the rest of the text.
bool IsNumber(std::string_view text) {
  // The cast is needed because `std::isdigit` is undefined for a negative char, which a non-ASCII
  // byte can be.
  if (text.empty() || !(text[0] == '-' || std::isdigit(static_cast<unsigned char>(text[0])))) return false;
  return std::ranges::all_of(text, [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
  });
}

/// A whole number as JSON writes it, or as a string holds it; none for anything else.
template <class Integer>
std::optional<Integer> WholeNumber(std::string_view text) {
  Integer value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // `from_chars` stops at the first character that does not fit, so the end is checked too: "12"
  // passes, "3.5" and "12a" do not. A number too large for the type comes back as an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// Walks JSON text without building a tree, for the statistics' thousands of games. Every step fails on text that is
/// not JSON, and the caller then reads the text the slow way, which says what is wrong with it.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : _text(text) {}

  std::size_t Position() const { return _at; }
  bool AtEnd() {
    SkipSpace();
    return _at == _text.size();
  }
  // Moves past the character only on a match. A failed call skips white space at most, so
  // `SkipValue` can try one opening after another.
  bool Take(char expected) {
    SkipSpace();
    if (_at >= _text.size() || _text[_at] != expected) return false;
    ++_at;
    return true;
  }
  bool Peek(char expected) {
    SkipSpace();
    return _at < _text.size() && _text[_at] == expected;
  }

  /// A string's raw text between its quotes.
  std::optional<std::string_view> String() {
    if (!Take('"')) return std::nullopt;
    const std::size_t start = _at;
    while (_at < _text.size() && _text[_at] != '"') _at += _text[_at] == '\\' ? 2 : 1;
    // A backslash as the last character moves `_at` one past the end, hence `>=`; the string then
    // counts as unclosed.
    if (_at >= _text.size()) return std::nullopt;
    // The postfix step measures up to the closing quote, then moves past it. Escapes stay as
    // written, so names are compared in their raw form.
    return _text.substr(start, _at++ - start);
  }

  /// A number's or a literal's text, or a string's raw text.
  std::optional<std::string_view> Scalar() {
    // `Peek` has also skipped the white space, so `start` below is the scalar's first character.
    if (Peek('"')) return String();
    const std::size_t start = _at;
    while (_at < _text.size() && (std::isalnum(static_cast<unsigned char>(_text[_at])) || _text[_at] == '-' ||
                                  _text[_at] == '+' || _text[_at] == '.')) {
      ++_at;
    }
    const std::string_view scalar = _text.substr(start, _at - start);
    if (scalar == "true" || scalar == "false" || scalar == "null" || IsNumber(scalar)) return scalar;
    return std::nullopt;
  }

  // Nesting beyond the tree's own limit fails the scan instead of using up the call stack. Callers
  // that are already inside a value pass a starting depth above 0.
  bool SkipValue(int depth = 0) {
    if (depth > Json::kMaxDepth) return false;
    if (Take('{')) return Members([&](std::string_view) { return SkipValue(depth + 1); });
    if (Take('[')) return Items([&] { return SkipValue(depth + 1); });
    return Scalar().has_value();
  }

  /// After '{': each member's name, the value left for `member` to take.
  template <class Member>
  bool Members(Member member) {
    // The empty object is handled before the loop, so after a comma another name is required and
    // {"a":1,} fails. `member` must consume exactly its value, or the test for a comma looks at
    // the wrong place.
    if (Take('}')) return true;
    do {
      const std::optional<std::string_view> name = String();
      if (!name || !Take(':') || !member(*name)) return false;
    } while (Take(','));
    return Take('}');
  }

  /// After '[': each item left for `item` to take.
  template <class Item>
  bool Items(Item item) {
    if (Take(']')) return true;
    do {
      if (!item()) return false;
    } while (Take(','));
    return Take(']');
  }

 private:
  void SkipSpace() {
    while (_at < _text.size() &&
           (_text[_at] == ' ' || _text[_at] == '\n' || _text[_at] == '\r' || _text[_at] == '\t')) {
      ++_at;
    }
  }

  // Not copied: the views that `String` and `Scalar` return point into the caller's text, which
  // must outlive them.
  std::string_view _text;
  std::size_t _at = 0;
};

/// A game's kind, and its completion when it holds one.
struct ScannedGame {
  int mode = 0;
  int result = 0;
  int guesses = 0;
  // None when the member is missing or is not a whole number; the game is then counted without a
  // day.
  std::optional<std::int64_t> completedAtUtcTicks;
};

// Adds one game and leaves the scanner behind it. False means that the walk broke off, and
// `ScanStats` then gives up on the whole text.
bool ScanGame(Scanner& scanner, std::vector<ScannedGame>& games) {
  if (!scanner.Take('{')) return scanner.SkipValue(1);  // Only objects count as games.
  ScannedGame game;
  const auto number = [&](int& into) {
    const std::optional<std::string_view> text = scanner.Scalar();
    // A `mode` of null or 2.5 becomes 0, and "2" in quotes reads as 2. An object or array here is
    // no scalar and fails the scan.
    if (text) into = WholeNumber<int>(*text).value_or(0);
    return text.has_value();
  };
  const bool read = scanner.Members([&](std::string_view name) {
    if (name == "mode") return number(game.mode);
    if (name == "result") return number(game.result);
    if (name == "completedAtUtcTicks") {
      const std::optional<std::string_view> text = scanner.Scalar();
      if (text) game.completedAtUtcTicks = WholeNumber<std::int64_t>(*text);
      return text.has_value();
    }
    if (name == "guesses") {
      // Starts again from 0, so that a repeated `guesses` member replaces the earlier count
      // instead of adding to it.
      game.guesses = 0;
      if (!scanner.Take('[')) return scanner.SkipValue(2);
      return scanner.Items([&] {
        ++game.guesses;
        return scanner.SkipValue(3);
      });
    }
    return scanner.SkipValue(2);
  });
  // Added even after a failed read; `ScanStats` returns none in that case and the list goes with
  // it.
  games.push_back(game);
  return read;
}

/// The games of the statistics, and the object's other members as JSON text; none when the text is not a JSON
/// object that the scanner can walk.
std::optional<std::pair<std::vector<ScannedGame>, std::string>> ScanStats(std::string_view text) {
  Scanner scanner(text);
  if (!scanner.Take('{')) return std::nullopt;
  std::vector<ScannedGame> games;
  std::string rest = "{";
  const bool read = scanner.Members([&](std::string_view name) {
    if (name == CloudPlayerInfo::GameRecordsField) {
      // A value that is not a list is passed over and left out of `rest`, giving no games.
      if (!scanner.Peek('[')) return scanner.SkipValue(1);
      scanner.Take('[');
      // If the member is repeated, the last list counts.
      games.clear();
      return scanner.Items([&] { return ScanGame(scanner, games); });
    }
    const std::size_t start = scanner.Position();
    if (!scanner.SkipValue(1)) return false;
    // `rest` starts as "{", so a length above 1 means that a member is already there and a comma
    // is due.
    if (rest.size() > 1) rest += ',';
    // The name goes back with its escapes untouched, so it needs no new escaping.
    rest += fmt::format("\"{}\":", name);
    rest += text.substr(start, scanner.Position() - start);
    return true;
  });
  // Anything but white space after the closing brace also refuses the text.
  if (!read || !scanner.AtEnd()) return std::nullopt;
  return std::pair{std::move(games), rest + "}"};
}

}  // namespace

CompactStats ReadCompactStats(std::string_view statsText, std::int64_t nowTicks) {
  CompactStats compact;
  // Set before scanning as the fallback: if the scan or the parse fails, the full text is carried
  // with its games inside and no counts beside it.
  if (!statsText.empty()) compact.statsJson = std::string(statsText);
  auto scanned = ScanStats(statsText);
  // The other members are few: read as a tree, they come out in the compact form, and text that is not JSON fails.
  const std::optional<Json> rest = scanned ? Json::TryParse(scanned->second) : std::nullopt;
  if (!rest || !rest->IsObject()) return compact;

  // Counted by numbers, and named once at the end: a profile holds thousands of games of a few dozen kinds.
  const std::int64_t today = nowTicks / kTicksPerDay;
  std::map<std::tuple<int, int, int>, int> kinds;
  std::map<std::tuple<int, int, int, std::int64_t>, int> dated;
  for (const ScannedGame& game : scanned->first) {
    ++kinds[{game.mode, game.result, game.guesses}];
    const std::optional<std::int64_t> ticks = game.completedAtUtcTicks;
    // The window includes today: if today is day 739000, days 738971 to 739000 pass, which makes
    // 30. A game outside it, or one completed after `nowTicks`, still counts in `kinds` and only
    // loses its day.
    if (ticks && *ticks > 0 && *ticks / kTicksPerDay >= today - (CloudPlayerInfo::RecentGameDays - 1) &&
        *ticks <= nowTicks) {
      ++dated[{game.mode, game.result, game.guesses, *ticks / kTicksPerDay}];
    }
  }
  std::map<std::string, int> games, days;
  for (const auto& [kind, count] : kinds) games[std::apply(KindOf, kind)] = count;
  for (const auto& [kind, count] : dated) {
    const auto& [mode, result, guesses, day] = kind;
    // The day is appended to the kind, as in "1|2|4|739000", and `DaysOf` finds it again by that
    // prefix.
    days[fmt::format("{}|{}", KindOf(mode, result, guesses), day)] = count;
  }
  // Replaces the fallback only now that the games have been counted, because this text no longer
  // holds them.
  compact.statsJson = rest->Dump();
  if (!games.empty()) compact.statsGames = std::move(games);
  if (!days.empty()) compact.recentGameDays = std::move(days);
  return compact;
}

std::string CompactDailyChallenge(std::string_view text) {
  std::optional<Json> progress = Json::TryParse(text);
  if (!progress || !progress->IsObject() || !(*progress)["days"].IsArray()) return std::string(text);

  Json days = Json::Array();
  for (const Json& day : (*progress)["days"].Items()) {
    if (!day.IsObject()) continue;
    Json kept = day;
    for (const char* board : {"normalSave", "plusSave"}) {
      // Null makes the board count as nothing in the test below, and `WithoutDefaults` then drops
      // it.
      if (IsBlankBoard(kept[board])) kept.Set(board, nullptr);
    }
    const bool recordsSomething = IsTrue(kept.Find("normalCompleted")) || IsTrue(kept.Find("plusCompleted")) ||
                                  IsTrue(kept.Find("normalFreePlayUsed")) || IsTrue(kept.Find("plusFreePlayUsed")) ||
                                  kept["normalSave"].IsObject() || kept["plusSave"].IsObject();
    // A day is kept for a set flag or a board in use; its other members alone do not save it. A
    // day with two blank boards and no flag disappears, while one with `plusCompleted` set stays
    // without its blank boards.
    if (recordsSomething) days.Push(WithoutDefaults(kept));
  }
  progress->Set("days", std::move(days));
  if (const Json* collectibles = progress->Find("monthlyCollectibles"); collectibles && collectibles->IsArray()) {
    Json thinned = Json::Array();
    for (const Json& collectible : collectibles->Items()) {
      // Entries are thinned but not removed, so the list keeps its length and order.
      thinned.Push(collectible.IsObject() ? WithoutDefaults(collectible) : collectible);
    }
    progress->Set("monthlyCollectibles", std::move(thinned));
  }
  return progress->Dump();
}

std::string CompactPurchaseRecords(std::string_view text) {
  const std::optional<Json> records = Json::TryParse(text);
  if (!records || !records->IsArray()) return std::string(text);
  // A new record's values are the yardstick, so changing a default in `ProductMetaData` changes
  // which members are left out.
  const Json fresh = ToJson(Meta::Shop::ProductMetaData{});
  Json compact = Json::Array();
  for (const Json& record : records->Items()) {
    if (!record.IsObject()) {
      compact.Push(record);
      continue;
    }
    Json kept = Json::Object();
    for (const auto& [name, value] : record.Members()) {
      const Json* usual = fresh.Find(name);
      // `id` stays even when it equals the default, and so does a member that a new record does
      // not have.
      if (name == "id" || !usual || value != *usual) kept.Set(name, value);
    }
    compact.Push(std::move(kept));
  }
  return compact.Dump();
}

namespace {

/// The kind of a game count, when it is one a restore can rebuild.
struct GameKind {
  int mode = 0;
  int result = 0;
  int guesses = 0;
};

std::optional<GameKind> ReadKind(const std::string& key, int count) {
  const std::vector<std::string> parts = SplitOnBar(key);
  std::optional<int> mode, result, guesses;
  if (parts.size() == 3) {
    mode = Text::ParseInt(parts[0]), result = Text::ParseInt(parts[1]), guesses = Text::ParseInt(parts[2]);
  }
  // A key without exactly three parts leaves the numbers unset and ends here too, as does a count
  // of 0 or less.
  if (!mode || !result || !guesses || *guesses < 0 || count <= 0) {
    MyDebug::LogWarning("[CloudRestore] Ignoring unreadable game count '{}'", key);
    return std::nullopt;
  }
  // Keeps numbers without an enum member from being written into the device's records.
  if (!IsEnumMember(static_cast<Game::Modes>(*mode)) || !IsEnumMember(static_cast<Game::Result>(*result))) {
    MyDebug::LogWarning("[CloudRestore] Ignoring '{}' - no such mode or result", key);
    return std::nullopt;
  }
  // Each guess adds text to every copy of the game, so a huge number would swell the rebuilt list
  // even with a small count.
  if (*guesses > CloudPlayerInfo::MaxGuessesPerGame) {
    MyDebug::LogWarning("[CloudRestore] Ignoring '{}' - {} guesses is not a game", key, *guesses);
    return std::nullopt;
  }
  return GameKind{*mode, *result, *guesses};
}

/// The dated games of a kind, in map order: (day, count).
std::vector<std::pair<std::int64_t, int>> DaysOf(const std::string& kind,
                                                 const std::optional<std::map<std::string, int>>& recentGameDays,
                                                 std::int64_t today) {
  std::vector<std::pair<std::int64_t, int>> days;
  if (!recentGameDays) return days;
  // The closing bar keeps "1|2|4" from also matching the days of "1|2|40".
  const std::string prefix = kind + "|";
  // Keys with the same prefix are neighbours in the sorted map, so the walk starts at the first
  // and stops at the first that differs.
  for (auto entry = recentGameDays->lower_bound(prefix);
       entry != recentGameDays->end() && entry->first.starts_with(prefix); ++entry) {
    if (entry->second < 1 || SplitOnBar(entry->first).size() != 4) continue;
    const std::optional<std::int64_t> day = Text::ParseInt64(std::string_view(entry->first).substr(prefix.size()));
    // The window is measured from the day of the restore. Games of a day that has left it since
    // the capture are still rebuilt, but without a date.
    if (!day || *day < today - (CloudPlayerInfo::RecentGameDays - 1) || *day > today) continue;
    days.emplace_back(*day, entry->second);
  }
  return days;
}

}  // namespace

std::string RebuildGames(const std::map<std::string, int>& statsGames,
                         const std::optional<std::map<std::string, int>>& recentGameDays, std::int64_t nowTicks) {
  // First what is written, kind by kind, so that the text is made in one piece of the size it needs.
  struct Rebuilt {
    // The record's text without its closing brace, so that each copy can end with or without a
    // completion time.
    std::string record;
    std::vector<std::pair<std::int64_t, int>> days;
    int count = 0;
  };
  std::vector<Rebuilt> rebuilt;
  std::size_t size = 2;
  int total = 0;
  const std::int64_t today = nowTicks / kTicksPerDay;
  for (const auto& [key, claimed] : statsGames) {
    const std::optional<GameKind> kind = ReadKind(key, claimed);
    if (!kind) continue;
    // `total` grows by at most `room`, so it cannot pass the limit or overflow, whatever the
    // payload claims.
    const int room = CloudPlayerInfo::MaxRebuiltGames - total;
    if (room <= 0) {
      MyDebug::LogWarning("[CloudRestore] Stopping at {} games - the payload claims more than an account can hold",
                          CloudPlayerInfo::MaxRebuiltGames);
      // Kinds are taken in the order of their keys as text, so those after this one are dropped.
      break;
    }
    int count = claimed;
    if (count > room) {
      MyDebug::LogWarning("[CloudRestore] Trimming '{}' from {} to {}", key, count, room);
      count = room;
    }
    std::string guesses;
    for (int guess = 0; guess < kind->guesses; ++guess) guesses += guess == 0 ? "\"\"" : ",\"\"";
    Rebuilt games{
        .record = fmt::format(R"({{"mode":{},"word":"","guesses":[{}],"result":{})", kind->mode, guesses, kind->result),
        .days = DaysOf(key, recentGameDays, today),
        .count = count};
    // This only sizes the reservation; the string still grows if the estimate falls short.
    size += static_cast<std::size_t>(count) * (games.record.size() + 42);
    total += count;
    rebuilt.push_back(std::move(games));
  }

  std::string text;
  text.reserve(size);
  text += '[';
  const auto append = [&](const std::string& record, std::string_view ending) {
    if (text.size() > 1) text += ',';
    text += record;
    text += ending;
  };
  for (const Rebuilt& games : rebuilt) {
    int count = games.count;
    for (const auto& [day, onDay] : games.days) {
      // The time of day is gone, so the game is placed at the start of its day in UTC. Dividing by
      // `kTicksPerDay` gives the same day again at the next capture.
      const std::string dated = fmt::format(R"(,"completedAtUtcTicks":{}}})", day * kTicksPerDay);
      // The kind's count caps its dated games. With a count of 5 and days of 3 and 4 games, 3
      // copies get the first day and 2 the second.
      for (int copy = 0; copy < onDay && count > 0; ++copy, --count) append(games.record, dated);
    }
    // What the days did not use up is written undated: a count of 10 with the same days leaves 3.
    for (; count > 0; --count) append(games.record, "}");
  }
  text += ']';
  return text;
}

}  // namespace Brackenhold::CloudSave
