/*
 * Seeds the demo companies and their memberships from two fixed tables. seed_companies inserts
 * each company under a fresh id and records its key and id in the context. seed_memberships then
 * resolves user and company keys through the context, so it must run after both the accounts step
 * and seed_companies.
 */
#include <array>
#include <string_view>

#include "auth/memberships.hpp"
#include "common/ids.hpp"
#include "demo/demo_context.hpp"

namespace mirtel::demo {
namespace {

// One company row. key is the name other steps use to find it; the other fields go straight into
// the columns of the same name.
struct DemoCompany {
  std::string_view key;
  std::string_view slug;
  std::string_view name;
  std::string_view legal_name;
  std::string_view vat_number;
  std::string_view tax_code;
  std::string_view city;
  std::string_view currency;
  std::string_view locale;
  std::string_view timezone;
  bool is_platform_owner;
};

// The company that runs the platform and two client companies with different
// currencies.
constexpr std::array<DemoCompany, 3> kCompanies{{
    {"platform", "mirtel", "Mirtel Work", "Mirtel Work S.r.l.", "IT01234567890", "01234567890",
     "Milano", "EUR", "it-IT", "Europe/Rome", true},
    {"bar", "bar-centrale", "Bar Centrale", "Bar Centrale S.r.l.", "IT09876543210", "09876543210",
     "Bologna", "EUR", "it-IT", "Europe/Rome", false},
    {"lake", "caffe-del-lago", "Caffè del Lago", "Caffè del Lago SA", "CHE-123.456.789",
     "CHE123456789", "Lugano", "CHF", "it-CH", "Europe/Zurich", false},
}};

// Links a user key to a company key with a role; both keys must already be in the context maps.
struct DemoMembership {
  std::string_view user;
  std::string_view company;
  std::string_view role;
};

// The owner user holds one membership in each of the three companies; every other user belongs to
// just one.
constexpr std::array<DemoMembership, 7> kMemberships{{
    {"platform", "platform", "admin"},
    {"owner", "platform", "owner"},
    {"owner", "bar", "owner"},
    {"owner", "lake", "owner"},
    {"admin", "bar", "admin"},
    {"manager", "bar", "manager"},
    {"member", "lake", "viewer"},
}};

}  // namespace

void seed_companies(DemoContext& context) {
  auto insert = [&](const DemoCompany& company) {
    const auto id = new_id();
    context.db
        .prepare(
            "INSERT INTO companies (id, slug, name, legal_name, vat_number, tax_code, city, "
            "currency, locale, "
            "timezone, is_platform_owner, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
            "?10, ?11, ?12)")
        .bind(1, id)
        .bind(2, company.slug)
        .bind(3, company.name)
        .bind(4, company.legal_name)
        .bind(5, company.vat_number)
        .bind(6, company.tax_code)
        .bind(7, company.city)
        .bind(8, company.currency)
        .bind(9, company.locale)
        .bind(10, company.timezone)
        .bind(11, company.is_platform_owner)
        .bind(12, context.now)
        .execute();
    // Recorded only after the insert has executed, so a failed insert leaves no key pointing at a
    // missing row.
    context.companies.emplace(company.key, id);
  };
  for (const auto& company : kCompanies) insert(company);
}

void seed_memberships(DemoContext& context) {
  for (const auto& membership : kMemberships) {
    // context.user and context.company use map::at, so an unknown key throws std::out_of_range and
    // aborts the whole seeding.
    auth::add_membership(context.db, context.user(std::string(membership.user)),
                         context.company(std::string(membership.company)),
                         std::string(membership.role), context.now);
  }
}

}  // namespace mirtel::demo
