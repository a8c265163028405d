#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::people {

// The categories of a staff document, in the order the upload form offers them.
inline constexpr std::array<std::string_view, 5> kDocumentCategories{"payslip", "contract", "tax",
                                                                     "certificate", "other"};

// A document filed for an employee, without its bytes.
struct StaffDocument {
  std::string id;
  std::string company_id;
  std::string employee_id;
  std::string title;
  std::optional<std::string> description;
  std::string category;
  std::string document_date;  // YYYY-MM-DD
  std::string file_name;      // as uploaded; a label, never a path
  std::string content_type;   // as uploaded; never served
  std::int64_t file_size = 0;
  std::optional<std::string> uploaded_by;
  std::optional<std::string> uploaded_by_name;
};

struct DocumentFilter {
  std::optional<std::string> employee_id;
  std::optional<std::string> from;  // document dates, both included
  std::optional<std::string> to;
};

void insert_document(storage::Connection& db, const StaffDocument& document,
                     std::string_view content, Millis now);
// The documents of the company that match, newest document date first.
std::vector<StaffDocument> list_documents(storage::Connection& db, const std::string& company_id,
                                          const DocumentFilter& filter);
std::optional<StaffDocument> find_document(storage::Connection& db, const std::string& company_id,
                                           const std::string& document_id);
// The file's bytes.
std::string document_content(storage::Connection& db, const std::string& document_id);
void delete_document(storage::Connection& db, const std::string& document_id);

nlohmann::json document_json(const StaffDocument& document);

}  // namespace mirtel::people
