/*
 * Checks suggested words, sorts out those the game or the account already has, and sends the rest
 * to the backend. Send drives the path: SortWords compares the batch with the remembered entries
 * and the word files, FeedbackWait may hold it back, and Answered turns the reply into an outcome
 * and stores what was accepted. The run's shared state holds the replaceable seams and the flag
 * that switches the service off. Words must be normalised before they reach Send, as matching is
 * by exact text.
 */
#include "app/feedback/word_suggestion_service.h"

#include <algorithm>
#include <climits>

#include "backend/core/errors/failures.h"
#include "backend/data/config/feedback_config.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/workers.h"
#include "foundation/logging/my_debug.h"
#include "game/words/rules/word_normalize_util.h"
#include "game/words/word_files.h"

namespace Brackenhold::App {
namespace {

using Game::LanguageType;

struct State {
  WordSuggestionService::Seams seams;
  // While true, Enabled answers false without asking the configuration.
  bool unavailable = false;
  Event<> availabilityChanged;
};

PerRun<State> state;

// Remembered words are kept per account, so one account's suggestions do not count as repeated for
// another.
std::string SuggestedKeyOf(const std::string& account) {
  return FeedbackService::AccountKey(WordSuggestionService::SuggestedKey, account);
}

std::string BlockedKeyOf(const std::string& account) {
  return FeedbackService::AccountKey(WordSuggestionService::BlockedUntilKey, account);
}

// Gives for example "English:APPLE". The language is part of the entry, so the same spelling in
// two languages stays two entries.
std::string EntryOf(std::string_view word, LanguageType language) {
  return std::string(EnumName(language)) + ":" + std::string(word);
}

void TurnOff() { FeedbackService::MarkUnavailable(state->unavailable, state->availabilityChanged); }

/// The statistics of one batch, sent when it is done.
struct Batch {
  FeedbackService::Fields fields;

  // Adds the status, sends the event and hands the outcome back unchanged, so that an exit of Send
  // can report and return in one step. Exits before the batch exists report nothing.
  FeedbackOutcome Done(std::string_view status, FeedbackOutcome outcome) {
    fields["status"] = std::string(status);
    FeedbackService::TrackSafely(state->seams.TrackEvent, fields,
                                 {"UserInteraction", outcome.Succeeded ? "wordSuggestionSent" : "wordSuggestionFailed"},
                                 "WordSuggestion");
    return outcome;
  }
};

// Keeps the newest 300 entries, oldest first. With 300 held, a new one makes 301 and the first is
// erased. An entry already there keeps its place, so suggesting it again does not make it newer.
void Remember(std::vector<std::string>& remembered, const std::string& entry) {
  if (std::ranges::find(remembered, entry) != remembered.end()) return;
  remembered.push_back(entry);
  if (remembered.size() > WordSuggestionService::RememberedWords) {
    remembered.erase(remembered.begin(),
                     remembered.end() - static_cast<std::ptrdiff_t>(WordSuggestionService::RememberedWords));
  }
}

// Records the accepted words of one answer and, if a daily limit was met, when to try again. An
// answer can be mixed: some words accepted, others stopped by the limit.
void RememberAnswer(const FeedbackSendResult& result, const std::vector<std::string>& fresh, LanguageType language,
                    std::vector<std::string>& remembered, const std::string& account, DateTime now) {
  std::optional<int> retry;
  for (const auto& target : result.targets) {
    if (!target) continue;
    // Answers are matched by target text, not by position, so the order of the reply does not
    // matter. A target that fits no word sent is never remembered.
    const auto word = std::ranges::find_if(fresh, [&](const std::string& candidate) {
      return WordSuggestionRules::TargetOf(candidate, language) == target->target;
    });
    if (word != fresh.end() && target->Accepted()) {
      Remember(remembered, EntryOf(*word, language));
    } else if (target->Status() == FeedbackStatus::DailyLimitReached) {
      // The shortest wait wins: 3600 and then 600 gives 600. A target without a time counts as 0.
      retry = std::min(retry.value_or(INT_MAX), target->retry_after.value_or(0));
    }
  }
  // The limit may be reported for the whole answer and on no single target; then the answer's own
  // time is used.
  if (result.Status() == FeedbackStatus::DailyLimitReached && !retry) retry = result.RetryAfterSeconds.value_or(0);
  state->seams.Store->Set(SuggestedKeyOf(account), Text::Join(remembered, "\n"));
  // A time of 0 or less is passed on as no time at all, which leaves the length of the wait to
  // FeedbackWait.
  if (retry) {
    FeedbackWait::Until(*state->seams.Store, BlockedKeyOf(account), FeedbackStatus::DailyLimitReached,
                        *retry > 0 ? retry : std::nullopt, now);
  }
}

// Guards Answered and RememberAnswer against a half-filled reply: one target that is missing,
// blank or without detail rejects the whole answer. An empty list of targets passes.
bool IsReadable(const FeedbackSendResult& result) {
  if (!result.detail) return false;
  return std::ranges::all_of(
      result.targets, [](const auto& target) { return target && target->detail && !Text::IsBlank(target->target); });
}

/// The batch's words, each once and well formed: those new to the makers go, those in the game's lists or sent
/// before by this account are only counted.
struct SortedWords {
  std::vector<std::string> fresh;
  int known = 0;
  int repeated = 0;
};

// Takes its arguments by value because it suspends while word files are read, and references could
// outlive what they point to.
Task<SortedWords> SortWords(std::vector<std::string> words, LanguageType language,
                            std::vector<std::string> remembered) {
  SortedWords sorted;
  std::vector<std::string> seen;
  for (const std::string& word : words) {
    // Doubles and malformed words are dropped without being counted. From APPLE, APPLE and CAT,
    // the second APPLE goes as a double and CAT for its three letters, so the counts can add up to
    // less than the batch.
    if (std::ranges::find(seen, word) != seen.end()) continue;
    seen.push_back(word);
    if (WordSuggestionRules::Check(word, language) != WordProblem::None) continue;
    // Comes before the word files because it needs no reading; a word found in both places
    // therefore counts as repeated, not as known.
    if (std::ranges::find(remembered, EntryOf(word, language)) != remembered.end()) {
      ++sorted.repeated;
    } else if (co_await state->seams.Words->Contains(WordSuggestionRules::ListKey(word, language), word)) {
      ++sorted.known;
    } else {
      sorted.fresh.push_back(word);
    }
  }
  co_return sorted;
}

/// What a readable answer means for the player, and what is remembered of it.
FeedbackOutcome Answered(const FeedbackSendResult& result, const std::vector<std::string>& fresh, LanguageType language,
                         std::vector<std::string>& remembered, const std::string& account, DateTime now) {
  // The statuses fall into four groups: words taken or limited, service gone, told to wait, and
  // anything else as a failure.
  switch (result.Status()) {
    case FeedbackStatus::FeedbackSent:
    case FeedbackStatus::AlreadyReceived:
    // A daily limit still thanks the player, and RememberAnswer keeps the words accepted before it
    // was reached.
    case FeedbackStatus::DailyLimitReached:
      RememberAnswer(result, fresh, language, remembered, account, now);
      return FeedbackOutcome::Thanks();
    case FeedbackStatus::ChannelNotFound:
    case FeedbackStatus::ChannelDisabled: TurnOff(); return FeedbackOutcome::Unavailable();
    case FeedbackStatus::Throttled:
      // Uses the same key as the daily limit, so the next Send finds either kind of wait with one
      // lookup.
      FeedbackWait::Until(*state->seams.Store, BlockedKeyOf(account), FeedbackStatus::Throttled,
                          result.RetryAfterSeconds, now);
      return FeedbackOutcome::TryAgain(FeedbackMessages::Throttled);
    default: return FeedbackOutcome::Refused(FeedbackMessages::Failed, false);
  }
}

}  // namespace

namespace WordSuggestionRules {

std::string Normalize(std::string_view typed, LanguageType language) {
  // Without a language there is no alphabet to check against, so the result is empty and Check
  // reports Empty.
  if (language == LanguageType::None || Text::IsBlank(typed)) return "";
  // The two letters look alike at the end of a word, but the Persian alphabet used by Check holds
  // only U+06CC.
  const std::string trimmed = Text::Replace(Text::Trim(typed), "\u0649", "\u06CC");
  return Game::WordNormalizeUtil::NormalizeStringAllLanguages(trimmed, EnumName(language));
}

// Letters are checked before length: "CAT5" gives Letters, "CAT" gives Length and "APPLE" gives
// None. Lower case fails as Letters, so the text must be normalised first. Languages other than
// Persian are checked against the English alphabet.
WordProblem Check(std::string_view normalised, LanguageType language) {
  if (normalised.empty()) return WordProblem::Empty;
  const std::u16string units = Text::ToUtf16(normalised);
  const std::u16string_view letters = language == LanguageType::Persian ? PersianLetters : EnglishLetters;
  for (const char16_t unit : units) {
    if (letters.find(unit) == std::u16string_view::npos) return WordProblem::Letters;
  }
  // The accepted letters each take one UTF-16 unit, so at this point units and letters are the
  // same number.
  const auto length = static_cast<int>(units.size());
  return length >= MinLength && length <= MaxLength ? WordProblem::None : WordProblem::Length;
}

WordProblem CanAdd(std::string_view typed, LanguageType language, const std::vector<std::string>* batch,
                   std::string& normalised) {
  normalised = Normalize(typed, language);
  if (const WordProblem problem = Check(normalised, language); problem != WordProblem::None) return problem;
  if (!batch) return WordProblem::None;
  // Comes before the size check, so a word already among five chips is reported as a duplicate and
  // not as a full list.
  if (std::ranges::find(*batch, normalised) != batch->end()) return WordProblem::Duplicate;
  if (static_cast<int>(batch->size()) >= MaxWords) return WordProblem::ListFull;
  return WordProblem::None;
}

// RememberAnswer builds the same text again to find the word behind a reply, so both sides must
// keep using this one form.
std::string TargetOf(std::string_view normalised, LanguageType language) {
  return std::string(normalised) + ", " + std::string(EnumName(language));
}

std::string ListKey(std::string_view normalised, LanguageType language) {
  // Counted in UTF-16 units like the length rule. Bytes would pick the wrong file: four Persian
  // letters are eight bytes in UTF-8.
  return std::string(EnumName(language)) + "_" + std::to_string(Text::Utf16Length(normalised));
}

}  // namespace WordSuggestionRules

std::set<std::string> ShippedWordList::ParseLines(const std::string& text) {
  std::set<std::string> words;
  for (const std::string& line : Text::Split(text, "\n")) {
    std::string word = Text::Trim(line);
    while (word.starts_with("\xEF\xBB\xBF")) word.erase(0, 3);
    if (!word.empty()) words.insert(std::move(word));
  }
  return words;
}

// Answers from the cached list if its file still comes from the same place, and otherwise reads
// the file and replaces the entry. A file that is absent, empty or unreadable counts as an empty
// list, so its words are taken as new.
Task<bool> ShippedWordList::Contains(std::string listKey, std::string normalised) {
  // The key starts with the language: "English_5" gives "English".
  const std::string language = listKey.substr(0, listKey.find('_'));
  const std::string file = "words_by_language_length/" + listKey + ".txt";
  const std::string source = Game::WordFiles::SourceOf(language, file).string();
  // A word pack can move the file elsewhere; the differing source then makes the old entry miss
  // even though the key is the same.
  if (const auto cached = _cache.find(listKey); cached != _cache.end() && cached->second.source == source) {
    co_return cached->second.words->contains(normalised);
  }
  std::shared_ptr<const std::set<std::string>> words;
  try {
    const std::optional<std::string> text = co_await Game::WordFiles::ReadAsync(language, file);
    words =
        text && !text->empty()
            ? std::make_shared<const std::set<std::string>>(co_await RunOnWorker([text] { return ParseLines(*text); }))
            : std::make_shared<const std::set<std::string>>();
  } catch (const std::exception& error) {
    // The failure ends here: the pointer stays null and is replaced by an empty list below, so one
    // bad file does not stop the send.
    MyDebug::LogWarning("[WordSuggestion] Could not read {}: {}", file, error.what());
  }
  if (!words) words = std::make_shared<const std::set<std::string>>();
  // An empty list is cached too, so the file is not tried again until Release or a change of
  // source. The answer below uses the local pointer and does not depend on the entry staying in
  // the cache.
  _cache[listKey] = {.source = source, .words = words};
  co_return words->contains(normalised);
}

WordSuggestionService::Seams& WordSuggestionService::Use() { return state->seams; }

// Replaces everything at once: the seams return to their defaults and the service counts as
// available again.
void WordSuggestionService::Reset() { *state = State(); }

// The first answer found decides: the switched-off flag, then the override if one is set, then the
// configuration, where both flags must be on.
bool WordSuggestionService::Enabled() {
  if (state->unavailable) return false;
  if (state->seams.RemoteEnabled) return state->seams.RemoteEnabled();
  const Pelm::Config::FeedbackConfig& config = Pelm::Config::FeedbackConfigPrefs::CurrentInstance();
  return config.isEnabled && config.isWordSuggestionEnabled;
}

Event<>& WordSuggestionService::AvailabilityChanged() { return state->availabilityChanged; }

std::string WordSuggestionService::NewClientId() { return Random::Uuid(); }

// The order of the steps matters: local checks come first, so a batch with nothing new ends
// without a request. Every exit gives an outcome for the player, and a failed request becomes one
// too instead of being thrown.
Task<FeedbackOutcome> WordSuggestionService::Send(std::vector<std::string> words, LanguageType language,
                                                  FeedbackSource source, std::optional<std::string> clientId) {
  if (!Enabled()) co_return FeedbackOutcome::Unavailable();
  // Held for the whole send, so the account checks and the request use the same object even if the
  // seam is replaced meanwhile.
  const std::shared_ptr<IFeedbackApi> api = state->seams.Api;
  const std::string account = api->SelfUuid().value_or("");
  if (account.empty()) co_return FeedbackOutcome::TryAgain(FeedbackMessages::CheckInternet);

  Batch batch{.fields = {{"source", FeedbackRules::TargetOf(source)},
                         {"lang", std::string(EnumName(language))},
                         {"words", std::to_string(words.size())}}};
  std::vector<std::string> remembered =
      Text::Split(state->seams.Store->Get(SuggestedKeyOf(account)).value_or(""), "\n", {.skipEmpty = true});
  const SortedWords sorted = co_await SortWords(std::move(words), language, remembered);
  // Sorting can suspend, and the player may have changed account by then. The remembered words
  // belong to the first account, so going on would mix the two.
  if (api->SelfUuid().value_or("") != account) {
    co_return batch.Done("account_changed", FeedbackOutcome::TryAgain(FeedbackMessages::CheckInternet));
  }
  const std::vector<std::string>& fresh = sorted.fresh;
  batch.fields["known"] = std::to_string(sorted.known);
  batch.fields["repeated"] = std::to_string(sorted.repeated);
  batch.fields["sent"] = std::to_string(fresh.size());
  // Comes before the wait check, so a batch of familiar words is thanked even while the account is
  // blocked.
  if (fresh.empty()) co_return batch.Done("nothing_new", FeedbackOutcome::Thanks());

  const DateTime now = state->seams.UtcNow();
  if (const auto wait = FeedbackWait::For(*state->seams.Store, BlockedKeyOf(account), now)) {
    // A daily limit thanks the player although nothing was taken: what went through is remembered already.
    co_return batch.Done("waiting", *wait == FeedbackStatus::DailyLimitReached
                                        ? FeedbackOutcome::Thanks()
                                        : FeedbackOutcome::TryAgain(FeedbackMessages::Throttled));
  }
  if (!api->Ready()) co_return batch.Done("not_ready", FeedbackOutcome::TryAgain(FeedbackMessages::CheckInternet));

  // The client id comes from the caller, which lets a repeated attempt at the same batch carry the
  // same id.
  FeedbackSubmission submission(std::string(WordSuggestionRules::Channel), clientId);
  submission.Targets.emplace();
  for (const std::string& word : fresh) submission.Targets->push_back(WordSuggestionRules::TargetOf(word, language));
  const Task<FeedbackSendResult> send = api->Send(std::move(submission));
  const std::exception_ptr failure = co_await Pelm::Core::FailureOf(send);
  // Feedback errors carry a code that decides the outcome; other failures are logged below and
  // shown as a connection problem.
  if (const auto* error = Pelm::Core::FailureAs<FeedbackException>(failure)) {
    co_return batch.Done(EnumName(error->ErrorCode), FeedbackService::FromException(error->ErrorCode, &TurnOff));
  }
  if (failure) {
    MyDebug::LogWarning("[WordSuggestion] Send failed: {}", MessageOf(failure));
    co_return batch.Done("Exception", FeedbackOutcome::TryAgain(FeedbackMessages::CheckInternet));
  }
  const FeedbackSendResult result = send.Result();
  if (!IsReadable(result)) {
    co_return batch.Done("invalid_response", FeedbackOutcome::TryAgain(FeedbackMessages::Failed));
  }
  // Answered also stores the accepted words and any wait, under the account read at the start.
  co_return batch.Done(EnumName(result.Status()), Answered(result, fresh, language, remembered, account, now));
}

}  // namespace Brackenhold::App
