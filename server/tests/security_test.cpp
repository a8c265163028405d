#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <set>

#include "mail/mailer.hpp"
#include "security/password_hasher.hpp"
#include "security/secrets.hpp"
#include "security/token_keyring.hpp"
#include "temp_dir.hpp"

namespace mirtel::security {
namespace {

TEST(Secrets, TokensAreUrlSafeAndCodesAreSixDigits) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const auto token = random_token();
    EXPECT_TRUE(std::regex_match(token, std::regex("[A-Za-z0-9_-]{43}"))) << token;
    EXPECT_TRUE(seen.insert(token).second);
    EXPECT_TRUE(std::regex_match(random_code(), std::regex("[0-9]{6}")));
  }
}

TEST(TokenKeyring, KeyedHashDependsOnKeyPurposeAndSecret) {
  std::array<unsigned char, TokenKeyring::kKeySize> key{};
  key.fill(1);
  const TokenKeyring first(key);
  key[0] = 2;
  const TokenKeyring second(key);

  const auto hash = first.hash("session", "token");
  EXPECT_EQ(hash.size(), 64U);
  EXPECT_EQ(hash, first.hash("session", "token"));
  EXPECT_NE(hash, first.hash("device", "token"));
  EXPECT_NE(hash, first.hash("session", "token2"));
  EXPECT_NE(hash, second.hash("session", "token"));
  // The separator keeps purpose and secret apart.
  EXPECT_NE(first.hash("ab", "c"), first.hash("a", "bc"));
  EXPECT_TRUE(same_hash(hash, first.hash("session", "token")));
  EXPECT_FALSE(same_hash(hash, second.hash("session", "token")));
  EXPECT_FALSE(same_hash(hash, hash.substr(1)));
}

TEST(TokenKeyring, KeyFileIsOwnerOnlyAndReadBackUnchanged) {
  testing::TempDir dir;
  const auto file = dir.path() / "server.db.key";
  const auto created = TokenKeyring::load_or_create_key(file);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
  EXPECT_EQ(TokenKeyring::load_or_create_key(file), created);

  std::ofstream(file) << "not a key\n";
  EXPECT_THROW(TokenKeyring::load_or_create_key(file), std::runtime_error);
}

TEST(PasswordHasher, StoresArgon2idAndVerifiesOnlyTheRightPassword) {
  const PasswordHasher hasher;
  const auto hash = hasher.hash("mirtel-demo");
  EXPECT_TRUE(hash.starts_with("$argon2id$"));
  EXPECT_NE(hash, hasher.hash("mirtel-demo"));  // salted
  EXPECT_TRUE(hasher.verify(hash, "mirtel-demo"));
  EXPECT_FALSE(hasher.verify(hash, "mirtel-demo "));
  EXPECT_FALSE(hasher.verify(hash, ""));
  EXPECT_FALSE(hasher.verify("not a hash", "mirtel-demo"));
}

TEST(MaskEmail, ShowsFirstCharacterAndDomainOnly) {
  EXPECT_EQ(mail::mask_email("owner@mirtel.test"), "o•••@mirtel.test");
  EXPECT_EQ(mail::mask_email("è@x.it"), "è•••@x.it");
  EXPECT_EQ(mail::mask_email("@x.it"), "•••");
  EXPECT_EQ(mail::mask_email("nobody"), "•••");
}

}  // namespace
}  // namespace mirtel::security
