// The driver's line protocol, which docs/lurbin-drive.md describes.
#pragma once

#include <string>
#include <string_view>

#include "drive/driver.h"
#include "drive/monkey.h"
#include "engine/core/json_tree.h"

namespace Brackenhold::Drive {

class Commands {
 public:
  Commands(Driver& driver, std::uint64_t seed) : _driver(driver), _monkey(driver, seed) {}

  /// Answers {"ok":true,...} or {"ok":false,"error":"..."}.
  Json Run(std::string_view line);

 private:
  class Arguments;

  void Dispatch(Arguments& arguments, Json& answer);
  void DescribeScreen(Json& answer);
  void AddStats(Json& answer);

  Driver& _driver;
  Monkey _monkey;
};

}  // namespace Brackenhold::Drive
