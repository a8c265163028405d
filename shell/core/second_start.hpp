#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mirtel::shell {

// What a second start of the program forwards to the running instance.
struct SecondStart {
  std::string working_directory;
  std::vector<std::string> arguments;

  friend bool operator==(const SecondStart&, const SecondStart&) = default;
};

// The working directory followed by each argument, separated by NUL characters.
[[nodiscard]] std::string encode(const SecondStart& start);
[[nodiscard]] SecondStart decode_second_start(std::string_view message);

}  // namespace mirtel::shell
