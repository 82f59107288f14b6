// The catalogue's page of a collection's site (katalog.html, its script and
// style), built into the program from src/cli/site_page/ so that it always
// matches the data the program writes for it.
#pragma once

#include <span>
#include <string_view>

namespace quarnel {

struct SitePageFile {
  const char* name;
  std::string_view bytes;
};

std::span<const SitePageFile> SitePageFiles();

}  // namespace quarnel
