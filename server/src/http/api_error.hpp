#pragma once

#include <stdexcept>
#include <string>

namespace mirtel::http {

// A refusal with an HTTP status and an Italian message for the user. Thrown
// by handlers; the request's transaction is rolled back.
class ApiError : public std::runtime_error {
 public:
  ApiError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

inline ApiError bad_request(const std::string& message) { return {400, message}; }
inline ApiError forbidden(const std::string& message) { return {403, message}; }
inline ApiError not_found(const std::string& message) { return {404, message}; }
inline ApiError conflict(const std::string& message) { return {409, message}; }
inline ApiError unprocessable(const std::string& message) { return {422, message}; }

}  // namespace mirtel::http
