#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/clock.hpp"
#include "storage/connection.hpp"

namespace mirtel::people {

// How a profile field is written and checked.
enum class ProfileKind {
  kText,       // one line
  kUpperText,  // one line, upper case (tax code)
  kNotes,      // several lines
  kDate,       // YYYY-MM-DD
  kMonth,      // whole number 1–12
  kYear,       // whole number
  kCount,      // whole number, not negative
  kCents,      // amount in cents, not negative
  kMinutes,    // duration in minutes, not negative
};

struct ProfileField {
  std::string_view key;     // as the API names it
  std::string_view column;  // of employee_profiles
  std::string_view label;   // as the sheet shows it
  ProfileKind kind;
};

// The fields of the extended profile kept in employee_profiles, in the order
// of the sheet. The bank keys live with the employee's bank account.
inline constexpr std::array kProfileFields{
    ProfileField{"birthDate", "birth_date", "Data di nascita", ProfileKind::kDate},
    ProfileField{"birthPlace", "birth_place", "Luogo di nascita", ProfileKind::kText},
    ProfileField{"address", "address", "Indirizzo", ProfileKind::kText},
    ProfileField{"taxCode", "tax_code", "Codice fiscale", ProfileKind::kUpperText},
    ProfileField{"associationCode", "association_code", "Codice associazione", ProfileKind::kText},
    ProfileField{"idCardNumber", "id_card_number", "Carta d'identità", ProfileKind::kText},
    ProfileField{"passportNumber", "passport_number", "Passaporto", ProfileKind::kText},
    ProfileField{"notes", "notes", "Note", ProfileKind::kNotes},
    ProfileField{"emergencyContactName", "emergency_contact_name", "Contatto", ProfileKind::kText},
    ProfileField{"emergencyContactRelation", "emergency_contact_relation", "Relazione",
                 ProfileKind::kText},
    ProfileField{"emergencyContactPhone", "emergency_contact_phone", "Numero", ProfileKind::kText},
    ProfileField{"residencePermitType", "residence_permit_type", "Tipo permesso",
                 ProfileKind::kText},
    ProfileField{"residencePermitNumber", "residence_permit_number", "Numero permesso",
                 ProfileKind::kText},
    ProfileField{"residencePermitIssuedAt", "residence_permit_issued_at", "Data rilascio",
                 ProfileKind::kDate},
    ProfileField{"residencePermitExpiresAt", "residence_permit_expires_at", "Data validità",
                 ProfileKind::kDate},
    ProfileField{"residencePermitReason", "residence_permit_reason", "Motivo", ProfileKind::kText},
    ProfileField{"residencePermitRenewal", "residence_permit_renewal", "Rinnovo",
                 ProfileKind::kText},
    ProfileField{"extensionFrom", "extension_from", "Proroga da", ProfileKind::kDate},
    ProfileField{"extensionTo", "extension_to", "Proroga a", ProfileKind::kDate},
    ProfileField{"agreementStartMonth", "agreement_start_month", "Mese inizio",
                 ProfileKind::kMonth},
    ProfileField{"agreementStartYear", "agreement_start_year", "Anno inizio", ProfileKind::kYear},
    ProfileField{"agreementEndMonth", "agreement_end_month", "Mese fine", ProfileKind::kMonth},
    ProfileField{"agreementEndYear", "agreement_end_year", "Anno fine", ProfileKind::kYear},
    ProfileField{"monthlyRateCents", "monthly_rate_cents", "Quotazione mensile",
                 ProfileKind::kCents},
    ProfileField{"shiftHoursMinutes", "shift_hours_minutes", "Ore turno", ProfileKind::kMinutes},
    ProfileField{"monthlyShifts", "monthly_shifts", "Turni mensili", ProfileKind::kCount},
    ProfileField{"agreementNotes", "agreement_notes", "Note accordo", ProfileKind::kNotes},
};

bool is_number_kind(ProfileKind kind);

// One employee's profile: a value (text, or a number for the number kinds)
// or nothing per field key.
struct EmployeeProfile {
  std::map<std::string, std::optional<std::string>, std::less<>> texts;
  std::map<std::string, std::optional<std::int64_t>, std::less<>> numbers;
  std::optional<Millis> updated_at;  // nullopt: never saved
};

// The profile of an employee of the company; all empty when none is stored.
EmployeeProfile find_profile(storage::Connection& db, const std::string& company_id,
                             const std::string& employee_id);
// Inserts or replaces the whole profile.
void save_profile(storage::Connection& db, const std::string& company_id,
                  const std::string& employee_id, const EmployeeProfile& profile, Millis now);
// Marks the profile changed now (its bank account changed), creating it empty
// when there is none.
void touch_profile(storage::Connection& db, const std::string& company_id,
                   const std::string& employee_id, Millis now);

}  // namespace mirtel::people
