/*
 * Table tests for two pure rules: the Content-Disposition header built for a download name, and
 * may_set_password, which decides whether a caller may set an employee account's password.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "http/content_disposition.hpp"
#include "people/employee_accounts.hpp"

namespace mirtel {
namespace {

TEST(ContentDisposition, OffersAnyNameOnlyAsAnAttachment) {
  struct Case {
    std::string_view name;
    std::string_view header;
  };
  // The quoted filename turns each quote, slash, backslash, CR, LF and non-ASCII byte into "_": é
  // is two UTF-8 bytes, hence "__". filename* percent-encodes those bytes plus space, ";", ":" and
  // "=". An empty name gives empty values.
  const Case cases[] = {
      {"busta-paga.pdf",
       "attachment; filename=\"busta-paga.pdf\"; filename*=UTF-8''busta-paga.pdf"},
      {"a b.pdf", "attachment; filename=\"a b.pdf\"; filename*=UTF-8''a%20b.pdf"},
      {"\"quoted\".pdf",
       "attachment; filename=\"_quoted_.pdf\"; filename*=UTF-8''%22quoted%22.pdf"},
      {"../../etc/passwd",
       "attachment; filename=\".._.._etc_passwd\"; filename*=UTF-8''..%2F..%2Fetc%2Fpasswd"},
      {"line\r\nSet-Cookie: x=1",
       "attachment; filename=\"line__Set-Cookie: x=1\"; "
       "filename*=UTF-8''line%0D%0ASet-Cookie%3A%20x%3D1"},
      {"back\\slash;.pdf",
       "attachment; filename=\"back_slash;.pdf\"; filename*=UTF-8''back%5Cslash%3B.pdf"},
      {"perché.pdf", "attachment; filename=\"perch__.pdf\"; filename*=UTF-8''perch%C3%A9.pdf"},
      {"", "attachment; filename=\"\"; filename*=UTF-8''"},
  };
  for (const auto& c : cases) EXPECT_EQ(http::attachment_disposition(c.name), c.header) << c.name;
}

TEST(EmployeeAccounts, PasswordOnlyForAnAccountOfThisCompanyAlone) {
  struct Case {
    std::string_view what;
    people::PasswordSubject subject;
    bool allowed;
  };
  // Allowed for an account created now, or one in this company alone whose role the caller's role
  // reaches. Refused when the account is in another company, is a platform administrator, or is
  // the caller's own. Also refused for owner set by admin, and for manager set by a viewer.
  const Case cases[] = {
      {"created now", {.created_now = true, .role = "staff", .caller_role = "admin"}, true},
      {"only here, staff", {.role = "staff", .caller_role = "admin"}, true},
      {"only here, same level", {.role = "admin", .caller_role = "admin"}, true},
      {"only here, owner for an owner", {.role = "owner", .caller_role = "owner"}, true},
      {"owner for an administrator", {.role = "owner", .caller_role = "admin"}, false},
      {"another company too",
       {.other_companies = 1, .role = "staff", .caller_role = "owner"},
       false},
      {"platform administrator",
       {.is_platform_admin = true, .role = "staff", .caller_role = "owner"},
       false},
      {"the caller's own", {.is_caller = true, .role = "admin", .caller_role = "admin"}, false},
      {"a viewer caller reads as staff", {.role = "manager", .caller_role = "viewer"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(people::may_set_password(c.subject), c.allowed) << c.what;
}

}  // namespace
}  // namespace mirtel
