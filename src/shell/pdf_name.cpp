/*
 * Cuts at the last dot only, so "A.B.BIN" gives "A.B.pdf", and a name like ".BIN" gives
 * ".BIN.pdf".
 */
#include "shell/pdf_name.h"

namespace quarnel {

std::string PdfNameFor(std::string_view fileName) {
  if (fileName.empty()) return "Quarnel.pdf";
  const std::size_t dot = fileName.rfind('.');
  const std::string_view stem = dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
  return std::string(stem) + ".pdf";
}

}  // namespace quarnel
