// quarnel-listing --site: what goes into a site, what is refused, how a name
// becomes a link, the catalogue's data, and whole runs on real folders. The
// expected links and rows are written by hand from the rules of the URL
// parsers the viewer's page goes through (the query, then the file's URL).
#include "cli/site.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "cli/listing_tool.h"
#include "platform/posix/posix_file_port.h"
#include "support/real_folder.h"
#include "tool_run.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::RealFolder;
using testing::RunTool;

// Keeps the order of the plan, so comparing the result checks the order of the files as well as
// their names.
std::vector<std::string> SitePaths(const SitePlan& plan) {
  std::vector<std::string> paths;
  for (const SiteFile& file : plan.files) paths.push_back(file.sitePath);
  return paths;
}

// The names below a folder, relative to it, in name order: what a run left there.
std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> names;
  // The iterator does not descend into links to folders, so such a link inside the root counts as
  // one name. Folders are listed beside the files, which makes empty ones visible.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    names.push_back(fs::relative(entry.path(), root).string());
  }
  // A directory is read in no fixed order. The sort compares bytes, so capitals come before small
  // letters in the expected lists.
  std::sort(names.begin(), names.end());
  return names;
}

// A viewer's page as make web builds it, with a subfolder of samples beside it as run-web leaves one.
std::string FakeWebPage(const RealFolder& folder) {
  fs::create_directories(folder.Path() / "page" / "samples");
  folder.Write("page/index.html", "<!DOCTYPE html><title>Quarnel</title>");
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end.
  folder.Write("page/quarnel-core.wasm", std::string("\0asm", 4));
  folder.Write("page/quarnel.js", "/* page */");
  // A decoy: the samples of the page are not part of a site, and the expected tree of a run has no
  // samples folder.
  folder.Write("page/samples/X.BIN", "X");
  return (folder.Path() / "page").string();
}

// Builds a collection with hidden names, links of several kinds, a dead link and a pipe, then
// checks which of them reach the plan. Ordinary files and a link to a file inside are kept; links
// that lead out, links to folders, and the rest are left out without a refusal.
TEST(PlanSite, FoldersKeepTheirNamesAndLinksStayInsideTheirFolder) {
  RealFolder folder("site-plan");
  const fs::path root = folder.Path();
  fs::create_directories(root / "Sammlung" / "Spiele" / "Leer");
  fs::create_directories(root / "Sammlung" / ".git");
  fs::create_directories(root / "draussen");
  folder.Write("Sammlung/B.BIN", "B");
  folder.Write("Sammlung/a b.TXT", "A");
  // A leading dot hides a file here and a whole folder with its contents below, so neither
  // .versteckt nor .git/HEAD is planned.
  folder.Write("Sammlung/.versteckt", "H");
  folder.Write("Sammlung/.git/HEAD", "ref");
  folder.Write("Sammlung/Spiele/SPIEL.BIN", "S");
  folder.Write("draussen/GEHEIM.TXT", "G");
  folder.Write("EINZELN.Z80", "E");
  fs::create_symlink(root / "Sammlung" / "B.BIN", root / "Sammlung" / "innen");
  // Leads outside by a relative path, the next one by an absolute path.
  fs::create_symlink("../draussen/GEHEIM.TXT", root / "Sammlung" / "raus");
  fs::create_symlink("/etc/passwd", root / "Sammlung" / "passwd");
  // The text of this link starts inside the collection and leaves it through "..", so looking at
  // its beginning is not enough; the target has to be resolved.
  fs::create_symlink("Spiele/../../draussen/GEHEIM.TXT", root / "Sammlung" / "umweg");
  // Points to a folder inside the collection and is still not followed, so SPIEL.BIN appears once,
  // under Spiele.
  fs::create_directory_symlink(root / "Sammlung" / "Spiele", root / "Sammlung" / "Ordnerverweis");
  fs::create_directory_symlink(root / "draussen", root / "Sammlung" / "Ordnerraus");
  fs::create_symlink(root / "fehlt", root / "Sammlung" / "tot");
  // Opening a named pipe for reading waits for a writer, so a run that took it for a file could
  // hang.
  ASSERT_EQ(::mkfifo((root / "Sammlung" / "fifo").c_str(), 0600), 0);

  const SitePlan plan =
      PlanSite((root / "seite").string(), {(root / "EINZELN.Z80").string(), (root / "Sammlung").string()});
  ASSERT_FALSE(plan.refusal) << *plan.refusal;
  // A file given by itself lies at the top of the site under its own name, while what comes from a
  // folder keeps that folder's name in front. The link innen is planned under the link's name, not
  // as B.BIN.
  EXPECT_EQ(SitePaths(plan), (std::vector<std::string>{"EINZELN.Z80", "Sammlung/B.BIN", "Sammlung/Spiele/SPIEL.BIN",
                                                       "Sammlung/a b.TXT", "Sammlung/innen"}));
  // Leer holds no file, so it could not be derived from the file paths and has to be listed as a
  // folder of its own.
  EXPECT_EQ(plan.folders, (std::vector<std::string>{"Sammlung", "Sammlung/Spiele", "Sammlung/Spiele/Leer"}));
  // The link inside is read through to its file.
  EXPECT_EQ(plan.files.back().source, (fs::canonical(root / "Sammlung" / "B.BIN")).string());

  // A folder named on the command line is taken through its link, under the name it leads to.
  const SitePlan linked = PlanSite((root / "seite").string(), {(root / "Sammlung" / "Ordnerverweis").string()});
  ASSERT_FALSE(linked.refusal) << *linked.refusal;
  EXPECT_EQ(SitePaths(linked), std::vector<std::string>{"Spiele/SPIEL.BIN"});
}

TEST(PlanSite, RefusesWhatWouldWriteIntoTheCollectionOrOverSomethingElse) {
  RealFolder folder("site-refuse");
  const fs::path root = folder.Path();
  fs::create_directories(root / "a" / "Sammlung");
  fs::create_directories(root / "b" / "Sammlung");
  fs::create_directories(root / "alt" / "dateien");
  fs::create_directories(root / "voll");
  folder.Write("a/Sammlung/X.BIN", "X");
  // This marker is what makes alt count as a site. With it, the rows that use alt as OUT are
  // refused because of the given path, not because the folder is in use.
  folder.Write("alt/.quarnel-site", "quarnel-listing --site\n");
  folder.Write("alt/dateien/Y.BIN", "Y");
  folder.Write("voll/Brief.txt", "Lieber");
  folder.Write("datei", "D");
  fs::create_directory_symlink(root / "a", root / "a-verweis");
  // The target leer-ziel is never created. The link is refused for being a link, so the check has
  // to look at the link itself and not at what it leads to.
  fs::create_directory_symlink(root / "leer-ziel", root / "out-verweis");
  const std::string a = (root / "a").string();
  const std::string collection = (root / "a" / "Sammlung").string();

  struct Case {
    const char* what;
    std::string out;
    std::vector<std::string> paths;
    std::string reason;  // the start of the refusal
  };
  // Each row breaks one rule. The row through a-verweis names a folder that does not exist yet and
  // whose text does not start with the collection's path, but once the link is resolved it is
  // a/Sammlung/seite. In the last row both folders would become Sammlung in the site and their
  // files would mix.
  const std::vector<Case> cases = {
      {"OUT is a given folder",
       collection,
       {collection},
       "Der Zielordner der Website ist einer der angegebenen Ordner oder liegt in einem"},
      {"OUT inside a given folder",
       collection + "/seite",
       {collection},
       "Der Zielordner der Website ist einer der angegebenen Ordner oder liegt in einem"},
      {"OUT inside through a link",
       (root / "a-verweis" / "Sammlung" / "seite").string(),
       {collection},
       "Der Zielordner der Website ist einer der angegebenen Ordner oder liegt in einem"},
      {"OUT holds a given path",
       (root / "alt").string(),
       {(root / "alt" / "dateien").string()},
       "Ein angegebener Pfad liegt im Zielordner"},
      {"OUT holds a given file",
       (root / "alt").string(),
       {(root / "alt" / "dateien" / "Y.BIN").string()},
       "Ein angegebener Pfad liegt im Zielordner"},
      {"OUT neither empty nor a site", (root / "voll").string(), {collection}, "Der Zielordner der Website ist weder"},
      {"OUT a file", (root / "datei").string(), {collection}, "Der Zielordner der Website ist weder"},
      {"OUT a link", (root / "out-verweis").string(), {collection}, "Der Zielordner der Website ist ein symbolischer"},
      {"a path not there", (root / "neu").string(), {collection, a + "/FEHLT"}, "Nicht gefunden"},
      {"two paths of one name",
       (root / "neu").string(),
       {collection, (root / "b" / "Sammlung").string()},
       "Zwei angegebene Pfade haben denselben Namen"},
  };
  for (const Case& c : cases) {
    const SitePlan plan = PlanSite(c.out, c.paths);
    ASSERT_TRUE(plan.refusal) << c.what;
    // rfind with position 0 can match only at the start, so this tests a prefix; the message may
    // go on with details such as the path.
    EXPECT_EQ(plan.refusal->rfind(c.reason, 0), 0u) << c.what << ": " << *plan.refusal;
  }
  // What may be replaced: nothing there, an empty folder, a site of ours.
  fs::create_directory(root / "leer");
  // The same alt that was refused above is accepted here, because the given path now lies outside
  // it.
  for (const char* out : {"neu", "leer", "alt"}) {
    EXPECT_FALSE(PlanSite((root / out).string(), {collection}).refusal) << out;
  }
}

TEST(SiteLinks, TheViewersParameterNamesTheFileAsItIs) {
  struct Case {
    std::string sitePath;
    std::optional<std::string> viewer;  // ?file= percent-decodes to the path, which the viewer fetches as it is
    const char* copy;
  };
  // A path is encoded byte by byte with the slashes kept: the a umlaut is C3 A4 and becomes
  // %C3%A4, and two blanks become %20%20. In a query a bare & would end the parameter and a bare +
  // would be read as a blank, so they are written %26 and %2B. A percent sign becomes %25, or it
  // would start an escape.
  const Case cases[] = {
      {"coll/A.BIN", "index.html?file=dateien/coll/A.BIN", "dateien/coll/A.BIN"},
      {"coll/FORTH-AC1  4000 5FFF 0000.BIN", "index.html?file=dateien/coll/FORTH-AC1%20%204000%205FFF%200000.BIN",
       "dateien/coll/FORTH-AC1%20%204000%205FFF%200000.BIN"},
      {"K\303\244se/\303\234BER.TXT", "index.html?file=dateien/K%C3%A4se/%C3%9CBER.TXT",
       "dateien/K%C3%A4se/%C3%9CBER.TXT"},
      {"a&b=c+d;e.BIN", "index.html?file=dateien/a%26b%3Dc%2Bd%3Be.BIN", "dateien/a%26b%3Dc%2Bd%3Be.BIN"},
      {"<b>\"x\"'y'.TXT", "index.html?file=dateien/%3Cb%3E%22x%22%27y%27.TXT", "dateien/%3Cb%3E%22x%22%27y%27.TXT"},
      {"100%.BIN", "index.html?file=dateien/100%25.BIN", "dateien/100%25.BIN"},
      // What the viewer cannot take as its parameter is linked as the copy alone.
      {"A#1.BIN", std::nullopt, "dateien/A%231.BIN"},
      {"Wer?.BIN", std::nullopt, "dateien/Wer%3F.BIN"},
      {"back\\slash", std::nullopt, "dateien/back%5Cslash"},
      {"tab\there", std::nullopt, "dateien/tab%09here"},
      {"ENDE ", std::nullopt, "dateien/ENDE%20"},
      {"\344.BIN", std::nullopt, "dateien/%E4.BIN"},
  };
  for (const Case& c : cases) {
    // No viewer link exists for names that would change on the way to the file. Once decoded, # or
    // ? would cut the path short, a backslash would turn into a slash, and a tab or a blank at the
    // end would be dropped. The byte E4 alone is not valid UTF-8, so decoding the parameter would
    // not give it back.
    EXPECT_EQ(ViewerLink(c.sitePath), c.viewer) << c.sitePath;
    // The copy is linked directly and decoded once, so it has a link for every one of these names,
    // even the single byte as %E4.
    EXPECT_EQ(CopyLink(c.sitePath), c.copy) << c.sitePath;
  }
}

TEST(CatalogueJson, OneArrayPerFileInTheColumnsOrder) {
  CatalogRow header;
  header.size = 46;
  // The name contains a quote and a backslash, the two characters that would break a JSON string;
  // each must come out with a backslash in front.
  header.header = Z80HeaderFields{"PI\"EP\\", 'M', 0x3000, 0x300D, 0x3001};
  header.startAddress = 0x3000;
  header.kind = FileKind::KindCode;
  header.crc = 0xA632;
  CatalogRow plain;
  plain.size = 13;
  // No header is set, so the end address, the second start address and the name stay empty
  // strings, while the address 2000 is still filled in.
  plain.startAddress = 0x2000;
  plain.kind = FileKind::KindCode;
  plain.crc = 0x20B3;
  CatalogRow tooLong;
  // A failed row shows its failure in the column of the file kind, has null as its size and leaves
  // the addresses and the CRC empty.
  tooLong.failure = "Datei zu lang (max. 64KB)!";
  CatalogRow unreadable;
  // This row is passed with an empty site path below, as there is no copy. Folder and name then
  // come from path, "S/zu.BIN" giving "S" and "zu.BIN", and the link stays empty.
  unreadable.path = "S/zu.BIN";
  unreadable.failure = "Zugriff verweigert";
  // Same data as plain; the # in its name alone turns the viewer link into a link to the copy.
  CatalogRow hash = plain;

  const std::string json = CatalogueJson({{"S/PIEP.Z80", header},
                                          {"S/Unter/H\303\244llo_2000.BIN", plain},
                                          {"GROSS.BIN", tooLong},
                                          {"", unreadable},
                                          {"S/Nr#1.BIN", hash}});
  // The whole text is compared, with its line breaks and commas. The last column is true where the
  // link opens the viewer and false for a copy or no link: GROSS.BIN was copied but failed, so it
  // gets its copy and false.
  EXPECT_EQ(json,
            "{\"dateien\": [\n"
            "[\"S\",\"PIEP.Z80\",\"MC-Programm\",46,\"3000\",\"300D\",\"3001\",\"PI\\\"EP\\\\\",\"A632\","
            "\"index.html?file=dateien/S/PIEP.Z80\",true],\n"
            "[\"S/Unter\",\"H\303\244llo_2000.BIN\",\"MC-Programm\",13,\"2000\",\"\",\"\",\"\",\"20B3\","
            "\"index.html?file=dateien/S/Unter/H%C3%A4llo_2000.BIN\",true],\n"
            "[\"\",\"GROSS.BIN\",\"Datei zu lang (max. 64KB)!\",null,\"\",\"\",\"\",\"\",\"\",\"dateien/GROSS.BIN\","
            "false],\n"
            "[\"S\",\"zu.BIN\",\"Zugriff verweigert\",null,\"\",\"\",\"\",\"\",\"\",\"\",false],\n"
            "[\"S\",\"Nr#1.BIN\",\"MC-Programm\",13,\"2000\",\"\",\"\",\"\",\"20B3\",\"dateien/S/Nr%231.BIN\",false]\n"
            "]}\n");
}

TEST(DefaultWebPageFolder, BesideTheInstalledProgram) {
  // The program's name and its bin folder are taken off and share/quarnel/web is put in their
  // place, so /opt/q/bin leads to /opt/q/share and not to a fixed system folder.
  EXPECT_EQ(DefaultWebPageFolder("/usr/bin/quarnel-listing"), "/usr/share/quarnel/web");
  EXPECT_EQ(DefaultWebPageFolder("/opt/q/bin/quarnel-listing"), "/opt/q/share/quarnel/web");
}

TEST(RunSite, WritesThePageTheCopiesAndTheCatalogueIntoOut) {
  RealFolder folder("site-run");
  const fs::path root = folder.Path();
  const std::string page = FakeWebPage(folder);
  fs::create_directories(root / "Sammlung" / "Unter");
  // Three bytes without a header. The catalogue must show the size 3 and the start 2000, which
  // comes from the name.
  folder.Write("Sammlung/Unter/HALLO_2000_200C_2000.BIN", "\337\014\311");
  // The sharp s, the blanks, the ampersand and the quotes have to survive as a file name, as a
  // JSON string and as a link, each with its own escaping.
  folder.Write("Sammlung/Gro\303\237 & \"klein\".TXT", "Text\r\n");
  const std::string out = (root / "seite").string();

  const Outcome run = RunTool({"--site", out, "--web-page", page, (root / "Sammlung").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  // The page's own files lie at the top beside the catalogue's files and the marker, and the
  // copies lie below dateien. The marker is what lets a later run replace this folder.
  EXPECT_EQ(Tree(out),
            (std::vector<std::string>{
                ".quarnel-site", "dateien", "dateien/Sammlung", "dateien/Sammlung/Gro\303\237 & \"klein\".TXT",
                "dateien/Sammlung/Unter", "dateien/Sammlung/Unter/HALLO_2000_200C_2000.BIN", "index.html",
                "katalog.css", "katalog.html", "katalog.js", "katalog.json", "quarnel-core.wasm", "quarnel.js"}));
  EXPECT_EQ(RealFolder::Read(out + "/dateien/Sammlung/Unter/HALLO_2000_200C_2000.BIN"), "\337\014\311");
  EXPECT_EQ(RealFolder::Read(out + "/index.html"), "<!DOCTYPE html><title>Quarnel</title>");
  const std::string data = RealFolder::Read(out + "/katalog.json");
  EXPECT_NE(data.find("[\"Sammlung/Unter\",\"HALLO_2000_200C_2000.BIN\",\"MC-Programm\",3,\"2000\""), std::string::npos)
      << data;
  EXPECT_NE(data.find("\"index.html?file=dateien/Sammlung/Gro%C3%9F%20%26%20%22klein%22.TXT\""), std::string::npos)
      << data;
  // Nothing is left beside OUT: no half-written site, no old one.
  EXPECT_EQ(Tree(root).size(), Tree(root / "page").size() + Tree(root / "Sammlung").size() + Tree(out).size() + 3);

  // Named with a separator at the end, OUT and the folder are the same folders; the site is replaced.
  const Outcome again = RunTool({"--site", out + "/", "--web-page", page, (root / "Sammlung").string() + "/"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Tree(out + "/dateien"),
            (std::vector<std::string>{"Sammlung", "Sammlung/Gro\303\237 & \"klein\".TXT", "Sammlung/Unter",
                                      "Sammlung/Unter/HALLO_2000_200C_2000.BIN"}));
  // The same sum after the replacement: the earlier site must be gone, not kept under another
  // name.
  EXPECT_EQ(Tree(root).size(), Tree(root / "page").size() + Tree(root / "Sammlung").size() + Tree(out).size() + 3);
}

TEST(RunSite, ReplacesAnEarlierSiteWithoutFollowingItsLinks) {
  RealFolder folder("site-again");
  const fs::path root = folder.Path();
  const std::string page = FakeWebPage(folder);
  fs::create_directories(root / "Sammlung");
  fs::create_directories(root / "fremd");
  folder.Write("Sammlung/ALT.BIN", "A");
  folder.Write("fremd/WICHTIG.TXT", "bleibt");
  const std::string out = (root / "seite").string();
  // The first run writes the marker. Only dateien is exchanged below, so the folder still counts
  // as a site and the second run may replace it.
  ASSERT_EQ(RunTool({"--site", out, "--web-page", page, (root / "Sammlung").string()}).status, 0);
  // The collection changes, and someone plants a link in the site that leads elsewhere.
  fs::remove(root / "Sammlung" / "ALT.BIN");
  folder.Write("Sammlung/NEU.BIN", "N");
  // The real folder has to go first, since a link cannot be created under a name that exists.
  fs::remove_all(root / "seite" / "dateien");
  fs::create_directory_symlink(root / "fremd", root / "seite" / "dateien");

  const Outcome again = RunTool({"--site", out, "--web-page", page, (root / "Sammlung").string()});
  ASSERT_EQ(again.status, 0) << again.err;
  // ALT.BIN is gone from the copies, so the site is built anew and not added to.
  EXPECT_EQ(Tree(out + "/dateien"), (std::vector<std::string>{"Sammlung", "Sammlung/NEU.BIN"}));
  // Had the run written through the link, Sammlung would appear here; had it deleted through the
  // link, WICHTIG.TXT would be missing.
  EXPECT_EQ(Tree(root / "fremd"), std::vector<std::string>{"WICHTIG.TXT"});
  EXPECT_EQ(RealFolder::Read((root / "fremd" / "WICHTIG.TXT").string()), "bleibt");
}

TEST(RunSite, AFileThatCannotBeReadHasARowWithoutALinkAndTheRunEndsWithOne) {
  RealFolder folder("site-unreadable");
  const fs::path root = folder.Path();
  const std::string page = FakeWebPage(folder);
  // nobody may write beside OUT, but not read the one file.
  fs::create_directories(root / "offen" / "Sammlung");
  // The site is created in offen, so the other user needs the right to write there and not just in
  // a finished OUT.
  fs::permissions(root / "offen", fs::perms::all);
  folder.Write("offen/Sammlung/A.BIN", "A");
  folder.Write("offen/Sammlung/GEHEIM.BIN", "G");
  // With the owner's read bit alone, the file is closed to a user who does not own it, while its
  // name can still be listed.
  fs::permissions(root / "offen" / "Sammlung" / "GEHEIM.BIN", fs::perms::owner_read);
  const std::string out = (root / "offen" / "seite").string();

  // Calls RunSite directly and folds both checks into one number for the assertion below: 0 when
  // it returned 1 with exactly the expected message, otherwise 10 plus its result. A 10 thus means
  // the run ended as a success, an 11 that the message differed.
  const int status = testing::AsOrdinaryUser([&] {
    PosixFilePort files;
    std::ostringstream err;
    StreamOutput errText(err);
    const int result = RunSite(out, page, {(root / "offen" / "Sammlung").string()}, files, errText);
    const bool reported = err.str() == "Datei\303\266ffnen fehlgeschlagen!: Sammlung/GEHEIM.BIN\n";
    return result == 1 && reported ? 0 : 10 + result;
  });
  ASSERT_EQ(status, 0);
  // The readable file is still copied: one failure changes the exit status but does not stop the
  // run.
  EXPECT_EQ(Tree(out + "/dateien"), (std::vector<std::string>{"Sammlung", "Sammlung/A.BIN"}));
  const std::string data = RealFolder::Read(out + "/katalog.json");
  // The row gives the cause, while standard error names the failed step and the path within the
  // site.
  EXPECT_NE(
      data.find(
          "[\"Sammlung\",\"GEHEIM.BIN\",\"Der Zugriff wurde verweigert.\",null,\"\",\"\",\"\",\"\",\"\",\"\",false]"),
      std::string::npos)
      << data;
}

TEST(RunSite, RefusalsAndUsageLeaveEverythingAsItWas) {
  RealFolder folder("site-usage");
  const fs::path root = folder.Path();
  const std::string page = FakeWebPage(folder);
  fs::create_directories(root / "Sammlung");
  fs::create_directories(root / "voll");
  folder.Write("Sammlung/A.BIN", "A");
  folder.Write("voll/Brief.txt", "Lieber");
  const std::string collection = (root / "Sammlung").string();

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errStart;
  };
  // Status 1 stands for a run refused because of the folders it found, status 2 for options that
  // do not fit together or a missing path. The collection serves as a --web-page folder without a
  // page in it.
  const std::vector<Case> cases = {
      {{"--site", (root / "voll").string(), "--web-page", page, collection},
       1,
       "Der Zielordner der Website ist weder leer noch eine Website von quarnel-listing: " + (root / "voll").string()},
      {{"--site", collection + "/seite", "--web-page", page, collection},
       1,
       "Der Zielordner der Website ist einer der angegebenen Ordner oder liegt in einem"},
      {{"--site", (root / "neu").string(), "--web-page", collection, collection},
       1,
       "Die Seite des Betrachters fehlt (--web-page nennt ihren Ordner): " + collection},
      {{"--site", (root / "neu").string()}, 2, "quarnel-listing: keine Datei angegeben\n"},
      {{"--site", (root / "neu").string(), "--catalog", collection},
       2,
       "quarnel-listing: --site und --catalog schlie\303\237en einander aus\n"},
      {{"--web-page", page, collection}, 2, "quarnel-listing: --web-page gilt nur mit --site\n"},
      {{"--site", (root / "neu").string(), "-v", "hex", collection}, 2, "quarnel-listing: -v gilt nicht mit --site\n"},
      {{"--site", (root / "neu").string(), "-o", "x.txt", collection},
       2,
       "quarnel-listing: -o gilt nicht mit --site\n"},
  };
  // Taken once before the first case, so a name left behind by one refusal also fails the cases
  // after it. neu must not appear either, although several rows give it as OUT.
  const std::vector<std::string> before = Tree(root);
  for (const Case& c : cases) {
    const Outcome run = RunTool(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[1];
    EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
    EXPECT_EQ(Tree(root), before) << c.args[1];
  }
}

}  // namespace
}  // namespace quarnel
