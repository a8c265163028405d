#pragma once

#include <filesystem>
#include <string>

namespace mirtel::shell::testing {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string read_text(const std::filesystem::path& file);
void write_text(const std::filesystem::path& file, const std::string& text);
#ifndef _WIN32
// The permission bits of `path` (e.g. 0600).
unsigned mode_of(const std::filesystem::path& path);
#endif

}  // namespace mirtel::shell::testing
