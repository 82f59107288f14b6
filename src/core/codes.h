// The small integer codes every layer shares. They are 32-bit values because
// some of them come straight from the preference file, where an edited value
// may be anything; code that switches on them must cope with other values.
#pragma once

#include <cstdint>

namespace quarnel {

enum class ViewMode : std::int32_t {
  NoView = 0,
  HexDump = 1,
  TextView = 2,
};

// Ac1Umlauts and Ac1Umlauts17h convert, each by its own character ROM's table;
// any other value (the preference file may hold anything) behaves like OemUmlauts.
enum class UmlautMode : std::int32_t {
  Ac1Umlauts = 1,
  OemUmlauts = 2,
  Ac1Umlauts17h = 3,
};

enum class FileKind : std::int32_t {
  KindUnknown = 0,
  KindPlainText = 1,
  KindPackedText = 2,
  KindEdasSource = 3,
  KindBasic = 4,
  KindBasicAsCode = 5,
  KindCodeWithFrame = 6,
  KindCodeWithAutostart = 7,
  KindCode = 8,
  KindPackedTextFound = 21,
};

// The main window's status lines, known by their control numbers.
enum class StatusField : std::int32_t {
  FileName = 1002,
  KindLine = 1008,
  CrcLine = 1020,
  ColumnHeader = 1025,
  LineCount = 1031,
};

}  // namespace quarnel
