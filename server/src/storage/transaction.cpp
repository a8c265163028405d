#include "storage/transaction.hpp"

#include <spdlog/spdlog.h>

#include <exception>

namespace mirtel::storage {

Transaction::Transaction(Connection& connection, TransactionMode mode) : connection_(connection) {
  connection_.execute_fixed(mode == TransactionMode::kWrite ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
}

Transaction::~Transaction() {
  if (!open_) return;
  try {
    connection_.execute_fixed("ROLLBACK");
  } catch (const std::exception& error) {
    spdlog::error("rollback failed: {}", error.what());
  }
}

void Transaction::commit() {
  connection_.execute_fixed("COMMIT");
  open_ = false;
}

}  // namespace mirtel::storage
