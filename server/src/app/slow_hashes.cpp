/*
 * Queues argon2 work while a request is read, performs all of it in run, then hands results back
 * to lookups whose arguments match the originals exactly. Jobs stay in the order they were asked
 * for, and each lookup takes the first finished match.
 */
#include "app/slow_hashes.hpp"

#include <algorithm>

namespace mirtel::app {

void SlowHashes::hash(std::string secret) {
  jobs_.push_back({.verify = false, .stored_hash = {}, .secret = std::move(secret)});
}

void SlowHashes::verify(std::string stored_hash, std::string secret) {
  jobs_.push_back(
      {.verify = true, .stored_hash = std::move(stored_hash), .secret = std::move(secret)});
}

void SlowHashes::run(const security::PasswordHasher& hasher) {
  for (auto& job : jobs_) {
    // Finished jobs are skipped, so run can be called again after more jobs are queued without
    // redoing work.
    if (job.done) continue;
    if (!job.verify) {
      job.hash = hasher.hash(job.secret);
    } else if (job.stored_hash.empty()) {
      // matched stays false here, so verified answers false for an empty stored hash whatever the
      // secret.
      hasher.verify_nothing(job.secret);
    } else {
      job.matched = hasher.verify(job.stored_hash, job.secret);
    }
    job.done = true;
  }
}

std::optional<std::string> SlowHashes::hashed(std::string_view secret) const {
  const auto found = std::ranges::find_if(
      jobs_, [&](const Job& job) { return job.done && !job.verify && job.secret == secret; });
  if (found == jobs_.end()) return std::nullopt;
  return found->hash;
}

std::optional<bool> SlowHashes::verified(std::string_view stored_hash,
                                         std::string_view secret) const {
  const auto found = std::ranges::find_if(jobs_, [&](const Job& job) {
    return job.done && job.verify && job.stored_hash == stored_hash && job.secret == secret;
  });
  if (found == jobs_.end()) return std::nullopt;
  return found->matched;
}

}  // namespace mirtel::app
