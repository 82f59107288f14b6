// Placeholders for saving and printing, so that every front end links while the shell is being built; each
// definition moves to its own file as it is written.
#include "shell/print_listing.h"
#include "shell/save_listing.h"

namespace quarnel {

std::string ProposedSaveName(std::string_view displayName) { return std::string(displayName); }
void SaveListing(const ViewState&, WindowPort&, FilePort&) {}
void PrintListing(const ViewState&, WindowPort&, PrinterPort&) {}

}  // namespace quarnel
