// The game in a real window, started as the desktop starts it, with a script that watches it as a player would.
#pragma once

#include "engine/storage/files.h"

namespace Brackenhold::Bench {

/// How long a still screen is looked at: long enough that what a breath costs is steady beside the machine's other
/// work, which a few seconds' look swung by a third.
inline constexpr double kStillSeconds = 10;

/// Reports on standard output, one line each: "first RSS_MB" once the window has the first frame; "menu RSS_MB" once
/// the menu takes a tap; "still-menu DRAWS REPAINTS CPU_PERCENT ANIMATED_BATCHES FRAMES_RUN" over `kStillSeconds` left
/// alone; then, after a tap on Journey, "board RSS_MB" and "still-board ..." alike, and for the board's ask-a-friend
/// share, twice, "share-first P99_MS SLOWEST_MS FRAMES" and "share-again ..."; back on the menu after every tab of the
/// home and the mosaic's largest picture, "menu-after-all RSS_MB". Quits at the end.
///
/// With `onlyTheMenu` it reports "first", "menu" and "still-menu" alone, and quits.
int PlayInWindow(const Path& dataFolder, const Path& backendFolder, bool onlyTheMenu = false);

}  // namespace Brackenhold::Bench
