/*
 * Ties a transaction to an object's lifetime: begun on construction, rolled back on destruction
 * unless committed.
 */
#include "storage/transaction.hpp"

#include <spdlog/spdlog.h>

#include <exception>

namespace mirtel::storage {

Transaction::Transaction(Connection& connection, TransactionMode mode) : connection_(connection) {
  connection_.begin(mode);
}

Transaction::~Transaction() {
  if (!open_) return;
  try {
    connection_.rollback();
  } catch (const std::exception& error) {
    spdlog::error("rollback failed: {}", error.what());
  }
}

void Transaction::commit() {
  connection_.commit();
  // open_ is cleared only after commit returns, so a commit that throws is rolled back by the
  // destructor.
  open_ = false;
}

}  // namespace mirtel::storage
