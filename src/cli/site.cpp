/*
 * Builds a static web site out of given files and folders in three steps whose order matters:
 * PlanSite decides without writing anything, WriteSiteInto fills a fresh folder beside OUT, and
 * PutInPlace renames that folder to OUT. RunSite drives them and turns the outcome into messages
 * and an exit status. Writing turns the plan's files into SiteRows, from which CatalogueJson makes
 * the page's data. An empty sitePath in a SiteRow means that the file has no copy; CatalogueJson
 * and RunSite both act on it. Messages stay in Windows-1252 until RunSite converts them to UTF-8.
 */
#include "cli/site.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <system_error>

#include "cli/site_page.h"
#include "core/file_failure.h"
#include "core/file_kind.h"
#include "core/file_loading.h"
#include "core/number_format.h"
#include "shell/cp1252.h"
#include "shell/file_parameter.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

// --- What the site holds ---------------------------------------------------------

bool IsHidden(const fs::path& path) { return path.filename().string().rfind('.', 0) == 0; }

// True when path lies in folder or is folder itself; both canonical.
bool IsWithin(const fs::path& path, const fs::path& folder) {
  // Compares whole path parts, not characters: /a/bc is not within /a/b, because the parts "bc"
  // and "b" differ.
  const auto [end, at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

// The absolute path without "." and ".." and without a separator at its end, so that
// its last part is its name ("seite/" is the folder seite).
fs::path Absolute(const fs::path& path) {
  fs::path absolute = fs::absolute(path).lexically_normal();
  // A root has no relative part and is returned as it is; any other path that ends in a separator
  // loses it through parent_path().
  return absolute.has_filename() || !absolute.has_relative_path() ? absolute : absolute.parent_path();
}

// The path with every symbolic link resolved, as far as it exists.
fs::path Resolved(const fs::path& path) {
  std::error_code error;
  const fs::path resolved = Absolute(fs::weakly_canonical(Absolute(path), error));
  // On an error the links stay unresolved and the plain absolute path is used, so callers get a
  // usable path either way.
  return error ? Absolute(path) : resolved;
}

// Where a file inside a given folder is read from, or nothing when it is left
// out: no regular file, or a link that leads out of the folder.
std::optional<fs::path> Readable(const fs::directory_entry& entry, const fs::path& root) {
  std::error_code error;
  // Asked first because is_regular_file() follows links: without this test a link leading out of
  // the folder would pass as a regular file.
  if (!entry.is_symlink(error)) {
    if (!entry.is_regular_file(error)) return std::nullopt;
    return entry.path();
  }
  const fs::path target = fs::canonical(entry.path(), error);
  // The target is canonical, so root has to be canonical too for the comparison of parts to hold.
  if (error || !IsWithin(target, root) || !fs::is_regular_file(target, error)) return std::nullopt;
  return target;
}

// Adds folder and what it holds to the plan, depth first. root stays the given folder through the
// whole recursion, since links are judged against it and not against the subfolder they lie in.
void AddFolder(const fs::path& folder, const fs::path& root, const std::string& sitePath, SitePlan& plan) {
  // Entered before its children, because WriteSiteInto makes the folders one level at a time and
  // in this order.
  plan.folders.push_back(sitePath);
  std::error_code error;
  std::vector<fs::directory_entry> children;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!IsHidden(it->path())) children.push_back(*it);
  }
  // A directory iterator promises no order; sorting gives the catalogue the same order on each run
  // over the same files.
  std::sort(children.begin(), children.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  for (const fs::directory_entry& child : children) {
    const std::string childSitePath = sitePath + "/" + child.path().filename().string();
    // Linked folders are not entered, so a link pointing back up the tree cannot make the
    // recursion endless. Such a link then reaches Readable, which drops it because its target is
    // no regular file.
    if (!child.is_symlink(error) && child.is_directory(error)) {
      AddFolder(child.path(), root, childSitePath, plan);
    } else if (const std::optional<fs::path> source = Readable(child, root)) {
      plan.files.push_back({source->string(), childSitePath});
    }
  }
}

// A folder that cannot be looked into counts as not empty, so PlanSite does not take it for a free
// OUT.
bool IsEmptyFolder(const fs::path& folder) {
  std::error_code error;
  return fs::is_empty(folder, error) && !error;
}

// The reason is already Windows-1252 and only the path is converted, so the whole message has one
// encoding.
std::string Refusal(const char* reason, const std::string& path) {
  return std::string(reason) + ": " + Utf8ToCp1252(path);
}

// --- Links -----------------------------------------------------------------------

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The ranges are written out rather than left to isalnum(), whose answer depends on the locale.
bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
         byte == '_' || byte == '.' || byte == '~';
}

// Takes an unsigned byte so that the shift yields an index from 0 to 15. 0xE4 gives 14 and 4,
// hence "%E4".
void AppendEscaped(std::string& out, unsigned char byte) {
  out.push_back('%');
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0x0F]);
}

// Every byte but the unreserved ones and '/' as %XX: a query value or a path
// that no browser reads differently.
std::string PercentEncoded(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // '/' stays, so the folders of a path remain folders in the link: "a b/c.bin" becomes
    // "a%20b/c.bin".
    if (IsUnreserved(byte) || byte == '/') {
      out.push_back(c);
    } else {
      AppendEscaped(out, byte);
    }
  }
  return out;
}

// --- Writing -----------------------------------------------------------------------

bool WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the state is read, because buffered bytes may reach the disk only now and fail
  // then. A failed open shows in the same state.
  file.close();
  return static_cast<bool>(file);
}

// A fresh folder beside `beside`, named after it, that no one else made.
std::optional<fs::path> FreshFolderBeside(const fs::path& beside, const char* purpose) {
  std::mt19937_64 random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    // In the same parent as `beside`, so that the later renames stay within one folder. For
    // /srv/seite and "neu" the name looks like /srv/.seite.neu-123456. `beside` must not end in a
    // separator, or its filename would be empty.
    const fs::path candidate = beside.parent_path() / ("." + beside.filename().string() + "." + purpose + "-" +
                                                       std::to_string(random() % 1000000000));
    std::error_code error;
    if (fs::create_directory(candidate, error)) return candidate;
    // A taken name, reported as false without an error or as file_exists, leads to another number;
    // any other error would meet the next name as well, so it ends the search.
    if (error && error != std::errc::file_exists) return std::nullopt;
  }
  return std::nullopt;
}

// What WriteSiteInto achieved. failure is set when ok is false; a source that cannot be read
// leaves ok true and sets anyUnreadable instead.
struct Written {
  bool ok = true;
  std::string failure;  // Windows-1252
  std::vector<SiteRow> rows;
  bool anyUnreadable = false;
};

// Fills folder, which must exist and be empty: copy_file() is called without an overwrite option
// and fails on a name already there. It stops at the first failed write and leaves the cleaning up
// to RunSite.
Written WriteSiteInto(const fs::path& folder, const fs::path& page, const SitePlan& plan, FilePort& files) {
  Written written;
  std::error_code error;
  const auto fail = [&written](const char* what, const fs::path& path) {
    written.ok = false;
    written.failure = Refusal(what, path.string());
  };
  // The viewer's page: the regular files at its top, as they are.
  for (fs::directory_iterator it(page, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    if (!fs::copy_file(it->path(), folder / it->path().filename(), error)) {
      fail("Die Seite des Betrachters lie\337 sich nicht kopieren", it->path());
      return written;
    }
  }
  // Written after the viewer's files, so that the program's own page wins where both have a file
  // of one name.
  for (const SitePageFile& file : SitePageFiles()) {
    if (!WriteFile(folder / file.name, file.bytes)) {
      fail("Die Website lie\337 sich nicht schreiben", folder / file.name);
      return written;
    }
  }
  const fs::path filesFolder = folder / kSiteFilesFolder;
  fs::create_directory(filesFolder, error);
  // Errors are not looked at here: a folder that is missing makes the copies into it fail below.
  for (const std::string& sitePath : plan.folders) fs::create_directory(filesFolder / sitePath, error);
  for (const SiteFile& file : plan.files) {
    SiteRow row{file.sitePath, CatalogFile(file.source, files)};
    if (!fs::copy_file(file.source, filesFolder / file.sitePath, error)) {
      // A failed copy does not say which side failed. If the source can still be opened the fault
      // lies with the target and the run ends; otherwise just this file is given up.
      if (std::ifstream(file.source, std::ios::binary)) {
        fail("Die Website lie\337 sich nicht schreiben", filesFolder / file.sitePath);
        return written;
      }
      // Unreadable: its row says why, and it has no copy to link to.
      written.anyUnreadable = true;
      // A reason found by CatalogFile is kept; ReadError stands in where the cataloguing succeeded
      // and the copy did not.
      if (!row.row.failure) row.row.failure = std::string(FailureReason(FileFailure::ReadError));
      row.sitePath.clear();
      row.row.path = file.sitePath;
    }
    written.rows.push_back(std::move(row));
  }
  // The marker comes last and only after the data was written. PlanSite looks for it when it
  // decides whether an OUT that is not empty may be replaced.
  if (!WriteFile(folder / kSiteCatalogueData, CatalogueJson(written.rows)) ||
      !WriteFile(folder / kSiteMarker, "quarnel-listing --site\n")) {
    fail("Die Website lie\337 sich nicht schreiben", folder);
  }
  return written;
}

// The new site takes OUT's place: at once, and an old site goes only once the new one is there.
bool PutInPlace(const fs::path& fresh, const fs::path& out) {
  std::error_code error;
  // symlink_status() does not follow a link, so a link without a target still counts as something
  // standing at OUT.
  if (!fs::exists(fs::symlink_status(out, error))) {
    fs::rename(fresh, out, error);
    return !error;
  }
  const std::optional<fs::path> old = FreshFolderBeside(out, "alt");
  if (!old) return false;
  // The old site goes to a name inside the new folder, where nothing can be in the way of the
  // rename.
  fs::rename(out, *old / "site", error);
  if (error) {
    fs::remove(*old, error);
    return false;
  }
  fs::rename(fresh, out, error);
  if (error) {
    std::error_code ignored;
    fs::rename(*old / "site", out, ignored);
    // remove() and not remove_all(): it deletes an empty folder only, so if the old site could not
    // be moved back it survives in here.
    fs::remove(*old, ignored);
    return false;
  }
  // The new site already stands at OUT, so a failure to delete the old one does not change the
  // result.
  fs::remove_all(*old, error);
  return true;
}

}  // namespace

SitePlan PlanSite(const std::string& out, const std::vector<std::string>& paths) {
  SitePlan plan;
  std::error_code error;
  const fs::path outPath = Resolved(out);
  // First what the paths are, then whether OUT may take them, then what they hold.
  std::set<std::string> topNames;
  for (const std::string& given : paths) {
    // status() follows links, so a given link counts as what it leads to, unlike a link found
    // inside a given folder.
    const fs::file_status status = fs::status(given, error);
    if (!fs::exists(status)) {
      plan.refusal = Refusal("Nicht gefunden", given);
      return plan;
    }
    const fs::path resolved = Resolved(given);
    // OUT inside a given folder would make the site part of its own collection.
    if (fs::is_directory(status) && IsWithin(outPath, resolved)) {
      plan.refusal = Refusal("Der Zielordner der Website ist einer der angegebenen Ordner oder liegt in einem", given);
      return plan;
    }
    // PutInPlace moves the old OUT away and deletes it, which would take these source files along.
    if (IsWithin(resolved, outPath)) {
      plan.refusal = Refusal("Ein angegebener Pfad liegt im Zielordner der Website", given);
      return plan;
    }
    if (!fs::is_directory(status) && !fs::is_regular_file(status)) {
      plan.refusal = Refusal("Keine Datei und kein Ordner", given);
      return plan;
    }
    // The name is that of the resolved path: /a/x and /b/x clash, and so do a link and its target
    // when both are given. A root has no name to be filed under and is refused here too.
    if (resolved.filename().empty() || !topNames.insert(resolved.filename().string()).second) {
      plan.refusal = Refusal("Zwei angegebene Pfade haben denselben Namen", given);
      return plan;
    }
  }
  // Uses Absolute and not Resolved, which would already have followed the link. Absolute also
  // drops a separator at the end, with which the system would look at the link's target.
  const fs::file_status outStatus = fs::symlink_status(Absolute(out), error);
  if (fs::is_symlink(outStatus)) {
    plan.refusal = Refusal("Der Zielordner der Website ist ein symbolischer Verweis", out);
    return plan;
  }
  if (fs::exists(outStatus) &&
      (!fs::is_directory(outStatus) || !(IsEmptyFolder(out) || fs::exists(fs::path(out) / kSiteMarker, error)))) {
    plan.refusal = Refusal("Der Zielordner der Website ist weder leer noch eine Website von quarnel-listing", out);
    return plan;
  }
  for (const std::string& given : paths) {
    const fs::path resolved = Resolved(given);
    if (fs::is_directory(resolved, error)) {
      // Passed twice: as the folder to list and as the root that links inside it may not leave.
      AddFolder(resolved, resolved, resolved.filename().string(), plan);
    } else {
      plan.files.push_back({resolved.string(), resolved.filename().string()});
    }
  }
  return plan;
}

std::optional<std::string> ViewerLink(std::string_view sitePath) {
  // The viewer takes its parameter as the path it is, "%" included, but a URL ends a path at "?" or
  // "#", and it refuses what FileParameterAllowed refuses; a byte that is no UTF-8 cannot travel as
  // the parameter's text at all.
  const std::string parameter = std::string(kSiteFilesFolder) + "/" + std::string(sitePath);
  if (!IsValidUtf8(parameter) || parameter.find_first_of("?#") != std::string::npos ||
      !FileParameterAllowed(parameter)) {
    return std::nullopt;
  }
  // "a 50%.bin" gives "index.html?file=dateien/a%2050%25.bin", which the browser turns back into
  // the name's own bytes.
  return "index.html?file=" + PercentEncoded(parameter);
}

std::string CopyLink(std::string_view sitePath) {
  // Takes any name, as bytes that would end or change the URL are escaped: "a?.bin" gives
  // "dateien/a%3F.bin".
  return PercentEncoded(std::string(kSiteFilesFolder) + "/" + std::string(sitePath));
}

std::string CatalogueJson(const std::vector<SiteRow>& rows) {
  std::string json = "{\"dateien\": [";
  bool first = true;
  for (const SiteRow& site : rows) {
    const CatalogRow& row = site.row;
    // A file without a copy has its site path in row.path, put there by WriteSiteInto, so it still
    // appears under its folder and name.
    const std::string shown = site.sitePath.empty() ? row.path : site.sitePath;
    const bool loaded = !row.failure;
    const Z80HeaderFields* header = row.header ? &*row.header : nullptr;
    const auto text = [](const std::string& utf8) { return CatalogJsonString(utf8); };
    const auto hex = [](std::uint16_t value) { return CatalogJsonString(FormatHex4(value)); };
    json.append(first ? "\n" : ",\n");
    first = false;
    // ValidUtf8 touches only the text shown; the link below is made from the raw bytes, so that it
    // still names the copy.
    json.append("[").append(text(ValidUtf8(FolderOf(shown, "/"))));
    json.append(",").append(text(ValidUtf8(FileNameFromPath(shown, "/"))));
    json.append(",").append(text(Cp1252ToUtf8(loaded ? std::string(KindText(row.kind)) : *row.failure)));
    json.append(",").append(row.size ? std::to_string(*row.size) : "null");
    // Behind a z80 header its three addresses; otherwise where the listing starts.
    json.append(",").append(header ? hex(header->load) : loaded ? hex(row.startAddress) : "\"\"");
    json.append(",").append(header ? hex(header->end) : "\"\"");
    json.append(",").append(header ? hex(header->start) : "\"\"");
    json.append(",").append(text(header ? Cp1252ToUtf8(header->name) : ""));
    json.append(",").append(loaded ? hex(row.crc) : "\"\"");
    const std::optional<std::string> viewer =
        loaded && !site.sitePath.empty() ? ViewerLink(site.sitePath) : std::nullopt;
    // Three cases: no copy gives an empty link, a file the viewer takes gives its link with true,
    // and any other copy, such as one that failed to load, is linked directly with false.
    const std::string link = site.sitePath.empty() ? "" : viewer ? *viewer : CopyLink(site.sitePath);
    json.append(",").append(text(link)).append(viewer ? ",true]" : ",false]");
  }
  json.append("\n]}\n");
  return json;
}

std::string DefaultWebPageFolder(std::string_view programPath) {
  return (fs::path(programPath).parent_path().parent_path() / "share" / "quarnel" / "web").string();
}

int RunSite(const std::string& out, const std::optional<std::string>& webPage, const std::vector<std::string>& paths,
            FilePort& files, TextOutput& err) {
  const auto report = [&err](const std::string& message) {
    err.Write(Cp1252ToUtf8(message) + "\n");
    err.Flush();
    return 1;
  };
  const std::string page = webPage ? *webPage : DefaultWebPageFolder(files.ProgramPath());
  std::error_code error;
  // Checked before planning and writing, so a wrong page folder costs no work and leaves nothing
  // behind.
  for (const char* core : kViewerPageCore) {
    if (!fs::is_regular_file(fs::path(page) / core, error)) {
      return report(Refusal("Die Seite des Betrachters fehlt (--web-page nennt ihren Ordner)", page));
    }
  }
  const SitePlan plan = PlanSite(out, paths);
  if (plan.refusal) return report(*plan.refusal);

  const fs::path outPath = Absolute(out);
  const std::optional<fs::path> fresh = FreshFolderBeside(outPath, "neu");
  if (!fresh) return report(Refusal("Die Website lie\337 sich nicht anlegen", out));
  const Written written = WriteSiteInto(*fresh, page, plan, files);
  // PutInPlace runs only if all was written, so written.ok tells below which of the two steps
  // failed. In both cases the half-made folder is removed.
  if (!written.ok || !PutInPlace(*fresh, outPath)) {
    fs::remove_all(*fresh, error);
    return report(written.ok ? Refusal("Die Website lie\337 sich nicht an ihren Platz bringen", out) : written.failure);
  }
  for (const SiteRow& row : written.rows) {
    // Reported once the site is in place: unreadable files do not hold it back, but they make the
    // exit status 1.
    if (row.sitePath.empty()) report(Refusal(kOpenFailed, row.row.path));
  }
  return written.anyUnreadable ? 1 : 0;
}

}  // namespace quarnel
