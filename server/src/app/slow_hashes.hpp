#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "security/password_hasher.hpp"

namespace mirtel::app {

// The argon2 work of one request (new password or PIN hashes, password
// checks), asked for while reading the request and done before its write
// transaction opens, so that no database lock is held while it runs.
class SlowHashes {
 public:
  // A salted hash of secret.
  void hash(std::string secret);
  // Whether secret matches stored_hash; an empty stored_hash (no such
  // account) spends the same time and never matches.
  void verify(std::string stored_hash, std::string secret);

  bool empty() const { return jobs_.empty(); }
  void run(const security::PasswordHasher& hasher);

  // The results, for the same arguments as asked; nullopt when that was not
  // asked for (the record changed in between) or has not run.
  std::optional<std::string> hashed(std::string_view secret) const;
  std::optional<bool> verified(std::string_view stored_hash, std::string_view secret) const;

 private:
  struct Job {
    bool verify = false;
    std::string stored_hash;
    std::string secret;
    bool done = false;
    bool matched = false;
    std::string hash;
  };
  std::vector<Job> jobs_;
};

}  // namespace mirtel::app
