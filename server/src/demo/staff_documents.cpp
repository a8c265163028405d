/*
 * Stores five documents for employees BC-001 and BC-002 of company "bar", each uploaded by the
 * admin user at now. For each table entry it builds a short PDF body containing the title, looks
 * up the employee id by code, and passes both to insert_document. file_size is taken from that
 * body, so it matches the bytes stored.
 */
#include "people/staff_documents.hpp"

#include <array>
#include <string>
#include <string_view>

#include "common/ids.hpp"
#include "common/instant.hpp"
#include "demo/demo_context.hpp"

namespace mirtel::demo {
namespace {

struct DemoDocument {
  std::string_view code;
  std::string_view title;
  std::string_view description;
  std::string_view category;
  std::string_view day_of_month;  // "MM-DD" of this year
  std::string_view file_name;
};

// Documents of two employees of Bar Centrale, one of every category.
constexpr std::array<DemoDocument, 5> kDocuments{{
    {"BC-001", "Busta paga gennaio", "", "payslip", "02-05", "busta-paga-gennaio.pdf"},
    {"BC-001", "Busta paga febbraio", "", "payslip", "03-05", "busta-paga-febbraio.pdf"},
    {"BC-001", "Contratto a tempo determinato", "Proroga fino a dicembre", "contract", "01-02",
     "contratto.pdf"},
    {"BC-002", "Certificato medico", "Tre giorni di malattia", "certificate", "02-10",
     "certificato.pdf"},
    {"BC-002", "Certificazione unica", "", "tax", "03-16", "cu.pdf"},
}};

// A small stand-in for the real PDF.
std::string document_bytes(const DemoDocument& document) {
  return "%PDF-1.4\n% Documento dimostrativo\n1 0 obj << /Title (" + std::string(document.title) +
         ") >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
}

// Reads the id of the employee with that code at company "bar"; the code must exist there.
std::string employee_coded(DemoContext& context, std::string_view code) {
  auto query =
      context.db.prepare("SELECT id FROM employees WHERE company_id = ?1 AND employee_code = ?2");
  query.bind(1, context.company("bar")).bind(2, code);
  query.step();
  return query.text(0);
}

}  // namespace

void seed_staff_documents(DemoContext& context) {
  // The year of now's formatted instant. An entry of "02-05" then gives that year followed by
  // "-02-05".
  const auto year = format_instant(context.now).substr(0, 4);
  for (const auto& demo : kDocuments) {
    const auto content = document_bytes(demo);
    // An empty description is stored as absent rather than as empty text.
    const people::StaffDocument document{
        .id = new_id(),
        .company_id = context.company("bar"),
        .employee_id = employee_coded(context, demo.code),
        .title = std::string(demo.title),
        .description =
            demo.description.empty() ? std::nullopt : std::optional<std::string>(demo.description),
        .category = std::string(demo.category),
        .document_date = year + "-" + std::string(demo.day_of_month),
        .file_name = std::string(demo.file_name),
        .content_type = "application/pdf",
        .file_size = static_cast<std::int64_t>(content.size()),
        .uploaded_by = context.user("admin"),
        .uploaded_by_name = "Adriana Amministratrice"};
    people::insert_document(context.db, document, content, context.now);
  }
}

}  // namespace mirtel::demo
