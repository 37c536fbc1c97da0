// Names each case of a parameter table after its row's `name`, so that a failure says which row it was.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace Brackenhold::Testing {

/// `INSTANTIATE_TEST_SUITE_P(Group, SomeTest, testing::Values(Row{"Name", ...}, ...), RowName{})`
struct RowName {
  template <class Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return info.param.name;
  }
};

}  // namespace Brackenhold::Testing
