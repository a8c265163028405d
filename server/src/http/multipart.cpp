/*
 * Parses a multipart/form-data body into parts whose data views the original body without copying.
 * multipart_boundary takes the boundary from the Content-Type through parse_header_value.
 * parse_multipart finds the first delimiter, then reads each part's header block with
 * read_part_headers and scans to the next CRLF-plus-delimiter with find_delimiter, stopping at a
 * closing "--". Every failure throws, 415 for a non-multipart type and bad_request otherwise, so a
 * caller gets all parts or none. The returned views stay valid only while the body does.
 */
#include "http/multipart.hpp"

#include <utility>

#include "http/api_error.hpp"
#include "http/headers.hpp"

namespace mirtel::http {
namespace {

constexpr std::string_view kCrlf = "\r\n";
constexpr std::size_t kMaxBoundary = 70;

// Every parse failure ends here, so all the 400 messages share one prefix and a final full stop.
[[noreturn]] void malformed(std::string_view why) {
  throw bad_request("Richiesta non valida: " + std::string(why) + ".");
}

std::string_view trim_space(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string lower(std::string_view text) {
  std::string result(text);
  for (auto& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

// A header value such as `form-data; name="image"; filename="a.png"`: its
// lower-cased first word and its parameters (names lower-cased, quoted values
// unquoted). nullopt when a quote never closes or a parameter has no '='.
struct HeaderValue {
  std::string type;
  std::vector<std::pair<std::string, std::string>> params;

  // Returns the first parameter with that name, or nullptr; the stored names are already
  // lower-cased.
  const std::string* param(std::string_view name) const {
    for (const auto& [key, value] : params) {
      if (key == name) return &value;
    }
    return nullptr;
  }
};

std::optional<HeaderValue> parse_header_value(std::string_view text) {
  HeaderValue result;
  // Without ';', substr takes the whole text as the type, and no parameters follow.
  const auto semicolon = text.find(';');
  result.type = lower(trim_space(text.substr(0, semicolon)));
  if (semicolon == std::string_view::npos) return result;
  text.remove_prefix(semicolon + 1);
  while (true) {
    text = trim_space(text);
    if (text.empty()) return result;
    const auto equals = text.find('=');
    // A parameter with no '=' rejects the whole value, e.g. "form-data; name".
    if (equals == std::string_view::npos) return std::nullopt;
    auto name = lower(trim_space(text.substr(0, equals)));
    text = trim_space(text.substr(equals + 1));
    std::string value;
    if (!text.empty() && text.front() == '"') {
      std::size_t i = 1;
      bool closed = false;
      for (; i < text.size(); ++i) {
        // A backslash takes the next character literally, so "a\"b" yields a"b.
        if (text[i] == '\\' && i + 1 < text.size()) {
          value.push_back(text[++i]);
        } else if (text[i] == '"') {
          closed = true;
          break;
        } else {
          value.push_back(text[i]);
        }
      }
      if (!closed) return std::nullopt;
      text.remove_prefix(i + 1);
      text = trim_space(text);
      // After the closing quote only spaces, then ';' or the end, may follow; "a"b is refused.
      if (!text.empty() && text.front() != ';') return std::nullopt;
    } else {
      // An unquoted value runs to the next ';' with spaces trimmed; text keeps that ';' for the
      // step below.
      const auto end = text.find(';');
      value = std::string(trim_space(text.substr(0, end)));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end);
    }
    // A repeated parameter, such as two name= entries, makes the whole value invalid.
    if (result.param(name) != nullptr) return std::nullopt;
    result.params.emplace_back(std::move(name), std::move(value));
    // Both branches leave text starting at ';' or empty.
    if (!text.empty()) text.remove_prefix(1);  // the ';'
  }
}

bool valid_boundary(std::string_view boundary) {
  // One to 70 characters of printable ASCII, not ending in a space.
  if (boundary.empty() || boundary.size() > kMaxBoundary || boundary.back() == ' ') return false;
  for (const char c : boundary) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

// The part's header lines up to the empty line: its name and file name from
// Content-Disposition and its Content-Type.
FormPart read_part_headers(std::string_view block) {
  FormPart part;
  bool has_disposition = false;
  while (!block.empty()) {
    // Lines split only at CRLF; a bare LF stays inside its line.
    const auto end = block.find(kCrlf);
    const auto line = block.substr(0, end);
    block = end == std::string_view::npos ? std::string_view() : block.substr(end + 2);
    const auto colon = line.find(':');
    // A line with no colon, an empty name, or leading whitespace (a folded continuation) is
    // refused.
    if (colon == std::string_view::npos || colon == 0 || line.front() == ' ' ||
        line.front() == '\t') {
      malformed("un’intestazione del modulo multipart è malformata");
    }
    const auto name = line.substr(0, colon);
    const auto value = trim_space(line.substr(colon + 1));
    if (iequals(name, "Content-Disposition")) {
      const auto disposition = parse_header_value(value);
      const std::string* field = disposition ? disposition->param("name") : nullptr;
      // A second Content-Disposition, a type other than form-data, and a missing or empty name all
      // give the same error.
      if (has_disposition || !disposition || disposition->type != "form-data" || field == nullptr ||
          field->empty()) {
        malformed("una parte del modulo multipart non ha un nome di campo valido");
      }
      has_disposition = true;
      part.name = *field;
      // filename is set even when empty, which marks the part as a file.
      if (const auto* filename = disposition->param("filename")) part.filename = *filename;
    } else if (iequals(name, "Content-Type")) {
      // Other headers are ignored; a repeated Content-Type keeps the last value.
      part.content_type = std::string(value);
    }
  }
  // An empty block, from a part with no headers at all, also ends here.
  if (!has_disposition) malformed("una parte del modulo multipart non ha un nome di campo valido");
  return part;
}

// Whether a delimiter ends at pos: "--" closes the body, else optional
// spaces and a line break start the next part.
bool ends_delimiter(std::string_view body, std::size_t pos) {
  if (body.substr(pos, 2) == "--") return true;
  while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t')) ++pos;
  // After "--b", " \t\r\n" ends the delimiter while "x\r\n" does not.
  return body.substr(pos, 2) == kCrlf;
}

// The next line break with the boundary after it that is a whole delimiter
// (a line that only starts with the boundary is data).
std::size_t find_delimiter(std::string_view body, std::string_view next_delimiter,
                           std::size_t from) {
  // Each search restarts one byte past the previous hit, so a line that merely starts with the
  // boundary stays in the data.
  for (auto found = body.find(next_delimiter, from); found != std::string_view::npos;
       found = body.find(next_delimiter, found + 1)) {
    if (ends_delimiter(body, found + next_delimiter.size())) return found;
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<std::string> multipart_boundary(std::string_view content_type) {
  const auto value = parse_header_value(content_type);
  // A parseable value with another media type gives nullopt, which parse_multipart turns into 415.
  if (value && value->type != "multipart/form-data") return std::nullopt;
  // A malformed parameter list still counts as multipart when its first word is, but as having no
  // usable boundary.
  if (!value) {
    if (lower(trim_space(content_type.substr(0, content_type.find(';')))) != "multipart/form-data")
      return std::nullopt;
    return std::string();
  }
  const auto* boundary = value->param("boundary");
  // A missing or invalid boundary yields "", which parse_multipart turns into 400 rather than 415.
  if (boundary == nullptr || !valid_boundary(*boundary)) return std::string();
  return *boundary;
}

std::vector<FormPart> parse_multipart(std::string_view content_type, std::string_view body,
                                      const MultipartLimits& limits) {
  const auto boundary = multipart_boundary(content_type);
  if (!boundary) {
    throw ApiError(415, "La richiesta deve essere un modulo multipart/form-data.");
  }
  if (boundary->empty()) malformed("manca il delimitatore del modulo multipart");

  // Boundary "xyz" gives delimiter "--xyz" and next_delimiter "\r\n--xyz".
  const std::string delimiter = "--" + *boundary;
  const std::string next_delimiter = std::string(kCrlf) + delimiter;
  std::size_t pos = 0;
  // The body may open with the delimiter itself; otherwise a preamble comes first, and the first
  // delimiter must follow a CRLF.
  if (body.starts_with(delimiter) && ends_delimiter(body, delimiter.size())) {
    pos = delimiter.size();
  } else {
    const auto first = find_delimiter(body, next_delimiter, 0);
    if (first == std::string_view::npos)
      malformed("il modulo multipart non contiene il delimitatore");
    pos = first + next_delimiter.size();
  }

  std::vector<FormPart> parts;
  while (true) {
    // pos always sits just past a delimiter here.
    if (body.substr(pos, 2) == "--") return parts;  // the closing delimiter; the rest is epilogue
    while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t')) ++pos;
    if (body.substr(pos, 2) != kCrlf)
      malformed("il delimitatore del modulo multipart è malformato");
    pos += 2;
    // Checked before reading another part, so at most max_parts parts are returned, and one more
    // is refused.
    if (parts.size() == limits.max_parts) malformed("il modulo multipart ha troppe parti");

    std::size_t data_start = 0;
    std::string_view headers;
    // A part that opens with the blank line has no headers; read_part_headers then refuses it for
    // lacking a name.
    if (body.substr(pos, 2) == kCrlf) {
      data_start = pos + 2;
    } else {
      const auto headers_end = body.find("\r\n\r\n", pos);
      // The limit counts the header block alone, without the blank line.
      if (headers_end == std::string_view::npos || headers_end - pos > limits.max_header_bytes) {
        malformed("le intestazioni di una parte del modulo multipart sono malformate");
      }
      headers = body.substr(pos, headers_end - pos);
      data_start = headers_end + 4;
    }
    auto part = read_part_headers(headers);
    // The CRLF before the delimiter belongs to the delimiter, so it is excluded from the data.
    const auto data_end = find_delimiter(body, next_delimiter, data_start);
    if (data_end == std::string_view::npos) malformed("il modulo multipart non è chiuso");
    part.data = body.substr(data_start, data_end - data_start);
    parts.push_back(std::move(part));
    // Resumes right after the delimiter, where the loop checks for "--" or a line break.
    pos = data_end + next_delimiter.size();
  }
}

}  // namespace mirtel::http
