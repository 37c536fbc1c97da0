/*
 * Decides when a language is due and lets one update per language run at a time.
 * UpdateWhenPossible and UpdateWithin both go through UpdateIfDue, which skips languages that are
 * already answered, and then through Update, which starts UpdateNow or joins the one that is
 * running. They share the check time in the store, read by Answered, as the sign that no more
 * tries are needed.
 */
#include "game/words/packs/word_packs.h"

#include <array>
#include <map>

#include "engine/core/cancellation.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/net/http.h"
#include "game/words/packs/pelm_storage_word_pack_source.h"
#include "game/words/packs/word_pack_update.h"
#include "game/words/word_files.h"

namespace Brackenhold::Game::WordPacks {
namespace {

// The waits follow one another, so the tries come about 1, 6 and 21 minutes after the first one,
// plus the time that the tries themselves take.
constexpr std::array RetryDelays{TimeSpan::FromMinutes(1), TimeSpan::FromMinutes(5), TimeSpan::FromMinutes(15)};

PerRun<std::shared_ptr<WordPackStore>> store{WordPackStore::CreateDefault};
PerRun<std::shared_ptr<IWordPackSource>> source{
    []() -> std::shared_ptr<IWordPackSource> { return std::make_shared<PelmStorageWordPackSource>(); }};
PerRun<std::map<std::string, std::int64_t, std::less<>>> shippedVersions;
/// Each language's latest update; it may have ended.
PerRun<std::map<std::string, Task<bool>>> updates;
/// The languages whose retries wait, each with what ends its wait once another update got the answer.
PerRun<std::map<std::string, CancellationSource, std::less<>>> retrying;

void EndTheRetryOnceAnswered(std::string_view language) {
  const auto retry = retrying->find(language);
  if (retry != retrying->end() && Answered(language)) retry->second.Cancel();
}

Task<> UpdateAndRetry(std::string language, AnswerWords answers) {
  co_await UpdateIfDue(language, answers);
  // One waiting retry per language is enough: a second caller has made its own first try above and
  // leaves the rest to the loop that already waits.
  if (Answered(language) || retrying->contains(language)) co_return;
  const CancellationToken answered = (*retrying)[language].Token();
  try {
    for (const TimeSpan delay : RetryDelays) {
      co_await DelayRealtime(delay.TotalSeconds(), answered);
      co_await UpdateIfDue(language, answers);
      // If this try brought the answer, no wait is pending for the cancellation to interrupt, so
      // the loop has to end itself.
      if (Answered(language)) break;
    }
  } catch (const OperationCanceled&) {
    // Answered meanwhile, as when the backend became ready: nothing is left to wait for.
  }
  // Reached after an answer, a cancelled wait or the last delay. Without it, a later call would
  // take the retry for a waiting one and not start its own.
  retrying->erase(language);
}

}  // namespace

std::shared_ptr<WordPackStore>& Store() { return *store; }

std::shared_ptr<IWordPackSource>& Source() { return *source; }

void UpdateWhenPossible(std::string language, AnswerWords answers) {
  UpdateAndRetry(std::move(language), std::move(answers)).Forget();
}

Task<bool> UpdateWithin(std::string language, AnswerWords answers, TimeSpan timeout) {
  if (language.empty() || Answered(language) || !Http::IsReachable()) co_return false;
  // One deadline covers both waits: of 5 seconds, 2 spent until the source is ready leave 3 for
  // the update.
  const double deadline = Time::RealtimeSinceStartup() + timeout.TotalSeconds();
  if (!co_await WaitUntil([] { return Source()->Ready(); }, timeout.TotalSeconds())) co_return false;
  const Task<bool> update = UpdateIfDue(language, answers);
  const double left = deadline - Time::RealtimeSinceStartup();
  // The result is read only once the task is done; after a timeout the && stops before it.
  co_return co_await WaitUntil([update] { return update.IsDone(); }, left) && update.Result();
}

Task<bool> UpdateIfDue(std::string language, AnswerWords answers) {
  if (Answered(language)) co_return false;
  const bool activated = co_await Update(language, std::move(answers));
  // The answer may have come through another caller while a retry was waiting, so that wait is
  // ended here.
  EndTheRetryOnceAnswered(language);
  co_return activated;
}

Task<bool> Update(std::string language, AnswerWords answers) {
  if (language.empty()) co_return false;
  // References into a std::map stay valid when other languages are added, so this one can be held
  // across the await.
  Task<bool>& update = (*updates)[language];
  // When an update is already running, the new caller's `answers` are not used; the running one
  // keeps those it began with.
  if (!update.IsRunning()) update = UpdateNow(Store(), Source(), language, std::move(answers));
  co_return co_await update;
}

bool Answered(std::string_view language) {
  const std::optional<DateTime> checked = Store()->LastChecked(language);
  if (!checked) return false;
  const TimeSpan age = DateTime::UtcNow() - *checked;
  // A negative age means that the clock was set back after the check. The language is then due
  // again, instead of counting as answered until the clock catches up.
  return age >= TimeSpan() && age < CheckInterval;
}

std::int64_t ShippedVersion(std::string_view language) {
  auto cached = shippedVersions->find(language);
  if (cached == shippedVersions->end()) {
    const std::string text = WordFiles::ReadShipped(WordFiles::ManifestName(language)).value_or("");
    const auto manifest = TryFromJsonText<WordPackManifest>(text);
    // An unreadable manifest is remembered as 0 too, so the file is tried once in a run.
    cached = shippedVersions->emplace(language, manifest ? manifest->version : 0).first;
  }
  return cached->second;
}

}  // namespace Brackenhold::Game::WordPacks
