/*
 * Files and reads staff documents: metadata rows for each employee, with the file bytes kept in
 * the same staff_documents row but read only through document_content. List and find return
 * StaffDocument without bytes, and document_json exposes only part of it. On SQLite some stored
 * content may be base64 text, which document_content detects per row and decodes with libsodium.
 */
#include "people/staff_documents.hpp"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "common/json_values.hpp"

namespace mirtel::people {
namespace {

// Shared by the SELECTs and the INSERT; the insert appends content and created_at as ?13 and ?14
// after these twelve.
constexpr const char* kColumns =
    "id, company_id, employee_id, title, description, category, document_date, file_name, "
    "content_type, file_size, uploaded_by, uploaded_by_name";

StaffDocument read_document(const storage::Statement& row) {
  return StaffDocument{.id = row.text(0),
                       .company_id = row.text(1),
                       .employee_id = row.text(2),
                       .title = row.text(3),
                       .description = row.optional_text(4),
                       .category = row.text(5),
                       .document_date = row.text(6),
                       .file_name = row.text(7),
                       .content_type = row.text(8),
                       .file_size = row.integer(9),
                       .uploaded_by = row.optional_text(10),
                       .uploaded_by_name = row.optional_text(11)};
}

// Files stored before they were kept as bytes hold base64 text (SQLite only).
std::string from_base64(std::string_view text) {
  // Every 4 base64 characters decode to at most 3 bytes, so this is an upper bound plus slack. 8
  // characters give a 9-byte buffer for at most 6 bytes, and the string is cut to the decoded
  // length afterwards.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  // Line breaks are skipped; with no end pointer, any other character outside the standard padded
  // alphabet makes the call fail, and that failure becomes an exception.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                        text.size(), "\r\n", &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    throw std::runtime_error("a staff document's stored content is not base64");
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace

void insert_document(storage::Connection& db, const StaffDocument& document,
                     std::string_view content, Millis now) {
  auto statement = db.prepare(std::string("INSERT INTO staff_documents (") + kColumns +
                              ", content, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                              "?9, ?10, ?11, ?12, ?13, ?14)");
  statement.bind(1, document.id)
      .bind(2, document.company_id)
      .bind(3, document.employee_id)
      .bind(4, document.title)
      .bind(5, document.description)
      .bind(6, document.category)
      .bind(7, document.document_date)
      .bind(8, document.file_name)
      .bind(9, document.content_type)
      .bind(10, document.file_size)
      .bind(11, document.uploaded_by)
      .bind(12, document.uploaded_by_name)
      .bind_bytes(13, content)  // read in place: content outlives the statement
      .bind(14, now);
  statement.execute();
}

std::vector<StaffDocument> list_documents(storage::Connection& db, const std::string& company_id,
                                          const DocumentFilter& filter) {
  // A NULL filter value makes its OR ... IS NULL term true, so that condition drops out. Dates
  // compare as YYYY-MM-DD text, where string order is date order, and ties fall back to newest
  // upload, then id.
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM staff_documents WHERE company_id = ?1 "
                          "AND (employee_id = ?2 OR ?2 IS NULL) "
                          "AND (document_date >= ?3 OR ?3 IS NULL) "
                          "AND (document_date <= ?4 OR ?4 IS NULL) "
                          "ORDER BY document_date DESC, created_at DESC, id");
  query.bind(1, company_id).bind(2, filter.employee_id).bind(3, filter.from).bind(4, filter.to);
  std::vector<StaffDocument> documents;
  while (query.step()) documents.push_back(read_document(query));
  return documents;
}

std::optional<StaffDocument> find_document(storage::Connection& db, const std::string& company_id,
                                           const std::string& document_id) {
  auto query = db.prepare(std::string("SELECT ") + kColumns +
                          " FROM staff_documents WHERE id = ?1 AND company_id = ?2");
  query.bind(1, document_id).bind(2, company_id);
  if (!query.step()) return std::nullopt;
  return read_document(query);
}

std::string document_content(storage::Connection& db, const std::string& document_id) {
  // Postgres rows are never decoded because the second column is the constant 0 there; on SQLite,
  // typeof decides per row whether the value needs base64 decoding.
  const bool postgres = db.engine() == storage::Engine::kPostgres;
  auto query =
      db.prepare(std::string("SELECT content, ") +
                 (postgres ? "0" : "CASE WHEN typeof(content) = 'text' THEN 1 ELSE 0 END") +
                 " FROM staff_documents WHERE id = ?1");
  query.bind(1, document_id);
  // A missing row raises a logic_error rather than giving a not-found reply, so the document must
  // be known to exist before this call.
  if (!query.step()) throw std::logic_error("staff document " + document_id + " has no content");
  auto content = query.bytes(0);
  if (query.boolean(1)) return from_base64(content);
  return content;
}

void delete_document(storage::Connection& db, const std::string& document_id) {
  db.prepare("DELETE FROM staff_documents WHERE id = ?1").bind(1, document_id).execute();
}

// Leaves out company_id, content_type and uploaded_by; the file's bytes are never part of it.
nlohmann::json document_json(const StaffDocument& document) {
  return {{"id", document.id},
          {"employeeId", document.employee_id},
          {"title", document.title},
          {"description", text_or_null(document.description)},
          {"category", document.category},
          {"documentDate", document.document_date},
          {"fileSize", document.file_size},
          {"fileName", document.file_name},
          {"uploadedByName", text_or_null(document.uploaded_by_name)}};
}

}  // namespace mirtel::people
