/*
 * Keeps the window's frame, maximised state and zoom as integers in one INI section, steps the
 * zoom and fits a saved frame to a screen. One table of keys and members serves both reading and
 * writing, so the two cannot drift apart.
 */
#include "shell/window_section.h"

#include <algorithm>

namespace quarnel {
namespace {

struct FrameKey {
  const char* key;
  int ScreenRect::*field;
};

// In the order they are written.
constexpr FrameKey kFrameKeys[] = {
    {"X", &ScreenRect::x},
    {"Y", &ScreenRect::y},
    {"BREITE", &ScreenRect::width},
    {"HOEHE", &ScreenRect::height},
};
constexpr char kMaximisedKey[] = "MAXIMIERT";
constexpr char kZoomKey[] = "ZOOM";

std::optional<int> IntegerKey(const IniFile& ini, const char* key) {
  const std::optional<std::string> value = ini.Value(kWindowSection, key);
  if (!value) return std::nullopt;
  return IniInteger(*value);
}

// Only the ends limit the size: 40 becomes 32, while 13 stays 13, from where ZoomIn gives 14 and
// ZoomOut 12.
int NearestStep(int pointSize) { return std::clamp(pointSize, kZoomSteps.front(), kZoomSteps.back()); }

// What is larger than the free space starts at 0, so its top left corner stays in sight.
int Centred(int free, int size) { return free > size ? (free - size) / 2 : 0; }

}  // namespace

WindowPlacement ReadWindowPlacement(const IniFile& ini) {
  WindowPlacement placement;
  ScreenRect frame;
  bool complete = true;
  for (const FrameKey& entry : kFrameKeys) {
    const std::optional<int> value = IntegerKey(ini, entry.key);
    complete = complete && value.has_value();
    if (value) frame.*entry.field = *value;
  }
  // A frame counts only as a whole: one missing key or a size of 0 leaves it unset.
  if (complete && frame.width > 0 && frame.height > 0) placement.frame = frame;
  placement.maximised = IntegerKey(ini, kMaximisedKey).value_or(0) == 1;
  if (const std::optional<int> zoom = IntegerKey(ini, kZoomKey); zoom && *zoom > 0) {
    placement.zoom = NearestStep(*zoom);
  }
  return placement;
}

void WriteWindowPlacement(IniFile& ini, const WindowPlacement& placement) {
  // Without a frame, the frame keys already in `ini` stay as they are.
  if (placement.frame) {
    for (const FrameKey& entry : kFrameKeys) {
      ini.SetInteger(kWindowSection, entry.key, *placement.frame.*entry.field);
    }
  }
  ini.SetInteger(kWindowSection, kMaximisedKey, placement.maximised ? 1 : 0);
  ini.SetInteger(kWindowSection, kZoomKey, placement.zoom);
}

int ZoomIn(int pointSize) {
  const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), pointSize);
  return next == kZoomSteps.end() ? kZoomSteps.back() : *next;
}

int ZoomOut(int pointSize) {
  const auto below = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), pointSize);
  return below == kZoomSteps.begin() ? kZoomSteps.front() : *(below - 1);
}

ScreenRect PlaceWindow(const std::optional<ScreenRect>& saved, ScreenRect templateSize, ScreenRect screen) {
  if (!saved) {
    return {screen.x + Centred(screen.width, templateSize.width),
            screen.y + Centred(screen.height, templateSize.height), templateSize.width, templateSize.height};
  }
  ScreenRect frame = *saved;
  // The template's size is the lower limit even on a smaller screen: with a template width of 600,
  // a saved 2000 becomes 1280 on a 1280 screen, but 600 on a 500 one.
  frame.width = std::min(std::max(frame.width, templateSize.width), std::max(screen.width, templateSize.width));
  frame.height = std::min(std::max(frame.height, templateSize.height), std::max(screen.height, templateSize.height));
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires,
  // when the frame is wider than the screen.
  frame.x = std::clamp(frame.x, screen.x, std::max(screen.x, screen.x + screen.width - frame.width));
  frame.y = std::clamp(frame.y, screen.y, std::max(screen.y, screen.y + screen.height - frame.height));
  return frame;
}

}  // namespace quarnel
