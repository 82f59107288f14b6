#include "shell/source_file.h"

#include "shell/cp1252.h"
#include "views/program_analysis.h"

namespace quarnel {

Listing Utf8Lines(const Listing& lines) {
  Listing utf8;
  std::string line;
  for (std::size_t i = 0; i < lines.LineCount(); ++i) {
    line.clear();
    AppendCp1252AsUtf8(line, lines.LineAt(i));
    utf8.AppendLine(line);
  }
  return utf8;
}

ListingFileResult WriteAssemblerSourceFile(const ViewState& state, FilePort& files, const std::string& path) {
  Listing source;
  BuildAssemblerSource(state, source);
  return WriteListingFile(Utf8Lines(source), files, path, state.File.Handle.get());
}

}  // namespace quarnel
