#include "platform/system_paper.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/atomic_file.h"
#include "tests/support/env_var.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr PaperMm kA4{210, 297}, kLetter{215.9, 279.4};

void ExpectPaper(const PaperMm& got, const PaperMm& want) {
  EXPECT_NEAR(got.width, want.width, 1e-9);
  EXPECT_NEAR(got.height, want.height, 1e-9);
}

// libpaper's order: PAPERSIZE, then the papersize file (PAPERCONF names another one), then the
// locale's paper. A name that is not known, or a missing file, passes on to the next source.
TEST(SystemPaper, TheFirstSourceThatNamesAKnownPaperWins) {
  ScratchFolder dir;
  const std::string a4File = dir.File("a4"), letterFile = dir.File("letter"),
                    oddFile = dir.File("odd"), missing = dir.File("missing");
  ASSERT_TRUE(WriteFileAtomic(a4File, "# the paper of this site\n\n  A4  \n"));
  ASSERT_TRUE(WriteFileAtomic(letterFile, "letter"));
  ASSERT_TRUE(WriteFileAtomic(oddFile, "quarto\n"));
  // The C locale's paper is A4 (no other locale need be installed).
  EnvVar locale("LC_ALL", "C");
  const struct {
    const char* papersize;
    const std::string* conf;
    PaperMm want;
  } cases[] = {
      {"letter", &a4File, kLetter},   // PAPERSIZE first
      {"Letter", nullptr, kLetter},   // case ignored
      {"a4", &letterFile, kA4},
      {"quarto", &letterFile, kLetter},  // unknown name: the file decides
      {"", &letterFile, kLetter},
      {nullptr, &a4File, kA4},           // comments and blanks passed over
      {nullptr, &oddFile, kA4},          // unknown name in the file: the locale decides
      {nullptr, &missing, kA4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.papersize ? c.papersize : "(unset)") + " " +
                 (c.conf ? *c.conf : "(unset)"));
    EnvVar size("PAPERSIZE", c.papersize);
    EnvVar conf("PAPERCONF", c.conf ? c.conf->c_str() : nullptr);
    ExpectPaper(SystemPaper(), c.want);
  }
}

TEST(SystemPaper, PapersizeTextGivesItsFirstWordOrNothing) {
  ExpectPaper(*PaperOfPapersizeText("legal\nletter\n"), {215.9, 355.6});
  ExpectPaper(*PaperOfPapersizeText("\t# a5\r\n a5\r\n"), {148, 210});
  for (const char* text : {"", "\n\n", "# a4 only in a comment\n", "a4x", "a4,letter"})
    EXPECT_FALSE(PaperOfPapersizeText(text).has_value()) << text;
}

}  // namespace
