/*
 * Keeps panel and message popup templates in two lists and finds them by id with a linear search,
 * in the order they were added. The lookups of single settings answer for an unknown id too, with
 * a default, so callers need not check first.
 */
#include "ui/framework/panel_database.h"

#include <algorithm>
#include <utility>

namespace Brackenhold::Ui {
namespace {

template <class Entry>
const Entry* FindEntry(const std::vector<Entry>& entries, std::string_view panelId) {
  // Add accepts an id twice, but the search stops at the first entry, so a later one never
  // replaces it.
  const auto entry = std::ranges::find(entries, panelId, &Entry::panelId);
  // This points into the vector: an Add can move the entries, so use the result before adding
  // more.
  return entry == entries.end() ? nullptr : &*entry;
}

}  // namespace

void PanelDatabase::Add(std::string_view panelId, PanelTemplate build, const PanelOptions& options) {
  _panelEntries.push_back({options, std::string(panelId), std::move(build)});
}

const PanelEntry* PanelDatabase::GetPanelEntry(std::string_view panelId) const {
  return FindEntry(_panelEntries, panelId);
}

PanelTemplate PanelDatabase::GetPanelTemplate(std::string_view panelId) const {
  const PanelEntry* entry = GetPanelEntry(panelId);
  // The caller gets its own copy, and must test it, since calling an empty std::function throws.
  return entry ? entry->build : nullptr;
}

PanelLoadMode PanelDatabase::GetLoadMode(std::string_view panelId) const {
  const PanelEntry* entry = GetPanelEntry(panelId);
  // With this default, a panel without an entry is not kept for its load mode.
  return entry ? entry->loadMode : PanelLoadMode::OnDemand;
}

bool PanelDatabase::ShouldKeepLoaded(std::string_view panelId) const {
  const PanelEntry* entry = GetPanelEntry(panelId);
  return entry && entry->keepLoaded;
}

bool PanelDatabase::CoversScene(std::string_view panelId) const {
  const PanelEntry* entry = GetPanelEntry(panelId);
  return entry && entry->coversScene;
}

void MessagePopupDataBase::Add(std::string_view panelId, MessagePopupTemplate build) {
  _messagePopupEntries.push_back({std::string(panelId), std::move(build)});
}

const MessagePopupEntry* MessagePopupDataBase::GetMessagePopupEntry(std::string_view panelId) const {
  return FindEntry(_messagePopupEntries, panelId);
}

MessagePopupTemplate MessagePopupDataBase::GetPanelTemplate(std::string_view panelId) const {
  const MessagePopupEntry* entry = GetMessagePopupEntry(panelId);
  return entry ? entry->build : nullptr;
}

}  // namespace Brackenhold::Ui
