/*
 * Turns the arguments into a ListingOptions or a one-line German reason, never both. Two tables
 * drive the work: one maps options without a value to setters, the other maps options with a value
 * to functions that check the value and answer with an empty text or a refusal.
 * ParseListingOptions first walks all arguments through these tables, remembering the spelling of
 * each option it accepts, and then checks which options may stand together. The first refusal ends
 * the parse, and the options set so far are dropped. The paths are handed over last, in the field
 * that belongs to the chosen mode: site, catalogue or single file.
 */
#include "cli/listing_options.h"

#include <cctype>
#include <cstddef>
#include <functional>
#include <map>

#include "core/number_format.h"
#include "shell/version.h"

namespace quarnel {

// UTF-8, as the terminal shows it.
const char kListingUsage[] =
    "Aufruf: quarnel-listing [OPTIONEN] DATEI\n"
    "        quarnel-listing --catalog [--format tsv|json] [-o DATEI] PFAD...\n"
    "        quarnel-listing --tape [--extract ORDNER] [--format tsv|json] AUFNAHME.wav\n"
    "        quarnel-listing --site ORDNER [--web-page ORDNER] PFAD...\n"
    "Zeigt das Listing einer AC1-Datei, wie es Quarnel anzeigt.\n"
    "\n"
    "  -v, --view hex|text        Ansicht (Vorgabe: text)\n"
    "      --as-code              Datei unbekannten Typs reassemblieren\n"
    "  -c, --checksum             HEX-Dump mit Zeilenpr\303\274fsumme statt ASCII\n"
    "      --charset ac1|ac1-17h|oem\n"
    "                             Zeichensatz: AC1-Umlaute (Vorgabe), Umlaute\n"
    "                             17h-1Dh oder OEM-Umlaute (keine Umwandlung)\n"
    "      --oem                  kurz f\303\274r --charset oem\n"
    "  -a, --address HEX          Anfangsadresse, 1 bis 4 Hex-Ziffern\n"
    "      --no-separators        keine Trennlinien im Reassemblat\n"
    "      --no-keyword-blank     kein Leerzeichen nach BASIC-Token\n"
    "      --analyse              Programmfluss analysieren (Marken, Daten, Querverweise)\n"
    "      --source               Assembler-Quelltext (pasmo) statt des Listings\n"
    "      --entry HEX            weiterer Einsprung f\303\274r die Analyse, schaltet sie\n"
    "                             ein (mehrfach erlaubt)\n"
    "      --steering DATEI       Steuerdatei (Vorgabe: DATEI.steuer neben der Datei;\n"
    "                             auch Block- und Symboldateien von z80dasm)\n"
    "      --no-steering          keine Steuerdatei lesen\n"
    "  -e, --encoding utf8|cp1252 Zeichensatz der Ausgabe (Vorgabe: utf8)\n"
    "  -i, --info                 die f\303\274nf Statuszeilen statt des Listings\n"
    "  -o, --output DATEI         Listing als ASCII-Text speichern (CR LF), mit\n"
    "                             --catalog den Katalog\n"
    "      --catalog              je Datei eine Zeile statt des Listings; mehrere\n"
    "                             Dateien und Ordner (mit Unterordnern) erlaubt\n"
    "      --format tsv|json      Form des Katalogs und des Inhalts einer Aufnahme\n"
    "                             (Vorgabe: tsv)\n"
    "      --tape                 Inhalt einer Kassettenaufnahme (WAV) statt des Listings\n"
    "      --extract ORDNER       mit --tape: jede Datei der Aufnahme als z80-Datei in\n"
    "                             ORDNER schreiben (keine wird ersetzt)\n"
    "      --tape-file N          Datei N der Aufnahme zeigen, mit allen Optionen\n"
    "      --channel left|right|mix\n"
    "                             Kanal einer Stereoaufnahme (Vorgabe: mix)\n"
    "      --site ORDNER          die Dateien und Ordner als Website nach ORDNER:\n"
    "                             Katalog, Kopien der Dateien und der Betrachter\n"
    "      --web-page ORDNER      die Seite des Betrachters f\303\274r --site (Vorgabe:\n"
    "                             die mit quarnel-listing installierte)\n"
    "  -h, --help                 diese Hilfe\n"
    "      --version              Version\n"
    "\n"
    "R\303\274ckgabe: 0 fertig, 1 Datei nicht ladbar, Fehler im Listing oder Ausgabe\n"
    "nicht schreibbar, 2 falscher Aufruf.\n";

const char kListingUsageHint[] =
    "Aufruf: quarnel-listing [OPTIONEN] DATEI\n"
    "Alle Optionen: quarnel-listing --help\n";

const char kEntryImpliesAnalysis[] = "quarnel-listing: --entry schaltet die Programmflussanalyse ein (--analyse)\n";

// Joined from adjacent literals at compile time, so the macro has to expand to a string literal.
const char kListingVersion[] = "quarnel-listing (" QUARNEL_NAME_AND_VERSION_TEXT ")\n";

// Accepts bare digits in either case, without prefix or suffix: "1a0" gives 01A0h, while "0x10" is
// refused for its x and "100h" for its h. Both --address and --entry go through here, so they take
// the same forms.
std::optional<std::uint16_t> ParseAddressOption(const std::string& text) {
  // Four digits reach at most FFFFh, so the cast to 16 bits below loses nothing.
  if (text.empty() || text.size() > 4) return std::nullopt;
  for (const char c : text) {
    // The cast matters where char is signed: a byte of an umlaut would be negative, and isxdigit
    // is undefined for such values.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return static_cast<std::uint16_t>(ParseHex(text));
}

namespace {

using Flag = std::function<void(ListingOptions&)>;
using Valued = std::function<std::string(ListingOptions&, const std::string&)>;  // "" when accepted

// Options that take no value, looked up by the whole argument. Setting one twice changes nothing.
// --oem writes the same field as --charset, so the later of the two on the command line wins.
const std::map<std::string, Flag>& Flags() {
  // Built at the first call and kept. Callers compare an iterator from one call with end() from
  // another, which holds only because both calls refer to this one map.
  static const std::map<std::string, Flag> flags = {
      {"--as-code", [](ListingOptions& o) { o.asCode = true; }},
      {"-c", [](ListingOptions& o) { o.checksum = true; }},
      {"--checksum", [](ListingOptions& o) { o.checksum = true; }},
      {"--oem", [](ListingOptions& o) { o.umlauts = UmlautMode::OemUmlauts; }},
      {"--no-separators", [](ListingOptions& o) { o.separators = false; }},
      {"--no-keyword-blank", [](ListingOptions& o) { o.keywordBlank = false; }},
      {"--analyse", [](ListingOptions& o) { o.analyse = true; }},
      {"--no-steering", [](ListingOptions& o) { o.noSteering = true; }},
      {"--source", [](ListingOptions& o) { o.source = true; }},
      {"-i", [](ListingOptions& o) { o.info = true; }},
      {"--info", [](ListingOptions& o) { o.info = true; }},
      {"-h", [](ListingOptions& o) { o.help = true; }},
      {"--help", [](ListingOptions& o) { o.help = true; }},
      {"--version", [](ListingOptions& o) { o.version = true; }},
      {"--catalog", [](ListingOptions& o) { o.catalog = true; }},
      {"--tape", [](ListingOptions& o) { o.tape = true; }},
  };
  return flags;
}

// The answer to a value that an option does not take: "" stands for accepted.
std::string Refused(const char* expected, const std::string& value) {
  // The left side must be a std::string for + to join the parts. A value "bin" for --view gives
  // "--view erwartet hex oder text, nicht 'bin'".
  return std::string(expected) + ", nicht '" + value + "'";
}

// One row of a table of allowed words. It stays a plain aggregate of a literal and a value, so
// that the tables below can be constexpr.
template <class T>
struct Word {
  const char* word;
  T meaning;
};

// Sets target to the meaning of the word value is, if it is one of words.
template <class T, std::size_t N>
std::string Choose(const std::string& value, const Word<T> (&words)[N], T& target, const char* expected) {
  // The match is exact, including case: "HEX" is no view. On a refusal the target keeps its former
  // value.
  for (const Word<T>& w : words) {
    if (value == w.word) {
      target = w.meaning;
      return "";
    }
  }
  return Refused(expected, value);
}

std::string SetView(ListingOptions& o, const std::string& value) {
  static constexpr Word<ViewMode> kViews[] = {{"hex", ViewMode::HexDump}, {"text", ViewMode::TextView}};
  return Choose(value, kViews, o.view, "--view erwartet hex oder text");
}

std::string SetCharset(ListingOptions& o, const std::string& value) {
  static constexpr Word<UmlautMode> kCharsets[] = {
      {"ac1", UmlautMode::Ac1Umlauts}, {"ac1-17h", UmlautMode::Ac1Umlauts17h}, {"oem", UmlautMode::OemUmlauts}};
  return Choose(value, kCharsets, o.umlauts, "--charset erwartet ac1, ac1-17h oder oem");
}

// Notes that the option was given, because "--format tsv" equals the default and could not be told
// from no option at all when the combinations are checked.
std::string SetFormat(ListingOptions& o, const std::string& value) {
  static constexpr Word<CatalogFormat> kFormats[] = {{"tsv", CatalogFormat::Tsv}, {"json", CatalogFormat::Json}};
  std::string refused = Choose(value, kFormats, o.format, "--format erwartet tsv oder json");
  if (refused.empty()) o.formatGiven = true;
  return refused;
}

// A repeated option replaces the earlier address. A refused value leaves the field empty, which
// does no harm, as the caller then drops the whole set of options.
std::string SetAddress(ListingOptions& o, const std::string& value) {
  o.address = ParseAddressOption(value);
  return o.address ? "" : Refused("--address erwartet 1 bis 4 Hex-Ziffern", value);
}

// Unlike --address, each use adds to the list; order and duplicates are kept.
std::string AddEntry(ListingOptions& o, const std::string& value) {
  const std::optional<std::uint16_t> entry = ParseAddressOption(value);
  if (!entry) return Refused("--entry erwartet 1 bis 4 Hex-Ziffern", value);
  o.entries.push_back(*entry);
  return "";
}

std::string SetEncoding(ListingOptions& o, const std::string& value) {
  static constexpr Word<OutputEncoding> kEncodings[] = {{"utf8", OutputEncoding::Utf8},
                                                        {"cp1252", OutputEncoding::Cp1252}};
  return Choose(value, kEncodings, o.encoding, "--encoding erwartet utf8 oder cp1252");
}

// A file's number on the tape: 1 to 9999, in decimal.
std::string SetTapeFile(ListingOptions& o, const std::string& value) {
  std::size_t number = 0;
  for (const char c : value) {
    // The limit is tested before the next digit is added, so the number cannot overflow however
    // long the value is: at 999 a fourth digit still fits and gives at most 9999, at 1000 a
    // further one is refused. Leading zeros do not count, so "0012" is file 12.
    if (!std::isdigit(static_cast<unsigned char>(c)) || number > 999) {
      number = 0;
      break;
    }
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  // Zero stands for every refusal: an empty value, a character that is no digit, a number too
  // large, and 0 itself.
  if (number == 0) return Refused("--tape-file erwartet eine Dateinummer ab 1", value);
  o.tapeFile = number;
  return "";
}

std::string SetChannel(ListingOptions& o, const std::string& value) {
  static constexpr Word<tape::Channel> kChannels[] = {
      {"left", tape::Channel::Left}, {"right", tape::Channel::Right}, {"mix", tape::Channel::Mix}};
  std::string refused = Choose(value, kChannels, o.channel, "--channel erwartet left, right oder mix");
  // Lets the parser refuse an explicit "mix" outside the modes that read a recording, though it
  // equals the default.
  if (refused.empty()) o.channelGiven = true;
  return refused;
}

// An option that names a file or a folder: any name but the empty one.
Valued SetName(std::optional<std::string> ListingOptions::*name, const char* expected) {
  // The member pointer lets one function serve several fields. Both returns must be std::string,
  // since the lambda's return type is deduced from them. The message is kept as a pointer, so it
  // has to be a literal or otherwise outlive the table.
  return [name, expected](ListingOptions& o, const std::string& value) {
    if (value.empty()) return std::string(expected);
    o.*name = value;
    return std::string();
  };
}

// What a catalogue takes besides its paths; every other option is about a listing.
bool AppliesToTheCatalog(const std::string& option) {
  // Compared with the spelling the user typed, so an option with a short and a long form needs
  // both here, as -o and --output have.
  static constexpr const char* kCatalogOptions[] = {"--catalog", "--format", "-o", "--output", "--channel"};
  for (const char* name : kCatalogOptions) {
    if (option == name) return true;
  }
  return false;
}

// What a site takes besides its paths.
bool AppliesToTheSite(const std::string& option) { return option == "--site" || option == "--web-page"; }

// Options that need a value, keyed by name without "=". Short and long forms are separate entries
// with the same handler. An option belongs in this table or in the flags, not in both: the flags
// are searched first and would hide it here.
const std::map<std::string, Valued>& ValuedOptions() {
  static const std::map<std::string, Valued> options = {
      {"-v", SetView},
      {"--view", SetView},
      {"-a", SetAddress},
      {"--address", SetAddress},
      {"-e", SetEncoding},
      {"--encoding", SetEncoding},
      {"-o", SetName(&ListingOptions::output, "--output erwartet einen Dateinamen")},
      {"--output", SetName(&ListingOptions::output, "--output erwartet einen Dateinamen")},
      {"--entry", AddEntry},
      {"--charset", SetCharset},
      {"--format", SetFormat},
      {"--site", SetName(&ListingOptions::site, "--site erwartet einen Ordner")},
      {"--web-page", SetName(&ListingOptions::webPage, "--web-page erwartet einen Ordner")},
      {"--steering", SetName(&ListingOptions::steering, "--steering erwartet einen Dateinamen")},
      {"--extract", SetName(&ListingOptions::extractFolder, "--extract erwartet einen Ordner")},
      {"--tape-file", SetTapeFile},
      {"--channel", SetChannel},
  };
  return options;
}

}  // namespace

ParsedOptions ParseListingOptions(const std::vector<std::string>& args) {
  ListingOptions options;
  std::vector<std::string> files;
  std::vector<std::string> given;  // the options as the user spelled them, without their values
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty argument count as file names. The test for empty has to come before
    // arg[0] is looked at.
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // The whole argument is looked up, so "--tape=x" is not taken as the flag; it falls through to
    // the valued options, where "--tape" is not found, and is refused as unknown.
    if (const auto flag = Flags().find(arg); flag != Flags().end()) {
      flag->second(options);
      given.push_back(arg);
      continue;
    }
    std::string name = arg;
    std::optional<std::string> value;
    // Only long options are split, at the first "=": "--output=a=b" names the file "a=b", while
    // "-o=x" stays whole and is unknown. "--output=" has an empty value rather than a missing one,
    // so the handler judges it.
    if (const std::size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const auto valued = ValuedOptions().find(name);
    if (valued == ValuedOptions().end()) return {std::nullopt, "unbekannte Option '" + arg + "'"};
    if (!value) {
      if (i + 1 >= args.size()) return {std::nullopt, "Option '" + arg + "' erwartet einen Wert"};
      // The next argument is taken whatever it looks like, even with a leading dash: "-o --info"
      // names the output "--info". Advancing i keeps the loop from reading it again.
      value = args[++i];
    }
    if (std::string error = valued->second(options, *value); !error.empty()) return {std::nullopt, error};
    // The name without its value, as the checks for site and catalogue compare it with their
    // lists.
    given.push_back(name);
  }
  // Comes before the checks of combinations, so that --help works without a file. An unknown
  // option or a bad value anywhere in the arguments has already been refused.
  if (options.help || options.version) return {options, ""};
  if (options.formatGiven && !options.catalog && !options.tape) {
    return {std::nullopt, "--format gilt nur mit --catalog oder --tape"};
  }
  if (options.extractFolder && !options.tape) return {std::nullopt, "--extract gilt nur mit --tape"};
  if (options.tape && (options.catalog || options.tapeFile)) {
    return {std::nullopt, "--tape gilt nicht mit --catalog oder --tape-file"};
  }
  if (options.tapeFile && options.catalog) return {std::nullopt, "--tape-file gilt nicht mit --catalog"};
  if (options.channelGiven && !options.tape && !options.tapeFile && !options.catalog) {
    return {std::nullopt, "--channel gilt nur mit --tape, --tape-file oder --catalog"};
  }
  // The umlaut bytes are octal escapes, which end after three digits; a hex escape would swallow
  // the "e" that follows.
  if (options.site && options.catalog) return {std::nullopt, "--site und --catalog schlie\303\237en einander aus"};
  if (options.webPage && !options.site) return {std::nullopt, "--web-page gilt nur mit --site"};
  if (options.steering && options.noSteering)
    return {std::nullopt, "--steering und --no-steering schlie\303\237en sich aus"};
  // From here on there is at least one path, which files.front() below relies on.
  if (files.empty()) return {std::nullopt, "keine Datei angegeben"};
  if (options.site) {
    for (const std::string& option : given) {
      // The list names what is allowed, so an option added to the tables is refused with --site
      // until it is entered there; the catalogue works the same way.
      if (!AppliesToTheSite(option)) return {std::nullopt, option + " gilt nicht mit --site"};
    }
    options.sitePaths = files;
    return {options, ""};
  }
  if (options.catalog) {
    for (const std::string& option : given) {
      if (!AppliesToTheCatalog(option)) return {std::nullopt, option + " gilt nicht mit --catalog"};
    }
    options.catalogPaths = files;
    return {options, ""};
  }
  if (files.size() > 1) return {std::nullopt, "nur eine Datei erlaubt"};
  options.file = files.front();
  // An entry means nothing without the analysis; the source is always written from it.
  if (!options.entries.empty() && !options.analyse && !options.source) options.analyse = options.analyseImplied = true;
  return {options, ""};
}

}  // namespace quarnel
