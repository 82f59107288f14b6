// quarnel-listing --site: a collection as a static web site. The viewer's page
// as it is, a copy of every file under dateien/ with the collection's folders,
// and a catalogue (katalog.html over the data in katalog.json) whose names open
// each file in the viewer. Which files go where, what is refused and how a name
// becomes a link are decided here, where the tests reach them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/catalog.h"
#include "cli/text_output.h"
#include "core/file_port.h"

namespace quarnel {

// The site's own names in OUT.
inline constexpr char kSiteFilesFolder[] = "dateien";
inline constexpr char kSiteCatalogueData[] = "katalog.json";
inline constexpr char kSiteMarker[] = ".quarnel-site";  // says that a folder holds a site of ours
// The two files without which a folder is no viewer page.
inline constexpr const char* kViewerPageCore[] = {"index.html", "quarnel-core.wasm"};

// One file of the collection: where it is read from and where the site keeps it.
struct SiteFile {
  std::string source;    // the path to read, symbolic links resolved
  std::string sitePath;  // under dateien/, folders separated by '/', the names' own bytes
};

struct SitePlan {
  std::vector<SiteFile> files;         // in catalogue order: the paths as given, each folder in name order
  std::vector<std::string> folders;    // every folder under dateien/ to make, parents first
  std::optional<std::string> refusal;  // the German reason (Windows-1252) when no site may be written
};

// Decides what the site of the paths holds and whether OUT may take it. A given
// folder keeps its own name under dateien/, a given file sits at its top; names
// starting with a dot are left out; a symbolic link inside a given folder is
// taken only when it leads to a regular file inside that folder, and a link to
// a folder never. Refused: a path that is not there, two given paths of one
// name, an OUT that is a given folder or inside one, a given path inside OUT,
// an OUT that is a symbolic link, and an existing OUT that is neither empty nor
// a site of ours.
SitePlan PlanSite(const std::string& out, const std::vector<std::string>& paths);

// The href of the catalogue's link for a file at sitePath: the viewer with the
// file as its ?file= parameter, or nothing for a name the viewer cannot take
// (one holding "?", "#", a backslash, a control character or a byte that is no
// UTF-8); and the copy itself, the link of a file the viewer cannot open.
std::optional<std::string> ViewerLink(std::string_view sitePath);
std::string CopyLink(std::string_view sitePath);

// The catalogue's data: one array per file, in the order of the columns of
// katalog.html (folder, name, kind, size, load, end, start, z80 name, CRC),
// then the link and whether it opens the viewer. UTF-8 JSON.
struct SiteRow {
  std::string sitePath;
  CatalogRow row;
};
std::string CatalogueJson(const std::vector<SiteRow>& rows);

// Where the viewer's page was installed beside the program: PREFIX/share/quarnel/web
// for PREFIX/bin/quarnel-listing.
std::string DefaultWebPageFolder(std::string_view programPath);

// The whole run: plan, write the site beside OUT, then put it in OUT's place.
// Returns 0, 1 when a file could not be read or the site not written (with the
// German message on err), and the site is then left as it was.
int RunSite(const std::string& out, const std::optional<std::string>& webPage, const std::vector<std::string>& paths,
            FilePort& files, TextOutput& err);

}  // namespace quarnel
