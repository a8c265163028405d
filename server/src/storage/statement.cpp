/*
 * Wraps a SQLiteCpp statement that is either borrowed from a cache together with its in-use flag,
 * or owned outright. Every bind and read goes through statement(), which picks the owned one when
 * there is one. A borrowed statement is marked in use when wrapped and, when the wrapper ends, is
 * reset and has its bindings cleared before the flag is released, so the cache can lend it again.
 * Moving hands the borrowed pointer and flag over and nulls them in the source, so only one
 * destructor releases them.
 */
#include "storage/statement.hpp"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <utility>

namespace mirtel::storage {

Statement::Statement(SQLite::Statement& cached, bool& in_use)
    : borrowed_(&cached), in_use_(&in_use) {
  in_use = true;
}

Statement::Statement(std::unique_ptr<SQLite::Statement> owned) : owned_(std::move(owned)) {}

Statement::Statement(Statement&& other) noexcept
    : borrowed_(std::exchange(other.borrowed_, nullptr)),
      in_use_(std::exchange(other.in_use_, nullptr)),
      owned_(std::move(other.owned_)) {}

Statement::~Statement() {
  // Owned statements are freed by their unique_ptr; only a borrowed one has a flag to release.
  if (borrowed_ == nullptr) return;
  try {
    borrowed_->reset();
    borrowed_->clearBindings();
  } catch (...) {  // NOLINT(bugprone-empty-catch): a failed reset leaves the statement to be reset
                   // on next use
  }
  *in_use_ = false;
}

SQLite::Statement& Statement::statement() const { return owned_ ? *owned_ : *borrowed_; }

Statement& Statement::bind(int index, std::string_view value) {
  // A string_view need not end in a NUL, so the text is copied into a std::string first.
  statement().bind(index, std::string(value));
  return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
  statement().bind(index, value);
  return *this;
}

Statement& Statement::bind(int index, std::nullopt_t) {
  // SQLiteCpp's bind with only an index binds NULL.
  statement().bind(index);
  return *this;
}

bool Statement::step() { return statement().executeStep(); }

int Statement::execute() { return statement().exec(); }

std::string Statement::text(int column) const { return statement().getColumn(column).getString(); }

std::optional<std::string> Statement::optional_text(int column) const {
  const auto value = statement().getColumn(column);
  // NULL is checked first so that it reads as nullopt rather than as some text.
  if (value.isNull()) return std::nullopt;
  return value.getString();
}

std::int64_t Statement::integer(int column) const {
  return statement().getColumn(column).getInt64();
}

std::optional<std::int64_t> Statement::optional_integer(int column) const {
  const auto value = statement().getColumn(column);
  if (value.isNull()) return std::nullopt;
  return value.getInt64();
}

}  // namespace mirtel::storage
