// Words that players suggest: the rules for a typed word, the lists that tell a known word, and the service that sends
// only the new ones of a batch and remembers what the backend took.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/feedback/feedback_service.h"
#include "game/records/language_type.h"

namespace Brackenhold::App {

enum class WordProblem { None = 0, Empty = 1, Letters = 2, Length = 3, Duplicate = 4, ListFull = 5 };

namespace WordSuggestionRules {

inline constexpr std::string_view Channel = "word_suggestion";
/// Words in one batch.
inline constexpr int MaxWords = 5;
/// In UTF-16 units after normalisation.
inline constexpr int MinLength = 4;
inline constexpr int MaxLength = 6;
/// The input field's limit.
inline constexpr int MaxTypedLength = 12;
inline constexpr std::u16string_view PersianLetters = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";
inline constexpr std::u16string_view EnglishLetters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string Normalize(std::string_view typed, Game::LanguageType language);
WordProblem Check(std::string_view normalised, Game::LanguageType language);
/// `normalised` is set whatever the answer. `batch` may be null.
WordProblem CanAdd(std::string_view typed, Game::LanguageType language, const std::vector<std::string>* batch,
                   std::string& normalised);
/// "APPLE, English".
std::string TargetOf(std::string_view normalised, Game::LanguageType language);
/// "English_5": the word file of that language and length.
std::string ListKey(std::string_view normalised, Game::LanguageType language);

}  // namespace WordSuggestionRules

class IWordList {
 public:
  virtual ~IWordList() = default;
  virtual Task<bool> Contains(std::string listKey, std::string normalised) = 0;
  /// Forgets every list read so far.
  virtual void Release() = 0;
};

/// The game's own word files, read again when a word pack changes where one comes from.
class ShippedWordList final : public IWordList {
 public:
  Task<bool> Contains(std::string listKey, std::string normalised) override;
  void Release() override { _cache.clear(); }

  /// The words of a file's text: one a line, trimmed, without byte-order marks.
  static std::set<std::string> ParseLines(const std::string& text);

 private:
  struct Entry {
    std::string source;
    std::shared_ptr<const std::set<std::string>> words;
  };
  std::map<std::string, Entry> _cache;
};

class WordSuggestionService {
 public:
  static constexpr std::string_view SuggestedKey = "WordSuggestion.Suggested";
  static constexpr std::string_view BlockedUntilKey = "WordSuggestion.BlockedUntil";
  static constexpr int RememberedWords = 300;

  struct Seams {
    std::shared_ptr<IFeedbackApi> Api = std::make_shared<PelmFeedbackApi>();
    std::shared_ptr<IFeedbackStore> Store = std::make_shared<PrefsFeedbackStore>();
    std::shared_ptr<IWordList> Words = std::make_shared<ShippedWordList>();
    std::function<DateTime()> UtcNow = [] { return DateTime::UtcNow(); };
    /// Null follows the feedback configuration.
    std::function<bool()> RemoteEnabled;
    FeedbackService::Tracker TrackEvent = &FeedbackService::DesignEvent;
  };
  static Seams& Use();
  static void Reset();

  static bool Enabled();
  static Event<>& AvailabilityChanged();
  static std::string NewClientId();
  /// The words are normalised already.
  static Task<FeedbackOutcome> Send(std::vector<std::string> words, Game::LanguageType language, FeedbackSource source,
                                    std::optional<std::string> clientId);
};

}  // namespace Brackenhold::App
