/*
 * Tests IBAN handling: normalize_iban strips blanks and upper-cases, then iban_problem checks
 * country, length, characters and the mod-97 check digits. Along with make_iban and mask_iban.
 */
#include "payments/iban.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mirtel::payments {
namespace {

struct IbanCase {
  const char* typed;
  bool valid;
  // Each refusal's message must contain this text, which names which check failed.
  const char* problem_contains = "";  // a word of the refusal
};

// The Italian cases show length judged per country (27 characters), single-digit or swapped-digit
// errors caught by mod 97, and non-alphanumerics refused. Letters in the check-digit place also
// count as invalid rather than as bad characters.
const std::vector<IbanCase> kCases{
    {"IT60X0542811101000000123456", true},
    {"it60 x054 2811 1010 0000 0123 456", true},  // as typed: blanks, lower case
    {"DE89370400440532013000", true},
    {"GB82WEST12345698765432", true},
    {"CH9300762011623852957", true},
    {"NO9386011117947", true},  // the shortest
    {"", false, "Inserisci"},
    {"   ", false, "Inserisci"},
    {"IT60X054281110100000012345", false, "27 caratteri"},    // one short
    {"IT60X05428111010000001234567", false, "27 caratteri"},  // one long
    {"IT61X0542811101000000123456", false, "non è valido"},   // check digits off by one
    {"IT60X0542811101000000123465", false, "non è valido"},   // two digits swapped
    {"ITAAX0542811101000000123456", false, "non è valido"},   // check digits not digits
    {"XX60X0542811101000000123456", false, "paese"},
    {"I", false, "paese"},
    {"IT60X0542811101000000123-56", false, "lettere e cifre"},
    {"IT60X05428111010000001234È6", false, "lettere e cifre"},
};

TEST(Iban, NormalisedThenCheckedByCountryLengthAndMod97) {
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.typed);
    const auto problem = iban_problem(normalize_iban(test.typed));
    EXPECT_EQ(!problem.has_value(), test.valid) << problem.value_or("");
    if (problem) EXPECT_NE(problem->find(test.problem_contains), std::string::npos) << *problem;
  }
}

TEST(Iban, MadeWithCheckDigitsAndMaskedToCountryAndLastFour) {
  // Tabs count as blanks too.
  EXPECT_EQ(normalize_iban(" it60 x054\t2811 "), "IT60X0542811");
  // The mask keeps the country, the check digits and the last four characters; an input too short
  // for that becomes "****".
  EXPECT_EQ(mask_iban("IT60X0542811101000000123456"), "IT60 **** 3456");
  EXPECT_EQ(mask_iban("SHORT"), "****");
  // make_iban computes the check digits from country and BBAN: here it yields the 60 of the valid
  // Italian example.
  EXPECT_EQ(make_iban("IT", "X0542811101000000123456"), "IT60X0542811101000000123456");
  EXPECT_FALSE(iban_problem(make_iban("CH", "00762011623852957")).has_value());
}

}  // namespace
}  // namespace mirtel::payments
