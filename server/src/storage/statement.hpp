#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace SQLite {
class Statement;
}

namespace mirtel::storage {

// A prepared statement in use. Values are bound by position (1-based);
// columns are read by position (0-based). A statement taken from the
// connection's cache is reset and released when this object ends.
class Statement {
 public:
  Statement(SQLite::Statement& cached, bool& in_use);
  explicit Statement(std::unique_ptr<SQLite::Statement> owned);
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  Statement& bind(int index, std::string_view value);
  Statement& bind(int index, const std::string& value) {
    return bind(index, std::string_view(value));
  }
  Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, bool value) {
    return bind(index, static_cast<std::int64_t>(value ? 1 : 0));
  }
  Statement& bind(int index, std::nullopt_t);
  template <class T>
  Statement& bind(int index, const std::optional<T>& value) {
    return value ? bind(index, *value) : bind(index, std::nullopt);
  }

  // Advances to the next row; false when there is none.
  bool step();
  // Runs a statement that returns no rows; answers the number of changed rows.
  int execute();

  std::string text(int column) const;
  std::optional<std::string> optional_text(int column) const;
  std::int64_t integer(int column) const;
  std::optional<std::int64_t> optional_integer(int column) const;
  bool boolean(int column) const { return integer(column) != 0; }

 private:
  SQLite::Statement& statement() const;

  SQLite::Statement* borrowed_ = nullptr;
  bool* in_use_ = nullptr;
  std::unique_ptr<SQLite::Statement> owned_;
};

}  // namespace mirtel::storage
