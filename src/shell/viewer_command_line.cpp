/*
 * Sorts the arguments into file names and options in one pass and holds the texts for the
 * terminal. Help and version are only noted in the loop and decided behind it, so help wins over
 * version and both win over surplus names. An unknown option ends the parse at once, even after
 * --help.
 */
#include "shell/viewer_command_line.h"

#include <algorithm>

#include "shell/version.h"

namespace quarnel {

const char kViewerUsage[] =
    "Aufruf: quarnel [OPTIONEN] [DATEI]\n"
    "Zeigt eine Datei des AC1 als HEX-Dump, Text, BASIC-Programm oder Reassemblat.\n"
    "Ohne DATEI fragt Quarnel mit dem \303\226ffnen-Dialog nach einer Datei.\n"
    "\n"
    "  -h, --help     diese Hilfe\n"
    "      --version  Version\n"
    "      --         Ende der Optionen (f\303\274r Dateinamen, die mit - beginnen)\n"
    "\n"
    "Die Einstellungen stehen in $XDG_CONFIG_HOME/quarnel/quarnel.INI\n"
    "(ohne XDG_CONFIG_HOME in ~/.config/quarnel/quarnel.INI).\n"
    "\n"
    "R\303\274ckgabe: 0 beendet, 1 keine grafische Anzeige, 2 falscher Aufruf.\n";

const char kNoDisplayMessage[] =
    "quarnel: keine grafische Anzeige erreichbar (DISPLAY oder WAYLAND_DISPLAY).\n"
    "Ohne Anzeige gibt \"quarnel-listing DATEI\" das Listing im Terminal aus.\n";

const char kViewerVersion[] = "quarnel (" QUARNEL_NAME_AND_VERSION_TEXT ")\n";

namespace {

// Names match whole. The result points into `options` and is valid only as long as that vector.
const ToolkitOption* FindToolkitOption(const std::vector<ToolkitOption>& options, std::string_view arg) {
  const auto found =
      std::find_if(options.begin(), options.end(), [arg](const ToolkitOption& option) { return option.name == arg; });
  return found == options.end() ? nullptr : &*found;
}

}  // namespace

ViewerCommandLine ParseViewerCommandLine(const std::vector<std::string>& args,
                                         const std::vector<ToolkitOption>& toolkitOptions) {
  ViewerCommandLine result;
  // The program's name keeps index 0, so the file is index 1 and a size above 2 means a second
  // file.
  std::vector<std::string> named{args.empty() ? std::string() : args.front()};
  bool optionsEnded = false;
  bool help = false;
  bool version = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The test for an empty argument must come before front(), which an empty string does not
    // allow.
    if (optionsEnded || arg.empty() || arg == "-" || arg.front() != '-') {
      named.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (const ToolkitOption* option = FindToolkitOption(toolkitOptions, arg)) {
      // The value is skipped unread, even if it begins with '-'. If it is missing, i passes the
      // end and the loop stops.
      if (option->takesValue) ++i;
    } else {
      result.run = ViewerRun::BadUsage;
      result.error = "unbekannte Option '" + arg + "'";
      return result;
    }
  }
  if (help) {
    result.run = ViewerRun::Help;
  } else if (version) {
    result.run = ViewerRun::Version;
  } else if (named.size() > 2) {
    result.run = ViewerRun::BadUsage;
    result.error = "nur eine Datei erlaubt";
  } else {
    result.file = FetchArgumentFromArgv(named, 1);
  }
  return result;
}

}  // namespace quarnel
