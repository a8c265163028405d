#pragma once

#include "app/request_context.hpp"
#include "app/route_table.hpp"
#include "http/response.hpp"

namespace mirtel::handlers {

// The largest file of a staff document, and the body limit of its upload
// (the file with room for the form's other fields and framing).
inline constexpr std::size_t kStaffDocumentMaxBytes = std::size_t{10} * 1024 * 1024;
inline constexpr app::BodyLimit kStaffDocumentBodyLimit{
    .bytes = kStaffDocumentMaxBytes + std::size_t{64} * 1024,
    .too_large = "Il file supera il limite di 10 MB."};

// GET /companies/{companyId}/staff-documents (employeeId, from, to)
http::Response list_staff_documents(app::RequestContext& context);
// POST /companies/{companyId}/staff-documents (multipart: employeeId, title,
// description, category, documentDate, file)
http::Response upload_staff_document(app::RequestContext& context);
// GET /companies/{companyId}/staff-documents/{documentId}/download
http::Response download_staff_document(app::RequestContext& context);
// DELETE /companies/{companyId}/staff-documents/{documentId}
http::Response delete_staff_document(app::RequestContext& context);

}  // namespace mirtel::handlers
