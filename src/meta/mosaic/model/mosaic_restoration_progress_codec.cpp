/*
 * Turns progress into compact JSON and back. For each pattern the writer finds the commonest shape
 * of numbered id, a prefix with a digit count, and stores ids that fit it as numbers and the rest
 * as text; the reader rebuilds the ids from both. Bad content surfaces as an empty optional or as
 * an exception from Fail, and TryDeserialize turns both into an empty result. Numbered ids are
 * read back before the others, so a round trip keeps the regions of a pattern but not always their
 * order.
 */
#include "meta/mosaic/model/mosaic_restoration_progress_codec.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/text.h"

namespace Brackenhold::Meta::Mosaic::MosaicRestorationProgressCodec {
namespace {

// The largest 32-bit int, 2147483647, has ten digits. The limit also bounds the sum in TrySplitId
// and the padding width that a stored entry may ask for.
constexpr int kMaxDigits = 10;

[[noreturn]] void Fail(const char* message) { throw MosaicProgressFormatError(message); }

// ---- Writing ----

struct SplitId {
  std::string prefix;
  int digits = 0;
  int number = 0;
};

/// The trailing run of ASCII digits as a number that fits an int, and what stands before it.
std::optional<SplitId> TrySplitId(const std::string& id) {
  // "r05" gives prefix "r", 2 digits and number 5; "tower" has no trailing digits and gives none.
  // The digit count is kept because the number alone has lost the leading zeros.
  std::size_t start = id.size();
  while (start > 0 && id[start - 1] >= '0' && id[start - 1] <= '9') --start;
  const int digits = static_cast<int>(id.size() - start);
  if (digits == 0 || digits > kMaxDigits) return std::nullopt;
  // Ten digits can reach 9999999999, past an int, so the sum is built in 64 bits and checked
  // afterwards.
  std::int64_t number = 0;
  for (std::size_t i = start; i < id.size(); ++i) number = number * 10 + (id[i] - '0');
  if (number > std::numeric_limits<int>::max()) return std::nullopt;
  return SplitId{id.substr(0, start), digits, static_cast<int>(number)};
}

// The width is a minimum: with prefix "r" and 2 digits, 5 becomes "r05" and 100 becomes "r100".
std::string Padded(const std::string& prefix, std::int64_t number, int digits) {
  return prefix + fmt::format("{:0{}}", number, digits);
}

/// Puts the fields that this build does not know back under "extra", when there are any.
void AddExtra(Json& object, const std::optional<Json>& extra) {
  if (extra && extra->IsObject() && extra->Size() > 0) object.Set("extra", *extra);
}

Json EncodePattern(const MosaicPatternProgressRecord& record) {
  // The group of the most ids wins; of equal groups, the one that reached that count first.
  std::map<std::pair<std::string, int>, int> counts;
  std::optional<std::pair<std::string, int>> best;
  int bestCount = 0;
  for (const std::string& id : record.completedRegionIds) {
    if (Text::IsBlank(id)) Fail("Mosaic progress has an empty region ID.");
    // For "r01", "r02", "r005" and "tower", the group of "r" with 2 digits reaches a count of 2
    // and wins, "r" with 3 digits reaches 1, and "tower" is not counted.
    if (const auto split = TrySplitId(id)) {
      std::pair<std::string, int> group{split->prefix, split->digits};
      if (const int count = ++counts[group]; count > bestCount) {
        bestCount = count;
        best = std::move(group);
      }
    }
  }

  Json tiles = Json::Array();
  Json ids = Json::Array();
  for (const std::string& id : record.completedRegionIds) {
    const auto split = TrySplitId(id);
    // An id becomes a number only if padding that number gives back exactly the same text, as the
    // reader will do. With "r" and 2 digits, "r100" passes although it has three digits, while
    // "r5" would come back as "r05" and is therefore kept as text.
    const bool isTile =
        best && split && split->prefix == best->first && Padded(best->first, split->number, best->second) == id;
    if (isTile) {
      tiles.Push(split->number);
    } else {
      ids.Push(id);
    }
  }

  Json entry = Json::Object();
  if (tiles.Size() > 0) {
    // A tile is pushed only when there is a best group, so it can be dereferenced here.
    entry.Set("prefix", best->first);
    entry.Set("digits", best->second);
    entry.Set("tiles", std::move(tiles));
  }
  // A pattern without regions is written as an empty "ids" list, so its record survives; when
  // there are tiles and no other ids, "ids" is left out.
  if (ids.Size() > 0 || !entry.Has("tiles")) entry.Set("ids", std::move(ids));
  AddExtra(entry, record.extraSaveFields);
  return entry;
}

// ---- Reading ----

/// A copy of the object's "extra" (when that name is known), then every member whose name is not, replacing.
Json ReadExtra(const Json& object, std::initializer_list<std::string_view> known) {
  // For version 2, an "extra" of {"a":1} beside an unknown member "b":3 gives {"a":1,"b":3}.
  // Folding both into one object keeps "extra" from nesting deeper with each load and save.
  Json extra = Json::Object();
  // The reader of the older form does not list "extra", so there a member of that name is carried
  // like any other unknown one.
  const bool knowsExtra = std::ranges::find(known, std::string_view("extra")) != known.end();
  if (const Json* carried = object.Find("extra"); knowsExtra && carried) {
    if (!carried->IsObject()) Fail("Mosaic extra fields must be an object.");
    extra = *carried;
  }
  for (const JsonMember& member : object.Members()) {
    if (std::ranges::find(known, member.name) == known.end()) extra.Set(member.name, member.value);
  }
  return extra;
}

std::optional<Json> ExtraOrNone(Json extra) {
  return extra.Size() > 0 ? std::optional(std::move(extra)) : std::nullopt;
}

std::string ReadString(const Json& value) {
  if (!value.IsString()) Fail("Mosaic IDs must be strings.");
  return *value.AsString();
}

int ReadNumber(const Json& value) {
  const std::optional<std::int64_t> number = value.IsInteger() ? value.AsInt64() : std::nullopt;
  if (!number || *number < 0 || *number > std::numeric_limits<int>::max())
    Fail("Mosaic tile numbers must be nonnegative integers.");
  return static_cast<int>(*number);
}

/// Null or missing adds nothing.
void ReadIds(const Json* value, MosaicPatternProgressRecord& record) {
  if (!value || value->IsNull()) return;
  if (!value->IsArray()) Fail("Mosaic region IDs must be an array.");
  for (const Json& item : value->Items()) {
    const std::string id = ReadString(item);
    if (Text::IsBlank(id)) Fail("Mosaic progress has an empty region ID.");
    // Add drops repeats, so an id already rebuilt from the tiles is not entered twice.
    record.Add(id);
  }
}

bool ReadTiles(const Json& entry, MosaicPatternProgressRecord& record) {
  // Without "tiles" the entry is valid only if "prefix" and "digits" are absent too. False makes
  // the caller refuse the whole text, not just this pattern.
  if (!entry.Has("tiles")) return !entry.Has("prefix") && !entry.Has("digits");
  const Json& prefix = entry["prefix"];
  const std::optional<int> digits = entry["digits"].IsInteger() ? entry["digits"].AsInt() : std::nullopt;
  const Json& tiles = entry["tiles"];
  if (!prefix.IsString() || !digits || *digits < 1 || *digits > kMaxDigits || !tiles.IsArray()) return false;
  // Prefix "r", 2 digits and tiles [5,12] add "r05" and "r12".
  for (const Json& tile : tiles.Items()) record.Add(Padded(*prefix.AsString(), ReadNumber(tile), *digits));
  return true;
}

std::optional<MosaicRestorationProgressData> ReadVersion2(const Json& root) {
  const Json& patterns = root["patterns"];
  if (!root["v"].IsInteger() || root["v"].AsInt() != StorageVersion || !patterns.IsObject()) return std::nullopt;
  MosaicRestorationProgressData progress;
  progress.extraSaveFields = ExtraOrNone(ReadExtra(root, {"v", "patterns", "extra"}));
  for (const JsonMember& member : patterns.Members()) {
    if (Text::IsBlank(member.name) || !member.value.IsObject()) return std::nullopt;
    const Json& entry = member.value;
    // The reference is good for this round only, as the next GetOrCreate may move the records.
    MosaicPatternProgressRecord& record = progress.GetOrCreate(member.name);
    record.extraSaveFields = ExtraOrNone(ReadExtra(entry, {"prefix", "digits", "tiles", "ids", "extra"}));
    if (!ReadTiles(entry, record)) return std::nullopt;
    ReadIds(entry.Find("ids"), record);
  }
  return progress;
}

std::optional<MosaicRestorationProgressData> ReadLegacy(const Json& root) {
  const Json* version = root.Find("version");
  const Json& patterns = root["patterns"];
  // A missing "version" is accepted as 1; any other value is refused.
  if ((version && (!version->IsInteger() || version->AsInt() != 1)) || !patterns.IsArray()) return std::nullopt;
  MosaicRestorationProgressData progress;
  progress.extraSaveFields = ExtraOrNone(ReadExtra(root, {"version", "patterns"}));
  for (const Json& element : patterns.Items()) {
    const Json& id = element["patternId"];
    // One bad or repeated pattern id refuses the whole text, which is why the record below can be
    // appended without a search.
    if (!element.IsObject() || !id.IsString() || Text::IsBlank(*id.AsString()) || progress.Find(*id.AsString()))
      return std::nullopt;
    MosaicPatternProgressRecord& record = progress.patterns.emplace_back(*id.AsString());
    record.extraSaveFields = ExtraOrNone(ReadExtra(element, {"patternId", "completedRegionIds"}));
    ReadIds(element.Find("completedRegionIds"), record);
  }
  return progress;
}

}  // namespace

std::string Serialize(const MosaicRestorationProgressData* progress) {
  Json patterns = Json::Object();
  // Null progress is written as a valid root with no patterns.
  if (progress) {
    for (const MosaicPatternProgressRecord& record : progress->patterns) {
      // A blank name is stopped here because ReadVersion2 would refuse the entire text over it.
      if (Text::IsBlank(record.patternId)) Fail("Mosaic progress has no pattern ID.");
      if (patterns.Has(record.patternId)) Fail("Mosaic progress has duplicate pattern IDs.");
      patterns.Set(record.patternId, EncodePattern(record));
    }
  }
  Json root = Json::Object({{"v", StorageVersion}, {"patterns", std::move(patterns)}});
  if (progress) AddExtra(root, progress->extraSaveFields);
  return root.Dump();
}

std::optional<ReadResult> TryDeserialize(std::string_view json) {
  if (Text::IsBlank(json)) return std::nullopt;
  try {
    const std::optional<Json> root = Json::TryParse(json);
    if (!root || !root->IsObject()) return std::nullopt;
    // The presence of "v" alone picks the reader. A text with "v":3 gives none and is not tried as
    // the older form.
    if (root->Has("v")) {
      if (auto progress = ReadVersion2(*root)) return ReadResult{std::move(*progress), false};
    } else if (auto progress = ReadLegacy(*root)) {
      return ReadResult{std::move(*progress), true};
    }
  } catch (const MosaicProgressFormatError&) {
  } catch (const JsonError&) {
  }
  return std::nullopt;
}

MosaicRestorationProgressData Deserialize(std::string_view json) {
  std::optional<ReadResult> read = TryDeserialize(json);
  if (!read) Fail("Unrecognized mosaic progress format.");
  return std::move(read->progress);
}

}  // namespace Brackenhold::Meta::Mosaic::MosaicRestorationProgressCodec
