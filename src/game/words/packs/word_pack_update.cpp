/*
 * Runs one update as a chain of coroutines. Run asks the source for a manifest newer than the
 * words in use, leaves out the files that equal the shipped ones, and fetches the others side by
 * side. Hashing, unpacking, rule checks and saving happen on workers, and their results come back
 * as Fetched values. Damaged or missing downloads end the attempt before anything is activated,
 * while files that break the rules are replaced by what is in use. The store is marked as checked
 * only after that.
 */
#include "game/words/packs/word_pack_update.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/crypto.h"
#include "engine/core/gzip.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/workers.h"
#include "game/words/rules/lesson_words.h"
#include "game/words/rules/word_normalize_util.h"
#include "game/words/rules/word_pack_rules.h"
#include "game/words/word_files.h"

namespace Brackenhold::Game::WordPacks {
namespace {

/// What the steps of one update share. Workers get copies.
struct Job {
  std::shared_ptr<WordPackStore> store;
  std::shared_ptr<IWordPackSource> source;
  std::string language;
  std::string pack;
  /// Normalised.
  std::vector<std::string> answers;
};

// The outcome for one file. Without a problem, a checked copy is in the store. A problem with
// `retry` is a failed transfer; one without it is a refusal of the content itself.
struct Fetched {
  WordPackFile file;
  WordPackRules::Problem problem;
  /// The file may arrive intact next time.
  bool retry = false;
};

/// All results in order, once every task has ended.
template <class T>
Task<std::vector<T>> ResultsOf(std::vector<Task<T>> tasks) {
  co_await WhenAll({tasks.begin(), tasks.end()});
  std::vector<T> results;
  // Results are read by position, not by the order in which the tasks ended. FilesThatDiffer
  // relies on this to match result i with file i.
  for (const Task<T>& task : tasks) results.push_back(task.Result());
  co_return results;
}

Task<bool> IsShipped(WordPackFile file) {
  std::optional<std::string> text = co_await WordFiles::ReadShippedAsync(file.name);
  // A file that the app does not ship counts as different and is therefore downloaded.
  if (!text) co_return false;
  co_return co_await RunOnWorker([content = std::move(*text)] { return Sha256Hex(content); }) == file.sha256;
}

Task<std::vector<WordPackFile>> FilesThatDiffer(std::vector<WordPackFile> files) {
  std::vector<Task<bool>> checks;
  for (const WordPackFile& file : files) checks.push_back(IsShipped(file));
  const std::vector<bool> shipped = co_await ResultsOf(std::move(checks));
  std::vector<WordPackFile> needed;
  for (size_t i = 0; i < files.size(); ++i) {
    // Files equal to the shipped ones are left out. The store then has no copy of them, and the
    // reader falls back to the shipped file.
    if (!shipped[i]) needed.push_back(files[i]);
  }
  co_return needed;
}

/// The lessons cannot be finished without their words, so those are kept like answers.
std::vector<std::string> WordsToKeep(const std::vector<std::string>& answers, std::string_view language) {
  std::vector<std::string> words;
  for (const std::string& answer : answers) {
    // Normalised in the same language as the pack, which the rule check expects of `Job::answers`.
    if (!answer.empty()) words.push_back(WordNormalizeUtil::NormalizeStringAllLanguages(answer, language));
  }
  std::ranges::copy(LessonWords(language), back_inserter(words));
  return words;
}

/// None when the data is corrupt or unpacks to more than `size`. A source may also deliver a file as it is.
std::optional<std::string> Unzip(const std::string& downloaded, std::int64_t size) {
  // A gzip stream starts with these two bytes. Valid UTF-8 text cannot, since 8B may not follow 1F
  // there, so a plain word file is not mistaken for a packed one.
  if (!downloaded.starts_with("\x1F\x8B")) return downloaded;
  try {
    return Gunzip(downloaded, static_cast<size_t>(size));
  } catch (const GzipError&) {
    return std::nullopt;
  }
}

/// None when there is no intact copy from an earlier attempt.
std::optional<Fetched> CheckStoredCopy(const Job& job, const WordPackFile& file) {
  const std::optional<std::string> kept = job.store->ReadFile(job.language, file.sha256);
  // The digest is computed again because the file may have been damaged on the disk since it was
  // saved. Such a copy is downloaded anew.
  if (!kept || Sha256Hex(*kept) != file.sha256) return std::nullopt;
  // The rules run again although the copy passed them when it was saved: the answers to keep may
  // have grown since then.
  return Fetched{file, WordPackRules::Check(job.language, file.name, *kept, job.answers)};
}

Fetched CheckAndSave(const Job& job, const WordPackFile& file, const std::string& downloaded) {
  const std::optional<std::string> content = Unzip(downloaded, file.size);
  // Size and digest are those of the unpacked text. A mismatch is blamed on the transfer and may
  // be retried; whatever fails after this point lies in the published content, which another
  // download would not change.
  if (!content || std::ssize(*content) != file.size || Sha256Hex(*content) != file.sha256) {
    return {.file = file, .problem = "arrived damaged", .retry = true};
  }
  if (!Text::IsValidUtf8(*content)) return {file, "is not UTF-8"};
  const WordPackRules::Problem problem = WordPackRules::Check(job.language, file.name, *content, job.answers);
  // Only accepted content is saved, so a refused file leaves nothing behind in the store.
  if (!problem) job.store->SaveFile(job.language, file.sha256, *content);
  return {file, problem};
}

Task<Fetched> Fetch(Job job, WordPackFile file) {
  // A copy kept from an earlier attempt spares the download, so a retry fetches only what is still
  // absent.
  if (auto stored = co_await RunOnWorker([job, file] { return CheckStoredCopy(job, file); })) co_return *stored;
  std::optional<std::string> downloaded = co_await job.source->GetFile(job.pack, file);
  if (!downloaded) co_return {.file = file, .problem = "could not be downloaded", .retry = true};
  co_return co_await RunOnWorker(
      [job, file, bytes = std::move(*downloaded)] { return CheckAndSave(job, file, bytes); });
}

Task<std::vector<Fetched>> FetchChangedFiles(Job job, std::vector<WordPackFile> files, AnswerWords answers) {
  const std::vector<WordPackFile> needed = co_await FilesThatDiffer(std::move(files));
  if (answers && std::ranges::any_of(needed, WordPackRules::IsDictionary, &WordPackFile::name)) {
    // `answers()` runs here, while the closure is being made, and not on the worker. Only the
    // normalising of its words is moved there.
    job.answers =
        co_await RunOnWorker([words = answers(), language = job.language] { return WordsToKeep(words, language); });
  }
  std::vector<Task<Fetched>> fetches;
  // Fetch takes the job by value, so the answers must be filled in before this loop.
  for (const WordPackFile& file : needed) fetches.push_back(Fetch(job, file));
  co_return co_await ResultsOf(std::move(fetches));
}

/// Puts the entry in use in the place of each refused file; without one, the shipped file stays in use.
void KeepFilesInUse(WordPackManifest& manifest, const std::vector<Fetched>& fetched,
                    const std::optional<WordPackManifest>& active) {
  for (const auto& [file, problem, retry] : fetched) {
    // Run has already given up if any file asked for a retry, so a problem here is a final
    // refusal.
    if (!problem) continue;
    Log::Warning("[WordPacks] {} {}: kept the {} in use, the new one {}", manifest.pack, manifest.version, file.name,
                 *problem);
    // The entry is there to be found, since the fetched files were picked from this manifest's own
    // list.
    const auto refused = std::ranges::find(*manifest.files, file.name, &WordPackFile::name);
    // The old entry brings its digest along. If version 15 has a bad dictionary, the manifest is
    // stored as 15 but names the dictionary of 14, and Activate does not delete that file as
    // unlisted.
    if (const WordPackFile* inUse = active ? active->FindFile(file.name) : nullptr) {
      *refused = *inUse;
    } else {
      manifest.files->erase(refused);
    }
  }
}

bool IsWorthFetching(const Job& job, const std::optional<WordPackManifest>& manifest, std::int64_t currentVersion) {
  if (!manifest || manifest->version <= currentVersion) return false;
  const WordPackRules::Problem problem = WordPackRules::CheckManifest(job.language, job.pack, *manifest);
  if (problem) Log::Warning("[WordPacks] Refused {} {}: {}", job.pack, manifest->version, *problem);
  return !problem;
}

Task<bool> Run(Job job, AnswerWords answers) {
  const std::optional<WordPackManifest> active = job.store->ActiveManifest(job.language);
  // Without an active pack the shipped version counts: with 12 shipped, only 13 or later is worth
  // fetching.
  const std::int64_t current = std::max(active ? active->version : 0, ShippedVersion(job.language));
  IWordPackSource::Offer offer = co_await job.source->GetManifest(job.pack, current);
  if (!offer.found) co_return false;
  if (!IsWorthFetching(job, offer.manifest, current)) {
    // Nothing new and a refused manifest are both final answers, so the language now rests until
    // the check interval has passed.
    job.store->MarkChecked(job.language, DateTime::UtcNow());
    co_return false;
  }

  WordPackManifest& manifest = *offer.manifest;
  const std::vector<Fetched> fetched = co_await FetchChangedFiles(job, *manifest.files, std::move(answers));
  // One failed transfer stops the whole pack, so that a mixed set is not activated. The files that
  // did arrive stay in the store under their digests for the next attempt.
  if (const auto failed = std::ranges::find_if(fetched, &Fetched::retry); failed != fetched.end()) {
    Log::Warning("[WordPacks] {} {}: {} {}; trying again later", job.pack, manifest.version, failed->file.name,
                 *failed->problem);
    co_return false;
  }

  KeepFilesInUse(manifest, fetched, active);
  // If the disk fails here, the exception skips the marking below. UpdateNow then returns false
  // and the language stays due.
  job.store->Activate(job.language, manifest);
  job.store->MarkChecked(job.language, DateTime::UtcNow());
  Log::Info("[WordPacks] Using {} {}", job.pack, manifest.version);
  co_return true;
}

}  // namespace

Task<bool> UpdateNow(std::shared_ptr<WordPackStore> store, std::shared_ptr<IWordPackSource> source,
                     std::string language, AnswerWords answers) {
  try {
    co_return co_await Run({store, source, language, WordPackManifest::PackName(language)}, std::move(answers));
  } catch (const std::exception& error) {
    Log::Warning("[WordPacks] {} update failed: {}", language, error.what());
  }
  co_return false;
}

}  // namespace Brackenhold::Game::WordPacks
