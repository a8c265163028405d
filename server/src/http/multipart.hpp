#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirtel::http {

// One part of a multipart/form-data body.
struct FormPart {
  std::string name;                     // the form field's name
  std::optional<std::string> filename;  // set for a file part ("" when the browser sent none)
  std::string content_type;             // the part's own Content-Type, "" when not sent
  std::string_view data;                // the part's bytes, a view into the request body
};

struct MultipartLimits {
  std::size_t max_parts = 32;
  std::size_t max_header_bytes = std::size_t{8} * 1024;  // one part's header block
};

// The boundary of a "multipart/form-data; boundary=…" content type; nullopt
// for any other media type, "" when the boundary is missing or not valid.
std::optional<std::string> multipart_boundary(std::string_view content_type);

// The parts of a multipart/form-data body, in the order sent. Refuses with
// http::ApiError: 415 when the content type is not multipart/form-data; 400
// when the boundary is missing, the body does not start with it or never
// closes, a part has no form-data name, or there are more parts than allowed.
// The preamble and the epilogue are ignored.
std::vector<FormPart> parse_multipart(std::string_view content_type, std::string_view body,
                                      const MultipartLimits& limits = {});

}  // namespace mirtel::http
