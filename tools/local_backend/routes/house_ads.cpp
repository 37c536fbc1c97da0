// House ads: the selection of an ad group per format and the creatives' files, served with validators and ranges so
// that a cut-short download can resume. The shipped campaigns are served until the folder publishes its own.
// A group may name the language of its texts ("language": "en" or "fa"): it is then served only to players whose game
// speaks that language, or whose language the backend does not know yet.

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/core/crypto.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"
#include "local_backend/players.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {
namespace {

namespace fs = std::filesystem;

// Must agree with the creatives' route at the end of this file, because publishing writes this
// prefix into the stored groups.
constexpr std::string_view kMediaPrefix = "/media/house/";
// Applies to each of the two lists of a request separately.
constexpr std::size_t kMaxSeenIds = 100;
constexpr std::size_t kMaxIdLength = 64;
const std::set<std::string, std::less<>> kFormats = {"banner", "interstitial", "rewarded", "native"};

// The check on id keeps the publication to a single row, which a new one replaces. Files are keyed
// by served name, and publishing does not delete older rows, so earlier addresses can still be
// looked up. A target holds one fault at a time.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS house_ad_publication (id INTEGER PRIMARY KEY CHECK (id = 1), groups TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS house_ad_files (
    name TEXT PRIMARY KEY,
    original TEXT NOT NULL,
    path TEXT NOT NULL,
    digest TEXT NOT NULL,
    modified INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS house_ad_faults (target TEXT PRIMARY KEY, kind TEXT NOT NULL, value TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS house_ad_requests (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    range TEXT,
    if_range TEXT,
    status INTEGER NOT NULL);
)";

// Publication.

/// An asset address that names a file of the published folder becomes the path of its served copy.
void PointAtServedFiles(Json& value, const std::map<std::string, std::string>& served) {
  // Arrays and objects are copied out, changed at any depth and then put back whole.
  if (value.IsArray()) {
    std::vector<Json> items = value.Items();
    for (Json& item : items) PointAtServedFiles(item, served);
    value = Json::Array(std::move(items));
    return;
  }
  if (!value.IsObject()) return;
  std::vector<JsonMember> members = value.Members();
  for (JsonMember& member : members) {
    // Only a text under "url" is looked up, and by the bare file name. "clip.mp4" becomes the
    // media prefix followed by the served name, while an address that names no published file,
    // such as an outside one, stays as it is.
    if (member.name == "url" && member.value.IsString()) {
      const auto found = served.find(member.value.ToString());
      if (found != served.end()) member.value = Json(std::string(kMediaPrefix) + found->second);
    } else {
      PointAtServedFiles(member.value, served);
    }
  }
  value = Json::Object(std::move(members));
}

std::int64_t ModifiedSeconds(const fs::path& file) {
  const auto written = fs::last_write_time(file);
  // The file clock may count from another epoch than the system clock. The difference between
  // their present readings is that shift, and taking it off the file's time leaves Unix seconds.
  const auto offset =
      fs::file_time_type::clock::now().time_since_epoch() -
      std::chrono::duration_cast<fs::file_time_type::duration>(std::chrono::system_clock::now().time_since_epoch());
  return std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch() - offset).count();
}

/// Reads DIR/groups.json and serves every other file of DIR under a name that carries its digest, so that a path
/// never changes its bytes.
std::string Publish(const Context& context, const fs::path& folder) {
  // groups.json is read and checked before the first write, so a folder with a bad one leaves the
  // current publication alone.
  const std::optional<std::string> text = Files::TryRead(folder / "groups.json");
  if (!text) throw Refusal(400, "INVALID", "The folder has no groups.json");
  const std::optional<Json> parsed = Json::TryParse(*text);
  if (!parsed || !(*parsed)["groups"].IsArray()) {
    throw Refusal(400, "INVALID", "groups.json holds {\"groups\": [ad groups]}");
  }
  std::map<std::string, std::string> served;
  std::error_code error;
  // Only files directly in the folder are taken, because a subfolder is not a regular file and is
  // skipped.
  for (const auto& item : fs::directory_iterator(folder, error)) {
    const std::string original = item.path().filename().string();
    if (!item.is_regular_file() || original == "groups.json") continue;
    const std::string content = Files::Read(item.path());
    const std::string digest = Sha256Hex(content);
    // The first 16 hex digits of the digest make the name follow the content: publishing a changed
    // file adds a new name, and publishing an unchanged one replaces its own row.
    const std::string name = fmt::format("{}-{}", digest.substr(0, 16), original);
    // The row keeps the file's absolute path, not its bytes, and Answer reads that path at each
    // request. The folder must therefore stay in place after publishing.
    context.db.Execute("INSERT OR REPLACE INTO house_ad_files VALUES (?, ?, ?, ?, ?)",
                       {name, original, fs::absolute(item.path()).string(), digest, ModifiedSeconds(item.path())});
    served[original] = name;
  }
  Json groups = (*parsed)["groups"];
  // Must follow the loop, since a group may name any file of the folder and the map is complete
  // only now.
  PointAtServedFiles(groups, served);
  context.db.Execute("INSERT OR REPLACE INTO house_ad_publication VALUES (1, ?)", {groups.Dump()});
  return fmt::format("Published {} ad groups and {} files\n", groups.Size(), served.size());
}

/// The published groups; the shipped campaigns before anything was published.
Json Groups(const Context& context) {
  Json row = context.db.Row("SELECT groups FROM house_ad_publication WHERE id = 1");
  // The first read on a new database publishes the shipped folder, so asking for the groups can
  // write. An empty array left by "withdraw" is a row too, so the shipped campaigns do not come
  // back after it.
  if (row.IsNull()) {
    Publish(context, Files::Shipped("local_backend/house_ads"));
    row = context.db.Row("SELECT groups FROM house_ad_publication WHERE id = 1");
  }
  return Json::Parse(row["groups"].ToString());
}

// Selection.

bool ServesFormat(const Json& group, const std::string& format) {
  // Native ads have a list of their own, and one entry in it is enough. The other formats look
  // through the image and video ads, where an ad that names no format suits all three of them.
  if (format == "native") return group["native_ads"].Size() > 0;
  for (const char* list : {"image_ads", "video_ads"}) {
    for (const Json& ad : group[list].Items()) {
      const std::string served = Text::ToLower(ad["format"].AsString().value_or(""));
      if (served.empty() || served == format) return true;
    }
  }
  return false;
}

/// A group that names no language goes to everyone, and a player whose language is not known yet takes any group.
bool ServesLanguage(const Json& group, const std::string& language) {
  const std::string wanted = group["language"].AsString().value_or("");
  return wanted.empty() || language.empty() || wanted == language;
}

/// The language is the backend's to choose by; the client's record of a group has no place for it.
Json AsServed(Json group) {
  group.Remove("language");
  return group;
}

// A missing list means that nothing was seen yet. A list that is there but has the wrong shape or
// size is refused, not cut down. The id length is counted in bytes.
std::vector<std::string> SeenIds(const Json& body, std::string_view name) {
  const Json* list = body.Find(name);
  if (!list) return {};
  if (!list->IsArray() || list->Size() > kMaxSeenIds) {
    throw Refusal(400, "INVALID", fmt::format("\"{}\" is an array of at most {} ids", name, kMaxSeenIds));
  }
  std::vector<std::string> ids;
  for (const Json& id : list->Items()) {
    if (!id.IsString() || id.ToString().size() > kMaxIdLength) {
      throw Refusal(400, "INVALID", fmt::format("\"{}\" holds ids of at most {} characters", name, kMaxIdLength));
    }
    ids.push_back(id.ToString());
  }
  return ids;
}

// The position serves as the age in Select, where a lower one means seen longer ago. It is -1 when
// the id is absent.
std::ptrdiff_t IndexIn(const std::vector<std::string>& ids, const std::string& id) {
  const auto found = std::ranges::find(ids, id);
  return found == ids.end() ? -1 : found - ids.begin();
}

/// Stateless: among the groups of the player's language, a campaign not seen wins, then a group not seen, then the
/// group seen longest ago; the lists are a preference, never an exclusion, and publication order breaks ties.
HttpReply Select(const Call& call) {
  const std::string language = Players::LanguageOf(call, call.Player());
  const Json body = call.Body();
  const std::string format = body["format"].AsString().value_or("");
  if (!kFormats.contains(format))
    throw Refusal(400, "INVALID", "\"format\" is banner, interstitial, rewarded or native");
  const std::vector<std::string> seenGroups = SeenIds(body, "previous_ad_groups");
  const std::vector<std::string> seenCampaigns = SeenIds(body, "previous_campaigns");

  std::vector<Json> candidates;
  const Json groups = Groups(call);
  for (const Json& group : groups.Items()) {
    if (ServesFormat(group, format) && ServesLanguage(group, language)) candidates.push_back(group);
  }
  // Tuples compare from left to right and false sorts before true, so the lowest rank wins. Say
  // groups a, b and c share a seen campaign and the seen groups are [a, b]. Then c ranks (true,
  // false, -1), a (true, true, 0) and b (true, true, 1): c is chosen, and a would be next without
  // it. A group of an unseen campaign beats all three.
  const auto rank = [&](const Json& group) {
    const std::string id = group["id"].AsString().value_or("");
    const bool campaignSeen = IndexIn(seenCampaigns, group["campaign_id"].AsString().value_or("")) >= 0;
    const std::ptrdiff_t groupSeen = IndexIn(seenGroups, id);
    return std::tuple(campaignSeen, groupSeen >= 0, groupSeen);
  };
  const Json* chosen = nullptr;
  for (const Json& candidate : candidates) {
    // The comparison must stay strict, as that keeps the earlier group on a tie. The pointer leads
    // into candidates, which must not change from here on.
    if (!chosen || rank(candidate) < rank(*chosen)) chosen = &candidate;
  }
  // With no candidate the reply holds a null group and is not an error.
  return JsonReply(Json::Object({{"ad_group", chosen ? AsServed(*chosen) : Json()},
                                 {"selection_reason", candidates.size() == 1 ? "only_eligible" : "round_robin"}}));
}

// Creatives.

std::string TypeOf(std::string_view content) {
  // The type is read from the first bytes, so a wrong or missing file extension does not matter.
  if (content.starts_with("\x89PNG")) return "image/png";
  if (content.starts_with("\xff\xd8\xff")) return "image/jpeg";
  // An MP4 file opens with a four-byte box size, so its mark stands at offset 4. The size test
  // keeps substr within the content.
  if (content.size() > 8 && content.substr(4, 4) == "ftyp") return "video/mp4";
  // Blanks before the first tag are skipped. Any text that begins with "<" counts as HTML.
  const std::string start = Text::ToLower(Text::Trim(content.substr(0, 64)));
  if (start.starts_with("<")) return "text/html";
  return "application/octet-stream";
}

// HTTP dates use English names and GMT whatever the locale, hence the tables. Second 0 gives "Thu,
// 01 Jan 1970 00:00:00 GMT". The day table needs Sunday to be day 0, and months count from 1.
std::string HttpDate(std::int64_t seconds) {
  const DateTime time = DateTime::FromUnixSeconds(seconds);
  static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} GMT", kDays[static_cast<int>(time.DayOfWeek())], time.Day(),
                     kMonths[static_cast<std::size_t>(time.Month() - 1)], time.Year(), time.Hour(), time.Minute(),
                     time.Second());
}

/// "bytes=N-" alone; other forms are ignored.
std::optional<std::int64_t> OpenRangeStart(const std::optional<std::string>& header) {
  // A text that passes both tests has at least 7 characters, so the length below cannot go under
  // zero. "bytes=500-" has 10 and yields the 3 characters "500". "bytes=0-99" and "bytes=-500" do
  // not end in a dash, so the whole file is sent for them.
  if (!header || !header->starts_with("bytes=") || !header->ends_with("-")) return std::nullopt;
  return Text::ParseInt64(header->substr(6, header->size() - 7));
}

struct CreativeFault {
  std::string kind;
  std::string value;
};

// A fault may be set on the served name or on the original one. The original name also reaches
// copies of that file from other publications.
std::optional<CreativeFault> FaultOf(const Context& context, const Json& file) {
  const Json row = context.db.Row("SELECT kind, value FROM house_ad_faults WHERE target IN (?, ?) LIMIT 1",
                                  {file["name"], file["original"]});
  if (row.IsNull()) return std::nullopt;
  return CreativeFault{row["kind"].ToString(), row["value"].ToString()};
}

HttpReply Answer(const Call& call, const Json& file, const std::optional<CreativeFault>& fault) {
  const std::string content = Files::Read(file["path"].ToString());
  const auto total = static_cast<std::int64_t>(content.size());
  std::string etag = fmt::format("\"{}\"", file["digest"].ToString().substr(0, 32));
  // The changed tag makes an If-Range with the earlier one fail, so a resuming client gets the
  // whole file again instead of the rest.
  if (fault && fault->kind == "new-etag")
    etag = fmt::format("\"{}-{}\"", file["digest"].ToString().substr(0, 24), fault->value);
  HttpReply reply;
  reply.headers.Set("ETag", etag);
  reply.headers.Set("Last-Modified", HttpDate(file["modified"].AsInt64().value_or(0)));
  reply.headers.Set("Content-Type", fault && fault->kind == "type" ? fault->value : TypeOf(content));
  reply.headers.Set("Accept-Ranges", "bytes");

  std::int64_t start = 0;
  const std::optional<std::int64_t> range = OpenRangeStart(call.request.headers.Find("Range"));
  const std::optional<std::string> ifRange = call.request.headers.Find("If-Range");
  // Without If-Range a range is taken at its word. With it, the value must equal the current tag
  // character for character. A date there does not match, so the reply is the whole file with 200.
  const bool rangeHonoured = range && (!fault || fault->kind != "ignore-range") && (!ifRange || *ifRange == etag);
  if (rangeHonoured) {
    if (*range >= total || *range < 0) {
      return {.status = 416, .headers = {{"Content-Range", fmt::format("bytes */{}", total)}}};
    }
    start = *range;
    reply.status = 206;
    // The end is inclusive: from 400 of 1000 bytes this says "bytes 400-999/1000" and the body
    // holds 600.
    reply.headers.Set("Content-Range", fmt::format("bytes {}-{}/{}", start, total - 1, total));
  }
  reply.body = content.substr(static_cast<std::size_t>(start));
  // Set before a fault shortens the body, so a cut or stalled reply still announces the full
  // length and the client can tell that bytes are missing.
  reply.headers.Set("Content-Length", std::to_string(reply.body.size()));
  // A range ignored may stall too, at an offset of the whole file it sends instead.
  const bool stalls = fault && (fault->kind == "stall" || (fault->kind == "ignore-range" && !fault->value.empty()));
  if (fault && (fault->kind == "cut" || stalls)) {
    // The fault's offset is in the file: a resume that starts at or past it gets the rest.
    const std::int64_t at = Text::ParseInt64(fault->value).value_or(0);
    // With 1000 bytes and a cut at 300, the first request gets 300 bytes, a resume from 100 gets
    // 200, and a resume from 300 gets the remaining 700. An offset past the end keeps all the
    // bytes but still breaks off or hangs after them. An offset of 0 or one that is not a number
    // leaves the reply whole.
    if (at > start) {
      reply.body.resize(static_cast<std::size_t>(std::min(at, total) - start));
      if (fault->kind == "cut") {
        reply.failure = HttpFailure::Interrupted;
      } else {
        reply.hangs = true;
      }
    }
  }
  return reply;
}

HttpReply Creative(const Call& call) {
  const std::string& name = call.parameters.at("name");
  const Json file =
      call.db.Row("SELECT name, original, path, digest, modified FROM house_ad_files WHERE name = ?", {name});
  const std::optional<std::string> range = call.request.headers.Find("Range");
  const std::optional<std::string> ifRange = call.request.headers.Find("If-Range");
  HttpReply reply;
  if (file.IsNull()) {
    // The refusal's reply is taken and not thrown, so that the request still reaches the log at
    // the end of this method.
    reply = Refusal(404, "NOT_FOUND", "No such creative").reply;
  } else if (const std::optional<CreativeFault> fault = FaultOf(call, file); fault && fault->kind == "hang") {
    reply = HttpReply::Hanging();
  } else if (fault && fault->kind == "status") {
    // Without a readable number the status is 500. The body is an HTML page where the client
    // expects media.
    reply = {.status = Text::ParseInt(fault->value).value_or(500),
             .headers = {{"Content-Type", "text/html"}},
             .body = "<html><body>unavailable</body></html>"};
  } else {
    reply = Answer(call, file, fault);
  }
  // Requests for unknown names and faulty replies are logged as well. A missing header is stored
  // as null, and a cut or stalled reply under the 200 or 206 that it began with.
  call.db.Execute("INSERT INTO house_ad_requests (name, range, if_range, status) VALUES (?, ?, ?, ?)",
                  {name, range ? Json(*range) : Json(), ifRange ? Json(*ifRange) : Json(), reply.status});
  return reply;
}

// Commands.

std::string PublishCommand(const Context& context, const std::vector<std::string>& arguments) {
  if (arguments[0] == "publish") {
    if (arguments.size() < 2) throw Refusal(400, "INVALID", "ads publish DIR");
    return Publish(context, arguments[1]);
  }
  if (arguments[0] == "withdraw") {
    // Stores an empty list and does not delete the row, because without a row Groups would publish
    // the shipped campaigns again.
    context.db.Execute("INSERT OR REPLACE INTO house_ad_publication VALUES (1, '[]')");
    return "No ad group is served\n";
  }
  if (arguments[0] == "requests") {
    std::string lines;
    for (const Json& row :
         context.db.Rows("SELECT name, range, if_range, status FROM house_ad_requests ORDER BY seq")) {
      lines +=
          Json::Object(
              {{"name", row["name"]}, {"range", row["range"]}, {"ifRange", row["if_range"]}, {"status", row["status"]}})
              .Dump() +
          "\n";
    }
    return lines;
  }
  if (arguments[0] != "fault") throw Refusal(400, "INVALID", "ads publish DIR | withdraw | fault ... | requests");
  if (arguments.size() == 2 && arguments[1] == "clear") {
    // Creative faults live in this file's table, but a fault of the selection is held by the
    // backend's "fault" command. Clearing has to undo both, and the command is found by its name
    // among all route groups.
    context.db.Execute("DELETE FROM house_ad_faults");
    for (const RouteGroup& group : RouteGroups()) {
      for (const Command& command : group.commands) {
        if (command.name == "fault") command.run(context, {"advertisement/adgroups/select/", "off"});
      }
    }
    return "House ads answer again\n";
  }
  if (arguments.size() < 3) throw Refusal(400, "INVALID", "ads fault TARGET KIND [VALUE], or ads fault clear");
  // The word "select" is taken as a target for the selection below. Other targets are file names,
  // which are not checked against the published files, so a fault can be set before its file is
  // published.
  const std::string& target = arguments[1];
  const std::string& kind = arguments[2];
  const std::string value = arguments.size() > 3 ? arguments[3] : "";
  if (target == "select") {
    // The selection misbehaves through the backend's own route switches.
    for (const RouteGroup& group : RouteGroups()) {
      for (const Command& command : group.commands) {
        if (command.name == "fault") return command.run(context, {"advertisement/adgroups/select/", kind});
      }
    }
  }
  static const std::set<std::string, std::less<>> kKinds = {"cut",  "stall",  "ignore-range", "new-etag",
                                                            "type", "status", "hang"};
  // Creative and Answer test these kinds by name, so one added here needs its branch there to have
  // any effect.
  if (!kKinds.contains(kind)) {
    throw Refusal(400, "INVALID", "The kind is cut N, stall N, ignore-range, new-etag, type TYPE, status N or hang");
  }
  // A second fault on the same target replaces the first. The value may be empty, as "new-etag"
  // and "ignore-range" work without one.
  context.db.Execute("INSERT OR REPLACE INTO house_ad_faults VALUES (?, ?, ?)", {target, kind, value});
  return fmt::format("{}: {} {}\n", target, kind, value);
}

}  // namespace

RouteGroup HouseAdRoutes() {
  return {.schema = kSchema,
          .routes = {{"POST", "/api/advertisement/adgroups/select/", Select}, {"GET", "/media/house/{name}", Creative}},
          .commands = {{"ads",
                        "House ads: publish DIR, withdraw, fault TARGET KIND [VALUE] (a creative or select), "
                        "fault clear, requests",
                        {"action", "argument?", "kind?", "value?"},
                        PublishCommand}}};
}

}  // namespace Brackenhold::LocalBackend
