/*
 * Keeps a single optional record: Install replaces or empties it, and Instance gives a pointer
 * into that storage, or null.
 */
#include "duels/ui/duel_ui_config.h"

#include "engine/core/per_run.h"

namespace Brackenhold::Duels::Ui {
namespace {

PerRun<std::optional<DuelUiConfig>> installed;

}  // namespace

const DuelUiConfig* DuelUiConfig::Instance() { return *installed ? &**installed : nullptr; }

void DuelUiConfig::Install(std::optional<DuelUiConfig> config) { *installed = std::move(config); }

}  // namespace Brackenhold::Duels::Ui
