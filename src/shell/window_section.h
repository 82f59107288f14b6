// The desktop viewers' window as the preference file keeps it: its place and
// size, whether it was maximised, and the list's zoom, in a section of its own
// ([Fenster]) that the seven values of [Prefs] never see.
#pragma once

#include <array>
#include <optional>

#include "shell/ini_file.h"

namespace quarnel {

inline constexpr char kWindowSection[] = "Fenster";

// The list font's point sizes, smallest first; the template's 10 points in the middle.
inline constexpr std::array kZoomSteps{6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32};
inline constexpr int kDefaultZoom = 10;

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct WindowPlacement {
  std::optional<ScreenRect> frame;  // the window's last place and size; nothing before the first close
  bool maximised = false;
  int zoom = kDefaultZoom;  // the list font's point size
  bool operator==(const WindowPlacement&) const = default;
};

// Reads [Fenster]; missing or unusable keys give the template's window at 10 points.
WindowPlacement ReadWindowPlacement(const IniFile& ini);
void WriteWindowPlacement(IniFile& ini, const WindowPlacement& placement);

// The next step up or down from a point size; the end steps stay where they are.
int ZoomIn(int pointSize);
int ZoomOut(int pointSize);

// Where the window opens on a screen's free area: the saved frame when it
// still fits on that screen (shrunk to it and moved inside it otherwise), or
// else the template's size centred.
ScreenRect PlaceWindow(const std::optional<ScreenRect>& saved, ScreenRect templateSize, ScreenRect screen);

}  // namespace quarnel
