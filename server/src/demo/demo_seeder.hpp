#pragma once

#include <string>

#include "common/clock.hpp"
#include "security/password_hasher.hpp"
#include "storage/connection.hpp"

namespace mirtel::demo {

struct DemoOptions {
  std::string password = "mirtel-demo";
  int employees = 0;  // extra generated employees, for load tests
  int sessions = 0;   // extra generated time-clock sessions this year, for load tests
  int payments = 0;   // extra generated ledger entries over the last year, for load tests
  int requests = 0;   // extra generated staff requests this year, for load tests
};

// Fills an empty database with the demo companies, accounts and records, in
// one transaction. Answers false (and changes nothing) when the database
// already has accounts.
bool seed_demo(storage::Connection& db, const DemoOptions& options,
               const security::PasswordHasher& passwords, Millis now);

}  // namespace mirtel::demo
