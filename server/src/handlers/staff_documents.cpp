/*
 * Handlers for documents filed on a company's employees: listing with optional employee and date
 * filters, multipart upload, download and delete. Every lookup goes through the company in the
 * request context, so another company's employee or document answers 404. Upload reads the form
 * and cleans the uploaded file name with file_name_of, which uses sequence_length for UTF-8
 * checks. It then validates category and date and stores metadata and bytes together through
 * insert_document.
 */
#include "handlers/staff_documents.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "app/form_body.hpp"
#include "common/ids.hpp"
#include "common/json_values.hpp"
#include "common/text_formats.hpp"
#include "http/api_error.hpp"
#include "http/content_disposition.hpp"
#include "people/employees.hpp"
#include "people/staff_documents.hpp"

namespace mirtel::handlers {
namespace {

constexpr std::size_t kMaxId = 100;
constexpr std::size_t kMaxTitle = 200;
constexpr std::size_t kMaxDescription = 2000;
constexpr std::size_t kMaxFileName = 255;
constexpr std::size_t kMaxContentType = 200;

constexpr std::array kFieldLabels{
    app::FieldLabel{"employeeId", "Dipendente"},       app::FieldLabel{"title", "Titolo"},
    app::FieldLabel{"description", "Descrizione"},     app::FieldLabel{"category", "Categoria"},
    app::FieldLabel{"documentDate", "Data documento"}, app::FieldLabel{"file", "File"},
};

// Serves both the list filter and the upload target. An employee outside the caller's company is
// reported as not found.
void check_employee(app::RequestContext& context, const std::string& employee_id) {
  if (!people::find_employee(context.db(), context.company().id, employee_id))
    throw http::not_found("Dipendente non trovato.");
}

people::StaffDocument document_of(app::RequestContext& context) {
  auto document =
      people::find_document(context.db(), context.company().id, context.param("documentId"));
  if (!document) throw http::not_found("Documento non trovato.");
  return std::move(*document);
}

// The length of the UTF-8 sequence that starts text[at], or 0 when it is not
// a valid one.
std::size_t sequence_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto lead = byte(at);
  std::size_t length = 0;
  // ASCII is one byte, except NUL, which is refused so that it becomes "_". Lead bytes C2–DF,
  // E0–EF and F0–F4 start 2, 3 and 4-byte sequences; C0, C1, F5–FF and stray continuation bytes
  // are refused.
  if (lead < 0x80U) return lead == 0 ? 0 : 1;
  if (lead >= 0xC2U && lead <= 0xDFU)
    length = 2;
  else if (lead >= 0xE0U && lead <= 0xEFU)
    length = 3;
  else if (lead >= 0xF0U && lead <= 0xF4U)
    length = 4;
  else
    return 0;
  // A sequence cut off by the end of the text is invalid.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0U) != 0x80U) return 0;
  }
  // Only reached with length at least 2, so the second byte exists.
  const auto second = byte(at + 1);
  // These second-byte limits reject overlong forms after E0 and F0, UTF-16 surrogates after ED,
  // and code points above U+10FFFF after F4.
  if ((lead == 0xE0U && second < 0xA0U) || (lead == 0xEDU && second > 0x9FU) ||
      (lead == 0xF0U && second < 0x90U) || (lead == 0xF4U && second > 0x8FU)) {
    return 0;
  }
  return length;
}

// The name as uploaded, kept as a label (never a path): a byte that is not UTF-8 text (or
// NUL) becomes "_", and a very long name keeps its first characters. A file
// without name gets one.
std::string file_name_of(const std::optional<std::string>& uploaded) {
  // An absent or empty name becomes "documento".
  if (!uploaded || uploaded->empty()) return "documento";
  // Browsers send a quote and line breaks of the name as %22, %0D and %0A.
  std::string unescaped;
  for (std::size_t at = 0; at < uploaded->size(); ++at) {
    // Near the end, substr yields fewer than 3 bytes, which never match an escape.
    const auto escape = std::string_view(*uploaded).substr(at, 3);
    // Only these three escapes are undone, and any other %xx stays as written. For example,
    // "a%22b.pdf" becomes a"b.pdf.
    if (escape == "%22" || escape == "%0D" || escape == "%0A") {
      unescaped += escape == "%22" ? '"' : escape == "%0D" ? '\r' : '\n';
      at += 2;
    } else {
      unescaped += (*uploaded)[at];
    }
  }
  const std::string_view text = unescaped;
  std::string name;
  std::size_t characters = 0;
  // At most kMaxFileName characters are kept, and each invalid byte counts as one. For example,
  // "caf", then byte E9, then ".pdf" gives "caf_.pdf", because the bytes after E9 are not
  // continuation bytes.
  for (std::size_t at = 0; at < text.size() && characters < kMaxFileName; ++characters) {
    const auto length = sequence_length(text, at);
    if (length == 0) {
      name += '_';
      ++at;
    } else {
      name += text.substr(at, length);
      at += length;
    }
  }
  return name;
}

}  // namespace

http::Response list_staff_documents(app::RequestContext& context) {
  people::DocumentFilter filter{.employee_id = context.query("employeeId"),
                                .from = context.date_query("from"),
                                .to = context.date_query("to")};
  // An empty employeeId means no employee filter.
  if (filter.employee_id && filter.employee_id->empty()) filter.employee_id.reset();
  // A named employee must belong to the company; otherwise the answer is 404 rather than an empty
  // list.
  if (filter.employee_id) check_employee(context, *filter.employee_id);
  return http::json_response(
      200, json_list(people::list_documents(context.db(), context.company().id, filter),
                     people::document_json));
}

http::Response upload_staff_document(app::RequestContext& context) {
  auto form = app::FormBody::of(context.request());
  // Labels are set before any field is read, so refusals name the form's fields.
  form.name_fields(kFieldLabels);
  const auto employee_id = form.text("employeeId", true, kMaxId);
  check_employee(context, employee_id);
  // The file's size is capped at kStaffDocumentMaxBytes.
  const auto& file = form.file("file", kStaffDocumentMaxBytes);

  people::StaffDocument document{
      .id = new_id(),
      .company_id = context.company().id,
      .employee_id = employee_id,
      .title = app::trim(form.optional_text("title", kMaxTitle).value_or("")),
      .category = form.text("category", true, kMaxId),
      .document_date = form.text("documentDate", true, kMaxId),
      .file_name = file_name_of(file.filename),
      .content_type = file.content_type.substr(0, kMaxContentType),
      .file_size = static_cast<std::int64_t>(file.data.size()),
      .uploaded_by = context.user().id,
      .uploaded_by_name = context.user().display_name};
  auto description = form.optional_text("description", kMaxDescription, app::Lines::kMultiple);
  // Trimmed, and an empty description is left unset rather than stored empty.
  if (description) description = app::trim(*description);
  if (description && !description->empty()) document.description = std::move(description);
  // A document without title is named after its file.
  if (document.title.empty()) document.title = document.file_name;
  // Category and date are checked after the document is assembled but before insert_document, so a
  // refusal stores nothing.
  if (std::ranges::find(people::kDocumentCategories, document.category) ==
      people::kDocumentCategories.end()) {
    throw http::unprocessable(
        "Categoria non valida: usa payslip, contract, tax, certificate o other.");
  }
  if (!is_calendar_date(document.document_date)) {
    throw http::unprocessable("La data del documento non è valida: usa il formato AAAA-MM-GG.");
  }
  people::insert_document(context.db(), document, file.data, context.now());
  return http::json_response(201, people::document_json(document));
}

http::Response download_staff_document(app::RequestContext& context) {
  const auto document = document_of(context);
  http::Response response;
  response.body = people::document_content(context.db(), document.id);
  // Always sent as application/octet-stream rather than the stored content_type, with the cleaned
  // file name in Content-Disposition.
  response.headers.set("Content-Type", "application/octet-stream");
  response.headers.set("Content-Disposition", http::attachment_disposition(document.file_name));
  return response;
}

http::Response delete_staff_document(app::RequestContext& context) {
  // Loaded first, so an id of another company gets 404 before anything is deleted.
  const auto document = document_of(context);
  people::delete_document(context.db(), document.id);
  return http::no_content();
}

}  // namespace mirtel::handlers
