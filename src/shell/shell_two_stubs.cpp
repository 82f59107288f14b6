// Placeholders for the context menu, the address box, saving and printing, so that every front end links while the
// shell is being built; each definition moves to its own file as it is written.
#include "shell/address_box.h"
#include "shell/context_menu.h"
#include "shell/print_listing.h"
#include "shell/save_listing.h"

namespace quarnel {

std::optional<std::uint16_t> ReadHexAddress(std::string_view) { return std::nullopt; }
AddressBox::Setup AddressBox::OnOpen() const { return {"HEX-Anfangsadresse setzen:", "E000", 4, true}; }
AddressBox::Outcome AddressBox::OnOk(std::string_view) { return Outcome::StayOpen; }

ContextMenu BuildContextMenu(const ViewState&) { return {}; }
void OnContextCommand(ViewState&, ViewHost&, WindowPort&, int) {}

std::string ProposedSaveName(std::string_view displayName) { return std::string(displayName); }
void SaveListing(const ViewState&, WindowPort&, FilePort&) {}
void PrintListing(const ViewState&, WindowPort&, PrinterPort&) {}

}  // namespace quarnel
