#include "common/json_values.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirtel {
namespace {

TEST(JsonList, KeepsTheOrderAndAnswersAnEmptyArrayForNoRecords) {
  const auto name_json = [](const std::string& name) { return nlohmann::json{{"name", name}}; };
  EXPECT_EQ(json_list(std::vector<std::string>{"b", "a"}, name_json).dump(),
            R"([{"name":"b"},{"name":"a"}])");
  // An empty list must stay a list on the wire, never null.
  EXPECT_EQ(json_list(std::vector<std::string>{}, name_json).dump(), "[]");
}

}  // namespace
}  // namespace mirtel
