/*
 * Keeps three maps in step: files owned by an asset key, files detached from their key, and
 * partial downloads. Add, AdoptOrphan and Detach move a file between owners so that it has one
 * record at a time, and Evict and ExpirePartials drop records and return the names left for the
 * caller to delete. Adopt reconciles the maps with a folder listing, while ToJson and Parse carry
 * them across runs. The current time is always passed in, in seconds, and sizes below zero count
 * as zero in totals.
 */
#include "ads/house/logic/ad_file_index.h"

#include <algorithm>
#include <utility>

#include "engine/core/text.h"
#include "engine/net/url.h"

namespace Brackenhold::Ads::House {

namespace {

bool IsEmpty(std::optional<std::string_view> text) { return !text || text->empty(); }

std::int64_t Counted(std::int64_t size) { return std::max<std::int64_t>(0, size); }

std::optional<std::string> WebPath(std::string_view text) {
  const auto url = Url::Parse(text);
  if (!url || !url->IsWeb()) return std::nullopt;
  return url->path;
}

template <class Map>
Json RecordsJson(const Map& records) {
  Json array = Json::Array();
  for (const auto& [name, record] : records) array.Push(Brackenhold::ToJson(record));
  return array;
}

}  // namespace

std::optional<std::string> AdFileIndex::KeyFor(std::optional<std::string_view> url) {
  if (!url || Text::IsBlank(*url)) return std::nullopt;
  const std::string text = Text::Trim(*url);
  if (auto path = WebPath(text)) return path;
  // An address without a scheme parses only once it is given one; https serves merely to reach the
  // path, which is all that is kept.
  if (text.starts_with("//")) {
    if (auto path = WebPath("https:" + text)) return path;
  }
  // Text that is no web address still gets a key, cut at the query or fragment and rooted:
  // "img/a.png?v=2" becomes "/img/a.png".
  std::string key = text.substr(0, text.find_first_of("?#"));
  return key.starts_with('/') ? key : "/" + key;
}

std::int64_t AdFileIndex::TotalBytes() const {
  std::int64_t total = 0;
  // Detached files still occupy the disk, so they count towards the cap as well.
  for (const auto* records : {&_byKey, &_detached}) {
    for (const auto& [name, record] : *records) total += Counted(record.size);
  }
  return total;
}

const AdFileIndex::FileRecord* AdFileIndex::Find(std::optional<std::string_view> key) const {
  if (!key) return nullptr;
  const auto found = _byKey.find(*key);
  return found == _byKey.end() ? nullptr : &found->second;
}

const AdFileIndex::FileRecord* AdFileIndex::FindFile(std::optional<std::string_view> file) const {
  if (!file) return nullptr;
  for (const auto& [key, record] : _byKey) {
    if (record.file == *file) return &record;
  }
  return nullptr;
}

bool AdFileIndex::Touch(std::string_view key, std::int64_t now) {
  const auto found = _byKey.find(key);
  if (found == _byKey.end()) return false;
  // An earlier clock reading must not move the last use back, or Evict would pick the file too
  // soon.
  found->second.lastUsed = std::max(found->second.lastUsed, now);
  return true;
}

std::optional<std::string> AdFileIndex::Add(std::string_view key, std::string_view file, std::int64_t size,
                                            std::int64_t now) {
  if (key.empty() || file.empty()) return std::nullopt;
  std::optional<std::string> displaced;
  // Adding the same file under its key again displaces nothing. With a new name, say "b" in place
  // of "a", the record of "a" moves to the detached files, where Evict can find it later.
  if (const auto old = _byKey.find(key); old != _byKey.end() && old->second.file != file) {
    displaced = old->second.file;
    _detached.insert_or_assign(*displaced, old->second);
  }
  if (const auto detached = _detached.find(file); detached != _detached.end()) _detached.erase(detached);
  // A file belongs to one key only. If another key kept naming it, evicting that key would delete
  // the file from under this one.
  std::erase_if(_byKey, [&](const auto& entry) { return entry.first != key && entry.second.file == file; });
  _byKey.insert_or_assign(std::string(key), FileRecord{std::string(key), std::string(file), Counted(size), now});
  return displaced;
}

std::optional<std::string> AdFileIndex::AdoptOrphan(std::string_view key, std::string_view namePrefix,
                                                    std::int64_t now) {
  if (key.empty() || namePrefix.empty() || _byKey.contains(key)) return std::nullopt;
  auto newest = _byKey.end();
  for (auto entry = _byKey.begin(); entry != _byKey.end(); ++entry) {
    if (!entry->first.starts_with(OrphanKeyPrefix) || !entry->second.file.starts_with(namePrefix)) continue;
    // The strict comparison keeps the first orphan in key order when two were last used at the
    // same moment.
    if (newest == _byKey.end() || entry->second.lastUsed > newest->second.lastUsed) newest = entry;
  }
  if (newest == _byKey.end()) return std::nullopt;
  // The key of a map entry can't be changed in place, so the record is taken out, renamed and
  // inserted again.
  FileRecord record = std::move(newest->second);
  _byKey.erase(newest);
  record.key = std::string(key);
  record.lastUsed = now;
  std::string file = record.file;
  _byKey.insert_or_assign(std::string(key), std::move(record));
  return file;
}

bool AdFileIndex::Remove(std::optional<std::string_view> key) {
  if (!key) return false;
  const auto found = _byKey.find(*key);
  if (found == _byKey.end()) return false;
  _byKey.erase(found);
  return true;
}

bool AdFileIndex::RemoveFile(std::string_view file) {
  bool removed = false;
  if (const auto detached = _detached.find(file); detached != _detached.end()) {
    _detached.erase(detached);
    removed = true;
  }
  // The erase stands before the "or", so the owned files are searched even when a detached record
  // was already removed.
  return std::erase_if(_byKey, [&](const auto& entry) { return entry.second.file == file; }) > 0 || removed;
}

void AdFileIndex::Detach(std::string_view file, std::int64_t size) {
  if (file.empty()) return;
  const auto held = std::ranges::find_if(_byKey, [&](const auto& entry) { return entry.second.file == file; });
  if (held != _byKey.end()) {
    // An owned file keeps its recorded size and last use, and the size passed in is ignored. That
    // size is used only for a file without an owner, whose record gets no key.
    FileRecord record = std::move(held->second);
    _byKey.erase(held);
    _detached.insert_or_assign(std::string(file), std::move(record));
    return;
  }
  _detached.insert_or_assign(std::string(file), FileRecord{std::nullopt, std::string(file), Counted(size), 0});
}

bool AdFileIndex::IsDetached(std::optional<std::string_view> file) const { return file && _detached.contains(*file); }

std::vector<std::string> AdFileIndex::Evict(std::int64_t capBytes, const FileTest& isPinned, std::int64_t now) {
  auto pinned = [&](const std::string& file) { return isPinned && isPinned(file); };
  std::vector<std::string> doomed;
  // Detached files go whatever the total and however recent their use; only a pin holds them back.
  // Without a pin test nothing counts as pinned.
  std::erase_if(_detached, [&](const auto& entry) {
    if (pinned(entry.first)) return false;
    doomed.push_back(entry.first);
    return true;
  });
  std::int64_t total = TotalBytes();
  if (total <= capBytes) return doomed;

  std::vector<const FileRecord*> candidates;
  for (const auto& [key, record] : _byKey) {
    // Pinned and recently used files are never candidates, so the total may stay above the cap. A
    // last use in the future gives a negative age and also spares the file.
    if (!pinned(record.file) && now - record.lastUsed >= RecentUseGraceSeconds) candidates.push_back(&record);
  }
  std::ranges::stable_sort(candidates, [](const FileRecord* a, const FileRecord* b) {
    return std::tie(a->lastUsed, a->file) < std::tie(b->lastUsed, b->file);
  });
  std::vector<std::string> evictedKeys;
  // With a cap of 100 and idle files of 60 and 50 bytes, the older 60 goes first; the total falls
  // from 110 to 50 and the loop stops.
  for (const FileRecord* record : candidates) {
    if (total <= capBytes) break;
    total -= Counted(record->size);
    doomed.push_back(record->file);
    // The key is copied because the record that holds it is destroyed by the erase below. It can
    // be read without a check since owned records are stored with a key by Add, AdoptOrphan, Adopt
    // and Parse alike.
    evictedKeys.push_back(*record->key);
  }
  for (const std::string& key : evictedKeys) _byKey.erase(key);
  return doomed;
}

int AdFileIndex::Adopt(const std::vector<DiskFile>& onDisk, const std::map<std::string, std::string>& knownKeys) {
  std::map<std::string, const DiskFile*> present;
  for (const DiskFile& file : onDisk) {
    if (!file.name.empty()) present.insert_or_assign(file.name, &file);
  }
  // Records of vanished files go first, which also frees their keys for files that are on disk.
  std::erase_if(_byKey, [&](const auto& entry) { return !present.contains(entry.second.file); });
  std::erase_if(_detached, [&](const auto& entry) { return !present.contains(entry.first); });

  int added = 0;
  for (const auto& [name, file] : present) {
    if (auto held = std::ranges::find_if(_byKey, [&](const auto& entry) { return entry.second.file == name; });
        held != _byKey.end()) {
      held->second.size = file->size;
    } else if (const auto detached = _detached.find(name); detached != _detached.end()) {
      detached->second.size = file->size;
    } else {
      const auto known = knownKeys.find(name);
      // A known key that another file already holds is not taken over. If two names map to one
      // key, the first in name order gets it and the second becomes an orphan, such as
      // "orphan:b.png".
      const bool useKnown = known != knownKeys.end() && !known->second.empty() && !_byKey.contains(known->second);
      const std::string key = useKnown ? known->second : std::string(OrphanKeyPrefix) + name;
      // The last write stands in for the last use, so a found file takes its place by age in
      // eviction.
      _byKey.insert_or_assign(key, FileRecord{key, name, Counted(file->size), file->lastWrite});
      ++added;
    }
  }
  return added;
}

const AdFileIndex::PartialRecord* AdFileIndex::FindPartial(std::string_view key) const {
  const auto found = _partials.find(key);
  return found == _partials.end() ? nullptr : &found->second;
}

void AdFileIndex::SetPartial(std::string_view key, std::string_view file, std::optional<std::string> validator,
                             std::int64_t started) {
  if (key.empty() || file.empty()) return;
  _partials.insert_or_assign(std::string(key),
                             PartialRecord{std::string(key), std::string(file), std::move(validator), started});
}

bool AdFileIndex::RemovePartial(std::optional<std::string_view> key) {
  if (!key) return false;
  const auto found = _partials.find(*key);
  if (found == _partials.end()) return false;
  _partials.erase(found);
  return true;
}

std::vector<std::string> AdFileIndex::ExpirePartials(std::int64_t now, const FileTest& fileExists) {
  std::vector<std::string> doomed;
  std::erase_if(_partials, [&](const auto& entry) {
    const PartialRecord& record = entry.second;
    const bool exists = !fileExists || fileExists(record.file);
    // The first test matters when the clock was set back: the difference would be negative and the
    // partial would seem young until the clock caught up.
    if (now >= record.started && now - record.started < PartialMaxAgeSeconds && exists) return false;
    // A file that is already gone loses its record but is not reported, as there is nothing to
    // delete.
    if (exists) doomed.push_back(record.file);
    return true;
  });
  return doomed;
}

bool AdFileIndex::IsKnownPartial(std::optional<std::string_view> file) const {
  return file && std::ranges::any_of(_partials, [&](const auto& entry) { return entry.second.file == *file; });
}

std::string AdFileIndex::ToJson() const {
  return Json::Object({{"version", 1},
                       {"files", RecordsJson(_byKey)},
                       {"partials", RecordsJson(_partials)},
                       {"detached", RecordsJson(_detached)}})
      .Dump();
}

AdFileIndex AdFileIndex::Parse(std::string_view json, bool& corrupt) {
  corrupt = false;
  AdFileIndex index;
  if (Text::IsBlank(json)) return index;
  Stored stored;
  try {
    const Json tree = Json::Parse(json);
    if (!tree.IsObject()) throw JsonError("the index is not an object");
    stored = FromJson<Stored>(tree);
  } catch (const JsonError&) {
    corrupt = true;
    return index;
  }
  for (const auto& record : stored.files) {
    // The first record to name a file wins, which upholds one key per file even when the stored
    // text does not.
    if (!record || IsEmpty(record->key) || record->file.empty() || index.FindFile(record->file)) continue;
    index._byKey.insert_or_assign(*record->key, *record);
  }
  for (const auto& record : stored.detached) {
    // Owned files are loaded before this loop, so a file listed in both places stays owned and is
    // not handed to Evict as detached.
    if (!record || record->file.empty() || index.FindFile(record->file)) continue;
    index._detached.insert_or_assign(record->file, *record);
  }
  for (const auto& record : stored.partials) {
    if (!record || record->key.empty() || record->file.empty()) continue;
    index._partials.insert_or_assign(record->key, *record);
  }
  return index;
}

}  // namespace Brackenhold::Ads::House
