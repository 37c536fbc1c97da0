#include "duels/ui/duel_terms.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/json_tree.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/core/waits.h"
#include "engine/localization/localization.h"
#include "game/language/persian_letter_replacer.h"

namespace Brackenhold::Duels::Ui::DuelTerms {
namespace {

constexpr std::string_view kDuelsFile = "duels.json";
/// Duel texts that belong to other areas' files: the settings' duel row, the unlock message and the reward message.
constexpr std::array<std::string_view, 4> kRowsKeptElsewhere = {
    "NotificationSettings/Matches", "NotificationSettings/MatchesHint", "ContentManager/UnlockNotiffMessages/Duels",
    "Msg/DuelRewardReady"};

Row RowOf(const JsonMember& member) {
  return {.Term = member.name,
          .Persian = member.value["fa"].AsString().value_or(""),
          .English = member.value["en"].AsString().value_or("")};
}

/// Whether a file of other areas may keep a duel row: only those that spell one of the names are read through.
bool MayKeepADuelRow(std::string_view text) {
  return std::ranges::any_of(kRowsKeptElsewhere, [text](std::string_view term) { return Text::Contains(text, term); });
}

std::vector<Row> ReadTable() {
  std::vector<Row> duels;
  std::vector<Row> elsewhere;
  for (const auto& [name, text] : TermFiles()) {
    if (name != kDuelsFile && !MayKeepADuelRow(text)) continue;
    const Json rows = Json::Parse(text);
    for (const JsonMember& member : rows.Members()) {
      if (name == kDuelsFile) {
        duels.push_back(RowOf(member));
      } else if (std::ranges::find(kRowsKeptElsewhere, member.name) != kRowsKeptElsewhere.end()) {
        elsewhere.push_back(RowOf(member));
      }
    }
  }
  duels.insert(duels.end(), elsewhere.begin(), elsewhere.end());
  return duels;
}

/// Whether the shipped terms read every file that the table comes from as the build has it, so that no row can be
/// missing: the table need not be read, which would parse those files a second time. Terms are only ever added, so
/// that holds for the rest of the run.
bool ShippedTermsHoldTheTable() {
  static PerRun<std::optional<bool>> held;
  if (!*held) {
    *held = std::ranges::all_of(
        TermFiles(), [](const auto& file) { return Localization::HoldsShippedFile(file.first, file.second); });
  }
  return **held;
}

/// The adding of terms raises the languages' change again, which must not start another round.
bool ensuring = false;

/// Holds the subscription, so that it is removed before it is added again.
Object& Listener() {
  static Object listener;
  return listener;
}

/// The shipped terms hold every duel row already, so the start finds none missing: that can wait for a frame with room.
Task<> EnsureTermsInAFrameWithRoom() {
  co_await NextFrameWithRoom();
  EnsureTerms();
}

}  // namespace

const std::vector<Row>& Table() {
  static const std::vector<Row> table = ReadTable();
  return table;
}

void Hook() {
  Localization::Changed().RemoveAllOf(&Listener());
  Localization::Changed().Add({&Listener(), [] { EnsureTerms(); }});
  EnsureTermsInAFrameWithRoom().Forget();
}

void EnsureTerms() {
  if (ensuring) return;
  ensuring = true;
  try {
    if (!ShippedTermsHoldTheTable()) EnsureTerms(Table());
  } catch (const std::exception& error) {
    Log::Warning("[Duels] Adding the duel terms failed: {}", error.what());
  }
  ensuring = false;
}

bool EnsureTerms(const std::vector<Row>& rows) {
  bool added = false;
  for (const Row& row : rows) {
    if (Localization::HasTerm(row.Term)) continue;
    std::string persian =
        row.Term.starts_with("Share/") ? row.Persian : Game::PersianLetterReplacer::ReplaceArabicLetters(row.Persian);
    added |= Localization::AddTerm(row.Term, {.en = row.English, .fa = std::move(persian)});
  }
  return added;
}

}  // namespace Brackenhold::Duels::Ui::DuelTerms
