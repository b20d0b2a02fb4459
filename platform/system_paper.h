// The system's paper size, for a printer that has none of its own (the PDF-file printer).
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct PaperMm {
  double width = 0, height = 0;  // portrait, millimetres
};

// The paper of a libpaper paper name ("a4", "letter", "legal", ...; case ignored); nullopt for a
// name not known here.
std::optional<PaperMm> PaperByName(std::string_view name);
// The paper a papersize file names: its first word outside comment lines ("#").
std::optional<PaperMm> PaperOfPapersizeText(std::string_view text);
// That first word; empty when there is none.
std::string_view PapersizeName(std::string_view text);
// The system's paper, as libpaper finds it: the name in PAPERSIZE, else the papersize file
// (the file PAPERCONF names, else /etc/papersize), else the locale's paper (LC_PAPER, through
// LC_ALL and LANG as usual); Letter when none of them tells.
PaperMm SystemPaper();
// The same, and when a source named a paper not known here (passed over for the next), a
// sentence that names it and says which paper is used instead; empty otherwise.
struct SystemPaperFound {
  PaperMm paper;
  std::string unknownNote;
};
SystemPaperFound FindSystemPaper();
