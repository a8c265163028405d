#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mirtel::storage {

// What an engine implements for one prepared statement in use.
class Cursor {
 public:
  Cursor() = default;
  virtual ~Cursor() = default;
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  virtual void bind_text(int index, std::string_view value) = 0;
  virtual void bind_integer(int index, std::int64_t value) = 0;
  virtual void bind_null(int index) = 0;
  // Bytes of any value (NUL included) for a BLOB / BYTEA column.
  virtual void bind_blob(int index, std::string_view bytes) = 0;
  virtual bool step() = 0;
  virtual int execute() = 0;
  virtual bool is_null(int column) const = 0;
  virtual std::string text(int column) const = 0;
  // The column's text in place, valid until the next step.
  virtual std::string_view text_view(int column) const = 0;
  // The bytes of a BLOB / BYTEA column.
  virtual std::string blob(int column) const = 0;
  virtual std::int64_t integer(int column) const = 0;
};

// A prepared statement in use. Values are bound by position (1-based);
// columns are read by position (0-based). A statement taken from the
// connection's cache is reset and released when this object ends.
class Statement {
 public:
  explicit Statement(std::unique_ptr<Cursor> cursor) : cursor_(std::move(cursor)) {}

  Statement& bind(int index, std::string_view value) {
    cursor_->bind_text(index, value);
    return *this;
  }
  Statement& bind(int index, const std::string& value) {
    return bind(index, std::string_view(value));
  }
  Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
  Statement& bind(int index, std::int64_t value) {
    cursor_->bind_integer(index, value);
    return *this;
  }
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, bool value) {
    return bind(index, static_cast<std::int64_t>(value ? 1 : 0));
  }
  Statement& bind(int index, std::nullopt_t) {
    cursor_->bind_null(index);
    return *this;
  }
  template <class T>
  Statement& bind(int index, const std::optional<T>& value) {
    return value ? bind(index, *value) : bind(index, std::nullopt);
  }

  // Binds bytes for a BLOB (SQLite) or BYTEA (PostgreSQL) column, kept as they are.
  Statement& bind_bytes(int index, std::string_view bytes) {
    cursor_->bind_blob(index, bytes);
    return *this;
  }

  // Advances to the next row; false when there is none.
  bool step() { return cursor_->step(); }
  // Runs a statement that returns no rows; answers the number of changed rows.
  int execute() { return cursor_->execute(); }

  std::string text(int column) const { return cursor_->text(column); }
  // The text without a copy; valid until the next step() (for long lists
  // written out row by row).
  std::string_view text_view(int column) const { return cursor_->text_view(column); }
  std::optional<std::string> optional_text(int column) const {
    if (cursor_->is_null(column)) return std::nullopt;
    return cursor_->text(column);
  }
  // The bytes of a BLOB (SQLite) or BYTEA (PostgreSQL) column.
  std::string bytes(int column) const { return cursor_->blob(column); }
  std::int64_t integer(int column) const { return cursor_->integer(column); }
  std::optional<std::int64_t> optional_integer(int column) const {
    if (cursor_->is_null(column)) return std::nullopt;
    return cursor_->integer(column);
  }
  bool boolean(int column) const { return integer(column) != 0; }

 private:
  std::unique_ptr<Cursor> cursor_;
};

}  // namespace mirtel::storage
