#pragma once

#include "storage/connection.hpp"

namespace mirtel::storage {

// One transaction; rolled back when it ends without commit().
class Transaction {
 public:
  Transaction(Connection& connection, TransactionMode mode);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

}  // namespace mirtel::storage
