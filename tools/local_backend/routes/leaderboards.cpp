// The boards: each player's score on each board, weekly boards that close every Friday at 20:30 UTC (Saturday
// 00:00 at +03:30) and pay their ranked players by the served "leaderboard_config".

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/text.h"
#include "engine/storage/files.h"
#include "local_backend/players.h"
#include "local_backend/route_group.h"
#include "local_backend/served_config.h"

namespace Brackenhold::LocalBackend {

/// Closes the weeks that the server's time has passed; the economy's routes call it too.
void SettleLeaderboardWeeks(const Context& context);
/// A page of the board that `body` names, of the players that `among` keeps, ranked among themselves.
Json LeaderboardPage(const Call& call, const Json& body, const std::function<bool(const std::string&)>& among);
/// Gives a seeded player a score on every board, by its standing among `count`: 0 is the best.
void SeedBoardScores(const Context& context, const std::string& player, int standing, int count);

namespace {

// board_scores holds one row per player, board and week, where week 0 stands for the boards that
// never reset. Its reported column is a running number from NextReportOrder, not a time, and
// breaks ties between equal scores. A board_weeks row marks a week as paid, and board_reports
// holds a single row with the next number to hand out.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS board_scores (
    board TEXT NOT NULL,
    week INTEGER NOT NULL,
    player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    score REAL NOT NULL,
    reported INTEGER NOT NULL,
    PRIMARY KEY (board, week, player));
  CREATE TABLE IF NOT EXISTS board_weeks (
    week INTEGER PRIMARY KEY,
    settled INTEGER NOT NULL DEFAULT 0);
  CREATE TABLE IF NOT EXISTS board_reports (
    next INTEGER NOT NULL);
)";

constexpr std::int64_t kWeekSeconds = 7 * 24 * 3600;
/// The first reset after the Unix epoch: Friday 1970-01-02 20:30 UTC.
constexpr std::int64_t kFirstReset = 24 * 3600 + 20 * 3600 + 30 * 60;
// The refusal text in LeaderboardPage spells this limit out, so the two must change together.
constexpr int kMaxCount = 100;
// Balances stop at 2147483647, the largest signed 32-bit value; Credit clamps to it.
constexpr std::int64_t kMaxBalance = std::numeric_limits<std::int32_t>::max();

struct Board {
  std::string identifier;
  bool weekly = false;
};

// Reads the shipped list afresh on each call, so nothing is cached between requests. An entry
// whose "resets" is anything but "weekly" counts as an all-time board.
std::vector<Board> Boards() {
  const Json list = Json::Parse(Files::Read(Files::Shipped("local_backend/leaderboards.json")));
  std::vector<Board> boards;
  for (const Json& entry : list["boards"].Items()) {
    boards.push_back({.identifier = entry["identifier"].ToString(), .weekly = entry["resets"].ToString() == "weekly"});
  }
  return boards;
}

// Returns a copy, as the list it searches lives only for the loop. An identifier that is not text
// is refused with 400, an unknown one with 404.
Board FindBoard(const Json& body) {
  const Json& identifier = body["leaderboard_identifier"];
  if (!identifier.IsString()) throw Refusal(400, "INVALID", "\"leaderboard_identifier\" must be a text");
  for (Board& board : Boards()) {
    if (board.identifier == identifier.ToString()) return board;
  }
  throw Refusal(404, "NOT_FOUND", "No such leaderboard");
}

/// The number of the running week: the resets that the server's time has passed.
std::int64_t RunningWeek(const Context& context) {
  // The reset second itself already belongs to the new week: at 160200 the result is 1, and at
  // 160200 + 604800 = 765000 it is 2. Before the first reset the week is 0.
  return context.now >= kFirstReset ? (context.now - kFirstReset) / kWeekSeconds + 1 : 0;
}

// Week n starts at kFirstReset + (n - 1) * kWeekSeconds, so adding n whole weeks gives its end:
// during week 1 this is 765000, in Unix seconds.
std::int64_t NextReset(const Context& context) { return kFirstReset + RunningWeek(context) * kWeekSeconds; }

// The week column to read and write for this board. All-time scores share week 0, which settling
// leaves out.
std::int64_t WeekOf(const Context& context, const Board& board) { return board.weekly ? RunningWeek(context) : 0; }

/// A whole score as itself; any other as its shortest digits and a power of ten.
Json Scientific(double score) {
  // The shortest scientific form of a double takes at most 24 characters, so to_chars cannot run
  // out of room here.
  char digits[64];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), score, std::chars_format::scientific).ptr;
  const std::string text(digits, end);
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  std::int64_t exponent = Text::ParseInt64(text.substr(e + 1)).value_or(0);
  // Dropping the point makes the mantissa a whole number, and each digit after the point lowers
  // the exponent by one: 0.25 is written 2.5e-01, which becomes 25 with exponent -2.
  if (const std::size_t point = mantissa.find('.'); point != std::string::npos) {
    exponent -= static_cast<std::int64_t>(mantissa.size() - point - 1);
    mantissa.erase(point, 1);
  }
  std::int64_t value = Text::ParseInt64(mantissa).value_or(0);
  // Moves powers of ten into the mantissa while another factor of ten still fits in 64 bits. A
  // mantissa of 1 with exponent 30 stops at 10^18 with exponent 12. Zero is left out, since
  // multiplying would not change it.
  while (exponent > 0 && value <= std::numeric_limits<std::int64_t>::max() / 10 && value != 0) {
    value *= 10;
    --exponent;
  }
  if (value == 0) exponent = 0;
  return Json::Object({{"mantissa", value}, {"exponent", exponent}});
}

/// The board's rows in rank order: the higher score first, and of equal ones the earlier report.
std::vector<Json> Ranked(const Context& context, const Board& board, std::int64_t week) {
  // Ranks are not stored but counted from this order on each call. Equal scores still get
  // different ranks, because every write to board_scores takes a new report number.
  std::vector<Json> rows = context.db.Rows(
      "SELECT s.player AS uuid, s.score AS score, p.name AS name, p.avatar_asset AS avatar_asset "
      "FROM board_scores s JOIN players p ON p.uuid = s.player WHERE s.board = ? AND s.week = ? "
      "ORDER BY s.score DESC, s.reported ASC",
      {board.identifier, week});
  std::int64_t rank = 0;
  for (Json& row : rows) row.Set("rank", ++rank);
  return rows;
}

Json ToUserScore(const Json& row) {
  return Json::Object({{"name", row["name"].ToString()},
                       {"uuid", row["uuid"]},
                       {"avatar_asset", row["avatar_asset"].IsNull() ? Json("") : row["avatar_asset"]},
                       {"score_scientific", Scientific(row["score"].AsDouble().value_or(0))},
                       {"rank", row["rank"]}});
}

// Takes a number or its text, as the set-score command passes text. Other kinds, infinities, NaN
// and negative values give no score, and the callers turn that into a 400.
std::optional<double> ScoreOf(const Json& value) {
  std::optional<double> score = value.IsString() ? Text::ParseDouble(value.ToString()) : value.AsDouble();
  if (!value.IsNumber() && !value.IsString()) return std::nullopt;
  if (!score || !std::isfinite(*score) || *score < 0) return std::nullopt;
  return score;
}

// Hands out 1, 2, 3 and so on, starting at 1 while the table is empty. Deleting before inserting
// keeps the table at one row.
std::int64_t NextReportOrder(const Context& context) {
  const std::int64_t next = context.db.Row("SELECT next FROM board_reports")["next"].AsInt64().value_or(1);
  context.db.Execute("DELETE FROM board_reports");
  context.db.Execute("INSERT INTO board_reports VALUES (?)", {next + 1});
  return next;
}

/// All-time boards keep the best score; a weekly board keeps the latest report of its week.
void Record(const Context& context, const Board& board, const std::string& player, double score) {
  const std::int64_t week = WeekOf(context, board);
  const Json held = context.db.Row("SELECT score FROM board_scores WHERE board = ? AND week = ? AND player = ?",
                                   {board.identifier, week, player});
  // An equal score returns here too, so repeating a best score does not renew its report number
  // and lose its place among ties. With 50 held, a report of 40 or 50 changes nothing.
  if (!board.weekly && !held.IsNull() && held["score"].AsDouble().value_or(0) >= score) return;
  // A weekly score may go down: with 50 held, a report of 40 replaces it. Only an unchanged score
  // is skipped, to keep its earlier place among ties.
  if (board.weekly && !held.IsNull() && held["score"].AsDouble() == score) return;
  context.db.Execute("INSERT OR REPLACE INTO board_scores VALUES (?, ?, ?, ?, ?)",
                     {board.identifier, week, player, score, NextReportOrder(context)});
}

// A rank depends on all other rows, so this ranks the whole board and searches it for the player.
Json RowOf(const Context& context, const Board& board, const std::string& player) {
  for (const Json& row : Ranked(context, board, WeekOf(context, board))) {
    if (row["uuid"].ToString() == player) return ToUserScore(row);
  }
  throw Refusal(404, "NOT_FOUND", "No score on this leaderboard");
}

HttpReply Report(const Call& call) {
  const std::string player = call.Player();
  SettleLeaderboardWeeks(call);
  const Json body = call.Body();
  const Board board = FindBoard(body);
  const std::optional<double> score = ScoreOf(body["score"]);
  if (!score) throw Refusal(400, "INVALID", "\"score\" must be a finite number of at least 0");
  Record(call, board, player, *score);
  // The reply carries the score that the board holds, which on an all-time board can be higher
  // than the one just reported.
  return JsonReply(RowOf(call, board, player));
}

HttpReply Delete(const Call& call) {
  const std::string player = call.Player();
  SettleLeaderboardWeeks(call);
  const Board board = FindBoard(call.Body());
  // Only the row of the running week goes, or of week 0 on an all-time board; scores of past weeks
  // stay.
  const int deleted = call.db.Execute("DELETE FROM board_scores WHERE board = ? AND week = ? AND player = ?",
                                      {board.identifier, WeekOf(call, board), player});
  if (deleted == 0) throw Refusal(404, "NOT_FOUND", "No score on this leaderboard");
  return {.status = 204};
}

// The empty function means no filter, so the page ranks the whole board.
HttpReply Fetch(const Call& call) { return JsonReply(LeaderboardPage(call, call.Body(), {})); }

// The prizes of a closed week, as the game reads them.

struct Prize {
  std::string_view identifier;
  std::int64_t amount;
};

/// The served tiers pay coins only; valid segments, when in use, pay all four kinds.
std::vector<Prize> PrizesFor(const Json& settings, std::int64_t rank) {
  if (settings["useSegments"].AsBool().value_or(false)) {
    std::vector<Json> segments = settings["segments"].Items();
    // Sorted by first rank, so the check below works whatever order the segments are served in.
    std::ranges::sort(segments, {}, [](const Json& segment) { return segment["minRank"].AsInt64().value_or(0); });
    std::int64_t next = 1;
    bool sound = !segments.empty();
    // Segments count only if they cover the ranks from 1 without gap or overlap, each with a
    // rewards object. Ranks 1-1, 2-3 and 4-10 pass; 1-1 and 3-5 fail, as next is 2 when the second
    // one is checked, and then the tiers below apply.
    for (const Json& segment : segments) {
      sound = sound && segment["minRank"].AsInt64() == next && segment["maxRank"].AsInt64().value_or(0) >= next &&
              segment["rewards"].IsObject();
      next = segment["maxRank"].AsInt64().value_or(0) + 1;
    }
    if (sound) {
      for (const Json& segment : segments) {
        if (rank < segment["minRank"].AsInt64().value_or(0) || rank > segment["maxRank"].AsInt64().value_or(0)) {
          continue;
        }
        const Json& rewards = segment["rewards"];
        return {{"WeeklyCoin", rewards["gemAmount"].AsInt64().value_or(0)},
                {"WeeklyRemoveLetter", rewards["removeLetterAmount"].AsInt64().value_or(0)},
                {"WeeklyRevealLetter", rewards["revealLetterAmount"].AsInt64().value_or(0)},
                {"WeeklyShard", rewards["shardAmount"].AsInt64().value_or(0)}};
      }
      // With valid segments, a rank past the last one wins nothing; it does not fall back to the
      // tiers.
      return {};
    }
  }
  // This cutoff applies to the tiers alone and is 3 when the settings leave it out. A tier
  // reaching beyond it pays only up to the cutoff.
  if (rank > settings["maxRankToReward"].AsInt64().value_or(3)) return {};
  std::int64_t coins = 0;
  for (const Json& tier : settings["rewardTiers"].Items()) {
    if (tier["rankFrom"].AsInt64().value_or(0) <= rank && rank <= tier["rankTo"].AsInt64().value_or(0)) {
      // Tiers that overlap add up for a rank they share. A negative amount counts as 0, so it
      // cannot reduce what another tier pays.
      coins += std::max<std::int64_t>(tier["gemAmount"].AsInt64().value_or(0), 0);
    }
  }
  return {{"WeeklyCoin", coins}};
}

/// The served weekly settings, or the game's defaults when the entry leaves them out.
Json WeeklySettings(const Context& context) {
  const Json served = ServedConfig(context, "leaderboard_config")["weeklySettings"];
  // A served object is used whole: fields it lacks are not filled in from the defaults below.
  if (served.IsObject()) return served;
  return Json::Object(
      {{"isEnabled", true},
       {"maxRankToReward", 3},
       {"rewardTiers", Json::Array({Json::Object({{"rankFrom", 1}, {"rankTo", 1}, {"gemAmount", 1000}}),
                                    Json::Object({{"rankFrom", 2}, {"rankTo", 2}, {"gemAmount", 700}}),
                                    Json::Object({{"rankFrom", 3}, {"rankTo", 3}, {"gemAmount", 500}})})}});
}

// Creates the balance row or adds to it, up to kMaxBalance: 2147483000 plus 1000 becomes
// 2147483647. Amounts of 0 or less are skipped, which also drops the prize kinds a segment leaves
// out.
void Credit(const Context& context, const std::string& player, const Prize& prize) {
  if (prize.amount <= 0) return;
  context.db.Execute(
      "INSERT INTO balances VALUES (?, ?, ?) ON CONFLICT (player, identifier) "
      "DO UPDATE SET balance = min(balance + excluded.balance, ?)",
      {player, prize.identifier, std::min(prize.amount, kMaxBalance), kMaxBalance});
}

void Settle(const Context& context, std::int64_t week) {
  // Marks the week as paid, so that SettleLeaderboardWeeks does not pick it up and pay it again.
  context.db.Execute("INSERT OR REPLACE INTO board_weeks VALUES (?, 1)", {week});
  // Read once for all boards of the week. The settings are those served when the week is settled,
  // which can be later than its reset.
  const Json settings = WeeklySettings(context);
  for (const Board& board : Boards()) {
    if (!board.weekly) continue;
    for (const Json& row : Ranked(context, board, week)) {
      // Each weekly board pays separately, so a player ranked on two of them collects both prizes.
      for (const Prize& prize : PrizesFor(settings, row["rank"].AsInt64().value_or(0))) {
        Credit(context, row["uuid"].ToString(), prize);
      }
    }
  }
}

/// Moves the server's time to the running week's reset, which closes it.
std::string EndWeek(const Context& context, const std::vector<std::string>& /*arguments*/) {
  const std::int64_t week = RunningWeek(context);
  // Taken before the clock moves, as both values come from the current time.
  const std::int64_t seconds = NextReset(context) - context.now;
  context.MoveTimeOn(seconds);
  // The given context still holds the old time, under which this week is not over. The new one
  // stands exactly at the reset, where RunningWeek gives week + 1, so the week just closed is
  // settled at once.
  SettleLeaderboardWeeks({.db = context.db, .options = context.options, .now = context.now + seconds});
  return fmt::format("Closed week {}\n", week);
}

std::string SetScore(const Context& context, const std::vector<std::string>& arguments) {
  const std::string player = Players::Find(context, arguments[0]);
  const Board board = FindBoard(Json::Object({{"leaderboard_identifier", arguments[1]}}));
  const std::optional<double> score = ScoreOf(Json(arguments[2]));
  if (!score) throw Refusal(400, "INVALID", "The score must be a finite number of at least 0");
  // Writes directly instead of through Record, so the command can also lower a best score on an
  // all-time board.
  context.db.Execute("INSERT OR REPLACE INTO board_scores VALUES (?, ?, ?, ?, ?)",
                     {board.identifier, WeekOf(context, board), player, *score, NextReportOrder(context)});
  return RowOf(context, board, player).Dump() + "\n";
}

}  // namespace

Json LeaderboardPage(const Call& call, const Json& body, const std::function<bool(const std::string&)>& among) {
  const std::string player = call.Player();
  SettleLeaderboardWeeks(call);
  const Board board = FindBoard(body);
  const std::optional<int> count = body["count"].AsInt();
  if (!count || *count < 1 || *count > kMaxCount) throw Refusal(400, "INVALID", "\"count\" must be from 1 to 100");
  const bool relative = body["relative"].AsBool().value_or(false);

  std::vector<Json> rows = Ranked(call, board, WeekOf(call, board));
  // Ranks are counted again after the filter: if the kept players stood 4th, 9th and 20th, they
  // become 1, 2 and 3.
  if (among) {
    std::erase_if(rows, [&](const Json& row) { return !among(row["uuid"].ToString()); });
    std::int64_t rank = 0;
    for (Json& row : rows) row.Set("rank", ++rank);
  }
  std::size_t first = 0;
  std::size_t last = std::min(rows.size(), static_cast<std::size_t>(*count));
  if (relative) {
    const auto own = std::ranges::find_if(rows, [&](const Json& row) { return row["uuid"].ToString() == player; });
    // A player without a score here has no surroundings to show, so the page is empty rather than
    // the top of the board.
    if (own == rows.end()) {
      first = last = 0;
    } else {
      const auto at = static_cast<std::size_t>(own - rows.begin());
      // Puts the player near the middle of the page. The comparison comes first because the
      // indexes are unsigned, and subtracting past 0 would wrap around to a huge number.
      first = at > static_cast<std::size_t>(*count / 2) ? at - static_cast<std::size_t>(*count / 2) : 0;
      last = std::min(rows.size(), first + static_cast<std::size_t>(*count));
      // Near the bottom the page slides up to stay full. With 50 rows, count 10 and the player at
      // index 47, first is 42 and last is 50, so first becomes 40. With fewer rows than count it
      // becomes 0.
      first = last > static_cast<std::size_t>(*count) ? last - static_cast<std::size_t>(*count) : 0;
    }
  }
  Json scores = Json::Array();
  for (std::size_t index = first; index < last; ++index) scores.Push(ToUserScore(rows[index]));
  Json answer = Json::Object({{"user_scores", scores}, {"iteration", WeekOf(call, board)}});
  if (board.weekly) answer.Set("next_reset", NextReset(call));
  return answer;
}

// A few players far ahead, then a crowd a few points apart, so that one win passes somebody.
void SeedBoardScores(const Context& context, const std::string& player, int standing, int count) {
  constexpr int kLeaders = 10;
  // Counts from the bottom, with 1 for the last player; a standing past the end is treated as
  // last.
  const int behind = std::max(count - standing, 1);
  // The first ten step down from top, the rest step up from floor. For 50 players on the first
  // board below, standing 0 gets 900, standing 9 gets 540, standing 10 gets 6 + 6 * 39 = 240 and
  // the last gets 6.
  const auto ladder = [&](double top, double leadStep, double crowdStep, double floor) {
    return standing < kLeaders ? top - leadStep * standing : floor + crowdStep * (behind - 1);
  };
  for (const Board& board : Boards()) {
    double score = 0;
    if (board.identifier == "GlobalWeekly2") score = ladder(900, 40, 6, 6);
    if (board.identifier == "Global") score = ladder(60, 3, 0.25, 1);
    if (board.identifier == "OverallXp") score = ladder(6000, 300, 12, 20);
    if (board.identifier == "DailyChallenge") score = ladder(120, 6, 0.34, 1);
    if (board.identifier == "JourneyLevel") score = ladder(400, 20, 1, 2);
    // A board not named above keeps score 0 and gets no row.
    if (score <= 0) continue;
    // Rounding down lets crowd players share a score where the step is below 1: at 0.25, the last
    // four all get 1.
    Record(context, board, player, std::floor(score));
  }
}

void SettleLeaderboardWeeks(const Context& context) {
  const std::int64_t running = RunningWeek(context);
  // Weeks are closed by whichever call comes first after the reset. Several missed weeks are
  // settled in one go, and a week without scores is neither listed nor marked. Week 0 is excluded
  // because all-time boards pay nothing.
  for (const Json& row : context.db.Rows("SELECT DISTINCT week FROM board_scores WHERE week > 0 AND week < ? AND "
                                         "week NOT IN (SELECT week FROM board_weeks WHERE settled = 1)",
                                         {running})) {
    Settle(context, row["week"].AsInt64().value_or(0));
  }
}

RouteGroup LeaderboardRoutes() {
  return {.schema = kSchema,
          .routes = {{"POST", "/api/leaderboard/v2/reportscore/", Report},
                     {"DELETE", "/api/leaderboard/v2/reportscore/", Delete},
                     {"POST", "/api/leaderboard/v3/getleaderboard/", Fetch}},
          .commands = {{"set-score", "Give a player a score on a board", {"player", "board", "score"}, SetScore},
                       {"end-week", "Close the running week and pay its weekly prizes", {}, EndWeek}}};
}

}  // namespace Brackenhold::LocalBackend
