// The default texts of every duel term, in Persian and English. Each loaded language gets the duel terms it lacks, so
// duels read well with translation data that does not know them yet; a term it has keeps its translator's text.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brackenhold::Duels::Ui::DuelTerms {

struct Row {
  std::string Term;
  std::string Persian;
  std::string English;

  bool operator==(const Row&) const = default;
};

/// Every duel text as it ships: the duel terms file, then the few duel rows that other areas' files keep.
const std::vector<Row>& Table();

/// Start-up: adds the missing terms in a frame with room, and again whenever the languages change.
void Hook();
void EnsureTerms();
/// Adds the rows whose terms are missing; answers whether any was. Persian texts get the yeh forms of their places,
/// except the share texts, which leave the app as they are.
bool EnsureTerms(const std::vector<Row>& rows);

/// The shipped terms files the table is read from, by name; the build fills this.
const std::vector<std::pair<std::string_view, std::string_view>>& TermFiles();

}  // namespace Brackenhold::Duels::Ui::DuelTerms
