/*
 * Converts a SecondStart to one NUL-separated string and back; for fields without NUL characters,
 * decoding what encode produced gives an equal SecondStart.
 */
#include "core/second_start.hpp"

namespace mirtel::shell {

std::string encode(const SecondStart& start) {
  std::string message = start.working_directory;
  for (const auto& argument : start.arguments) {
    message += '\0';
    message += argument;
  }
  return message;
}

SecondStart decode_second_start(std::string_view message) {
  SecondStart start;
  auto end = message.find('\0');
  start.working_directory = std::string(message.substr(0, end));
  // Each NUL found starts one more argument, so "d\0a\0b" gives directory "d" and arguments "a"
  // and "b"; with no NUL there are no arguments.
  while (end != std::string_view::npos) {
    message.remove_prefix(end + 1);
    end = message.find('\0');
    start.arguments.emplace_back(message.substr(0, end));
  }
  return start;
}

}  // namespace mirtel::shell
