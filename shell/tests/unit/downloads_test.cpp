/*
 * Checks the pure helpers behind downloads. One turns a suggested name into a bare file name, one
 * places the partial file next to the chosen target, and others build the Italian failure texts
 * and the script that shows a notice in the page.
 */
#include "core/downloads.hpp"

#include <gtest/gtest.h>

namespace mirtel::shell {
namespace {

TEST(Downloads, OffersTheSuggestedNameWithoutFoldersOrControlCharacters) {
  const struct {
    std::string_view suggested;
    std::string_view offered;
  } cases[] = {
      {"dipendenti 2026-03.csv", "dipendenti 2026-03.csv"},
      {"Cedolino è «marzo».pdf", "Cedolino è «marzo».pdf"},
      {"../../.bashrc", "bashrc"},
      {"C:\\Users\\anna\\report.csv", "report.csv"},
      {"a\nb\tc\x7f.csv", "abc.csv"},
      {"..", "download"},
      {"", "download"},
      {"  ", "download"},
      {"\xff\xfe.csv", "download"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(download_file_name(c.suggested), c.offered) << c.suggested;
  }
}

TEST(Downloads, WritesNextToTheChosenFileUnderAHiddenName) {
  // Attempt 0 gives ".name.part" and attempt n gives ".name-n.part", both hidden in the target's
  // folder.
  EXPECT_EQ(partial_download_path("/home/anna/Scaricati/turni.csv", 0),
            "/home/anna/Scaricati/.turni.csv.part");
  EXPECT_EQ(partial_download_path("/home/anna/Scaricati/turni.csv", 2),
            "/home/anna/Scaricati/.turni.csv-2.part");
}

TEST(Downloads, TellsThePageInItsOwnWordsWithoutLettingTheNameRunAsScript) {
  EXPECT_EQ(download_failure_message("turni.csv", DownloadFailure::saving),
            "Impossibile salvare «turni.csv»: controlla lo spazio libero e la cartella scelta, "
            "poi riprova.");
  EXPECT_EQ(download_failure_message("turni.csv", DownloadFailure::transfer),
            "Download di «turni.csv» non riuscito. Riprova.");
  // The message becomes a double-quoted script string. Double quotes, backslashes and newlines are
  // escaped so the text cannot end the literal; single quotes and "</script>" stay as they are.
  EXPECT_EQ(shell_notice_script("a\"b'</script>\n\\"),
            "window.dispatchEvent(new CustomEvent('mirtel-shell-notice', {detail: {message: "
            "\"a\\\"b'</script>\\n\\\\\"}}));");
}

}  // namespace
}  // namespace mirtel::shell
