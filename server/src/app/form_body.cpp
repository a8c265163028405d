/*
 * Wraps the parts of a multipart body and reads them by key: each read finds exactly one part,
 * checks whether it is a file or text, checks UTF-8 and length, and throws a refusal that names
 * the field.
 */
#include "app/form_body.hpp"

#include <cstdint>

#include "http/api_error.hpp"

namespace mirtel::app {
namespace {

constexpr std::size_t kKilo = 1024;
constexpr std::size_t kMega = kKilo * 1024;

std::string quoted(std::string_view key) { return "“" + std::string(key) + "”"; }

// Rejects truncated sequences, overlong forms, surrogates and code points above U+10FFFF. For
// example, bytes C0 80 decode to 0 with length 2 (overlong), ED A0 80 decode to 0xD800 (a
// surrogate), and F4 90 80 80 decode to 0x110000 (too large).
bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    }
    if ((byte & 0xE0U) == 0xC0U) {
      length = 2;
      code = byte & 0x1FU;
    } else if ((byte & 0xF0U) == 0xE0U) {
      length = 3;
      code = byte & 0x0FU;
    } else if ((byte & 0xF8U) == 0xF0U) {
      length = 4;
      code = byte & 0x07U;
    } else {
      return false;
    }
    // A lead byte whose continuation bytes would run past the end of the text is invalid.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0U) != 0x80U) return false;
      code = (code << 6U) | (next & 0x3FU);
    }
    const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                          (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::string size_text(std::size_t bytes) {
  // An exact multiple takes the larger unit: 2,097,152 gives "2 MB" and 524,288 gives "512 KB",
  // but 1536 is not a multiple of 1024 and stays "1536 byte".
  if (bytes >= kMega && bytes % kMega == 0) return std::to_string(bytes / kMega) + " MB";
  if (bytes >= kKilo && bytes % kKilo == 0) return std::to_string(bytes / kKilo) + " KB";
  return std::to_string(bytes) + " byte";
}

FormBody FormBody::of(const http::Request& request, const http::MultipartLimits& limits) {
  const auto content_type = request.headers.find("Content-Type");
  return parse(content_type.value_or(std::string_view()), request.body, limits);
}

FormBody FormBody::parse(std::string_view content_type, std::string_view body,
                         const http::MultipartLimits& limits) {
  return FormBody(http::parse_multipart(content_type, body, limits));
}

std::string_view FormBody::name_of(std::string_view key) const {
  for (const auto& field : labels_) {
    if (field.key == key) return field.label;
  }
  return key;
}

const http::FormPart* FormBody::find(std::string_view key) const {
  // The loop does not stop at the first match, so a field sent twice is refused whichever part is
  // read.
  const http::FormPart* found = nullptr;
  for (const auto& part : parts_) {
    if (part.name != key) continue;
    if (found != nullptr) {
      throw http::bad_request("Richiesta non valida: il campo " + quoted(key) +
                              " compare più volte.");
    }
    found = &part;
  }
  return found;
}

bool FormBody::has(std::string_view key) const { return find(key) != nullptr; }

std::optional<std::string> FormBody::optional_text(std::string_view key, std::size_t max_length,
                                                   Lines lines) const {
  const auto* part = find(key);
  if (part == nullptr) return std::nullopt;
  // A part carrying a filename is a file, even an empty one, and is refused as text.
  if (part->filename) {
    throw http::bad_request("Richiesta non valida: il campo " + quoted(key) +
                            " deve essere un testo, non un file.");
  }
  if (!is_valid_utf8(part->data)) {
    throw http::bad_request("Richiesta non valida: il campo " + quoted(key) +
                            " non è testo UTF-8.");
  }
  // The length and line checks name the field by its label, while the malformed-input errors above
  // use the raw key.
  check_text(name_of(key), part->data, max_length, lines);
  return std::string(part->data);
}

std::string FormBody::text(std::string_view key, bool trim_value, std::size_t max_length,
                           Lines lines) const {
  auto value = optional_text(key, max_length, lines);
  // Trimming happens before the emptiness check, so with trim_value a field of spaces counts as
  // missing.
  if (value && trim_value) value = trim(*value);
  if (!value || (trim_value && value->empty())) {
    throw http::unprocessable("Il campo " + quoted(name_of(key)) + " è obbligatorio.");
  }
  return *value;
}

const http::FormPart* FormBody::optional_file(std::string_view key, std::size_t max_bytes) const {
  const auto* part = find(key);
  if (part == nullptr) return nullptr;
  if (!part->filename) {
    throw http::bad_request("Richiesta non valida: il campo " + quoted(key) +
                            " deve essere un file.");
  }
  // An empty part with an empty filename is what a file input left empty sends, and it reads as no
  // file at all.
  if (part->data.empty() && part->filename->empty()) return nullptr;  // a file input left empty
  if (part->data.size() > max_bytes) {
    throw http::ApiError(413, "Il file " + quoted(name_of(key)) + " supera il limite di " +
                                  size_text(max_bytes) + ".");
  }
  return part;
}

const http::FormPart& FormBody::file(std::string_view key, std::size_t max_bytes) const {
  const auto* part = optional_file(key, max_bytes);
  if (part == nullptr) {
    throw http::unprocessable("Il file " + quoted(name_of(key)) + " è obbligatorio.");
  }
  return *part;
}

}  // namespace mirtel::app
