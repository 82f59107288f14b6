# Writes OUTPUT, a C++ source that holds the files FILES (a list) as bytes, for SitePageFiles().
# Called as cmake -DOUTPUT=... -DFILES=a;b;c -P EmbedFiles.cmake.
set(arrays "")
set(entries "")
set(index 0)
foreach(file ${FILES})
  get_filename_component(name ${file} NAME)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "const char kFile${index}[] = {${bytes} 0};\n")
  string(APPEND entries "    {\"${name}\", std::string_view(kFile${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Made by cmake/EmbedFiles.cmake from src/cli/site_page/; not to be edited.
#include \"cli/site_page.h\"

namespace quarnel {
namespace {
${arrays}
const SitePageFile kFiles[] = {
${entries}};
}  // namespace

std::span<const SitePageFile> SitePageFiles() { return kFiles; }

}  // namespace quarnel
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
