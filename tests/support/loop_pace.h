// A test's engine run as the desktop's loop runs it: a frame comes only when the loop would stop waiting for input,
// so that whatever shows what time does must ask for the frames it needs.
#pragma once

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "support/engine_test.h"
#include "support/waiting_loop.h"

namespace Brackenhold::Testing {

/// The test's engine as the loop runs it; time that ends within a wait passes without a frame.
inline WaitingLoop LoopOf(EngineTest& test) {
  return {.idleSeconds = [&test] { return test.LoopWaitSeconds(); },
          .runFrameAfter = [&test](double wait) { test.RunFor(wait, wait); },
          .letTimePass = [&test](double seconds) { test.clock->Advance(seconds); }};
}

/// What `shown` reads at the end of each of the next `count` seconds, run at the loop's pace.
inline std::vector<std::string> ReadEachSecond(EngineTest& test, const std::function<std::string()>& shown, int count) {
  std::vector<std::string> read;
  for (int second = 0; second < count; ++second) {
    LoopOf(test).RunFor(1);
    read.push_back(shown());
  }
  return read;
}

/// The first of `texts` that holds a count of hours, minutes and seconds, such as "Ends in 01:59:58"; empty when
/// none does.
inline std::string ClockAmong(const std::vector<std::string>& texts) {
  static const std::regex clock(R"(\d\d:\d\d:\d\d)");
  const auto found =
      std::ranges::find_if(texts, [](const std::string& text) { return std::regex_search(text, clock); });
  return found == texts.end() ? std::string() : *found;
}

}  // namespace Brackenhold::Testing
