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
  ASSERT_TRUE(WriteFileAtomic(oddFile, "crown\n"));
  // The C locale's paper is A4 (no other locale need be installed).
  EnvVar locale("LC_ALL", "C");
  const struct {
    const char* papersize;
    const std::string* conf;
    PaperMm want;
  } cases[] = {
      {"letter", &a4File, kLetter},  // PAPERSIZE first
      {"Letter", nullptr, kLetter},  // case ignored
      {"a4", &letterFile, kA4},
      {"crown", &letterFile, kLetter},  // unknown name: the file decides
      {"", &letterFile, kLetter},
      {nullptr, &a4File, kA4},   // comments and blanks passed over
      {nullptr, &oddFile, kA4},  // unknown name in the file: the locale decides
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

// Every name libpaper knows names its paper here too (case ignored), in millimetres.
TEST(SystemPaper, LibpapersNamesAreKnown) {
  const struct {
    const char* name;
    PaperMm size;
  } cases[] = {{"a6", {105, 148}},
               {"A0", {841, 1189}},
               {"a10", {26, 37}},
               {"b5", {176, 250}},
               {"B0", {1000, 1414}},
               {"c5", {162, 229}},
               {"c8", {57, 81}},
               {"dl", {110, 220}},
               {"DL", {110, 220}},
               {"comm10", {104.775, 241.3}},
               {"Monarch", {98.425, 190.5}},
               {"archE", {914.4, 1219.2}},
               {"ARCHA", {228.6, 304.8}},
               {"11x17", {279.4, 431.8}},
               {"halfexecutive", {133.35, 184.15}},
               {"note", {215.9, 279.4}},
               {"quarto", {215, 275}},
               {"folio", {215.9, 330.2}},
               {"ledger", {431.8, 279.4}},
               {"esheet", {863.6, 1117.6}},
               {"flsa", {215.9, 330.2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto paper = PaperByName(c.name);
    ASSERT_TRUE(paper.has_value());
    ExpectPaper(*paper, c.size);
  }
  for (const char* name : {"", "a", "a11", "b", "c1", "crown", "a4 ", "letterx"})
    EXPECT_FALSE(PaperByName(name).has_value()) << name;
}

// A name not known here is passed over, and the paper then used is said with the name and the
// source that named it; a known name says nothing.
TEST(SystemPaper, AnUnknownNameSaysWhichPaperIsUsedInstead) {
  ScratchFolder dir;
  const std::string a5File = dir.File("a5"), oddFile = dir.File("odd");
  ASSERT_TRUE(WriteFileAtomic(a5File, "a5\n"));
  ASSERT_TRUE(WriteFileAtomic(oddFile, "# site\nfoolscap\n"));
  EnvVar locale("LC_ALL", "C");
  const struct {
    const char* papersize;
    const std::string* conf;
    PaperMm want;
    std::string note;
  } cases[] = {
      {"b5", &a5File, {176, 250}, ""},
      {"crown",
       &a5File,
       {148, 210},
       "The paper \"crown\" named in PAPERSIZE is not known here: pages are printed on A5 (148 x "
       "210 mm), the paper of " +
           a5File + ", instead."},
      {nullptr,
       &oddFile,
       {210, 297},
       "The paper \"foolscap\" named in " + oddFile +
           " is not known here: pages are printed on A4 "
           "(210 x 297 mm), the paper of the locale, instead."},
      {"crown",
       &oddFile,
       {210, 297},
       "The paper \"crown\" named in PAPERSIZE is not known here: pages are printed on A4 (210 x "
       "297 mm), the paper of the locale, instead."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.papersize ? c.papersize : "(unset)") + " " + *c.conf);
    EnvVar size("PAPERSIZE", c.papersize);
    EnvVar conf("PAPERCONF", c.conf->c_str());
    const SystemPaperFound found = FindSystemPaper();
    ExpectPaper(found.paper, c.want);
    EXPECT_EQ(found.unknownNote, c.note);
  }
}

TEST(SystemPaper, PapersizeTextGivesItsFirstWordOrNothing) {
  ExpectPaper(*PaperOfPapersizeText("legal\nletter\n"), {215.9, 355.6});
  ExpectPaper(*PaperOfPapersizeText("\t# a5\r\n a5\r\n"), {148, 210});
  for (const char* text : {"", "\n\n", "# a4 only in a comment\n", "a4x", "a4,letter"})
    EXPECT_FALSE(PaperOfPapersizeText(text).has_value()) << text;
}

}  // namespace
