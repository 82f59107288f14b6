// The command line of quarnel-listing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/codes.h"
#include "tape/wav_reader.h"

namespace quarnel {

enum class OutputEncoding { Utf8, Cp1252 };
enum class CatalogFormat { Tsv, Json };

struct ListingOptions {
  ViewMode view = ViewMode::TextView;
  bool asCode = false;
  bool checksum = false;
  UmlautMode umlauts = UmlautMode::Ac1Umlauts;
  std::optional<std::uint16_t> address;
  bool separators = true;
  bool keywordBlank = true;
  bool analyse = false;
  bool analyseImplied = false;  // --entry without --analyse (or --source) switched the analysis on
  bool source = false;
  std::vector<std::uint16_t> entries;
  // The steering file: FILE.steuer beside the file unless another is named or none is wanted.
  std::optional<std::string> steering;
  bool noSteering = false;
  OutputEncoding encoding = OutputEncoding::Utf8;
  bool info = false;
  std::optional<std::string> output;
  bool help = false;
  bool version = false;
  std::string file;
  // --catalog: a row for each of the files and folders given instead of a listing.
  bool catalog = false;
  CatalogFormat format = CatalogFormat::Tsv;
  bool formatGiven = false;
  std::vector<std::string> catalogPaths;
  // --site OUT: the files and folders given as a web site in OUT; --web-page names the viewer's page.
  std::optional<std::string> site;
  std::optional<std::string> webPage;
  std::vector<std::string> sitePaths;
  // --tape: the table of contents of the recording FILE; --extract DIR: its files as z80 files there.
  bool tape = false;
  std::optional<std::string> extractFolder;
  // --tape-file N: file N (from 1) of the recording FILE, listed as any file is.
  std::optional<std::size_t> tapeFile;
  tape::Channel channel = tape::Channel::Mix;
  bool channelGiven = false;
};

struct ParsedOptions {
  std::optional<ListingOptions> options;  // nothing on bad usage
  std::string error;                      // the one-line reason of a bad usage
};

// Parses the arguments after the program name.
[[nodiscard]] ParsedOptions ParseListingOptions(const std::vector<std::string>& args);

// 1 to 4 hex digits, as the address box takes them; nothing for anything else.
[[nodiscard]] std::optional<std::uint16_t> ParseAddressOption(const std::string& text);

extern const char kListingUsage[];
// What a bad usage prints below its reason: the usage's first line and where the rest is.
extern const char kListingUsageHint[];
// Said on standard error when --entry switches the analysis on.
extern const char kEntryImpliesAnalysis[];
extern const char kListingVersion[];

}  // namespace quarnel
