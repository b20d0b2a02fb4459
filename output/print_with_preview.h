// The print command without a window: the current page goes to the printer. (The window's
// command, with the print preview, is output/ui/output_dialogs.h.)
#pragma once

void PrintWithPreview();
// Prints the current drawing's page on the printer, with its footer, and ends the print job.
void PrintCurrentPage();
