/*
 * Moves the window placement and the recent files between memory and the preference file.
 */
#include "shell/desktop_sections.h"

#include "shell/preferences.h"

namespace quarnel {

DesktopSections ReadDesktopSections(FilePort& files, const std::string& preferenceFile) {
  // One read serves both sections, so they come from the same state of the file.
  const IniFile ini = ReadPreferenceFile(files, preferenceFile);
  DesktopSections sections;
  sections.window = ReadWindowPlacement(ini);
  sections.recent.Read(ini);
  return sections;
}

bool WriteDesktopSections(FilePort& files, const std::string& preferenceFile, const DesktopSections& sections) {
  // The callback borrows the sections by reference and must not outlive them.
  return UpdatePreferenceFile(files, preferenceFile, [&sections](IniFile& ini) {
    WriteWindowPlacement(ini, sections.window);
    sections.recent.Write(ini);
  });
}

}  // namespace quarnel
