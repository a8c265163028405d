#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/json_body.hpp"
#include "http/multipart.hpp"
#include "http/request.hpp"

namespace mirtel::app {

// A multipart/form-data request body (an upload), read field by field with
// the same checks as JsonBody: text fields are UTF-8 text checked for length
// (in characters) and control characters; a missing required field fails
// validation (422) and names it by its label when one is given. A field sent
// twice, a text field sent as a file or a file field sent as text is
// malformed (400). A file larger than its limit is refused with 413.
class FormBody {
 public:
  // The upload of a request: its Content-Type header and body. The parts
  // are views into the request's body, valid while the request is.
  static FormBody of(const http::Request& request, const http::MultipartLimits& limits = {});
  static FormBody parse(std::string_view content_type, std::string_view body,
                        const http::MultipartLimits& limits = {});

  bool has(std::string_view key) const;
  std::string text(std::string_view key, bool trim = false,
                   std::size_t max_length = JsonBody::kDefaultMaxText,
                   Lines lines = Lines::kSingle) const;
  // Absent gives nullopt; an empty text is "" (the form sent the field empty).
  std::optional<std::string> optional_text(std::string_view key,
                                           std::size_t max_length = JsonBody::kDefaultMaxText,
                                           Lines lines = Lines::kSingle) const;
  // A required file: absent, or the empty part a browser sends for a file
  // input left empty, fails validation; more than max_bytes gives 413.
  const http::FormPart& file(std::string_view key, std::size_t max_bytes) const;
  const http::FormPart* optional_file(std::string_view key, std::size_t max_bytes) const;

  const std::vector<http::FormPart>& parts() const { return parts_; }

  // From now on refusals name the listed keys by their labels (the table
  // must outlive the body: a static one).
  void name_fields(std::span<const FieldLabel> labels) { labels_ = labels; }
  std::string_view name_of(std::string_view key) const;

 private:
  explicit FormBody(std::vector<http::FormPart> parts) : parts_(std::move(parts)) {}
  const http::FormPart* find(std::string_view key) const;

  std::vector<http::FormPart> parts_;
  std::span<const FieldLabel> labels_;
};

// "2 MB", "512 KB", "100 byte": a size limit as the refusals state it.
std::string size_text(std::size_t bytes);

}  // namespace mirtel::app
