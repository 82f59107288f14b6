// The name a printout into a PDF file is proposed under: the shown file's.
#pragma once

#include <string>
#include <string_view>

namespace quarnel {

// "SPIEL_2000_27FF_2000.BIN" -> "SPIEL_2000_27FF_2000.pdf": the name without
// its last extension, then ".pdf". A name without a dot, or whose only dot
// leads it, keeps all of itself; an empty name gives "Quarnel.pdf".
std::string PdfNameFor(std::string_view fileName);

}  // namespace quarnel
