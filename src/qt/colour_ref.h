// Colours as the preference file holds them: red in bits 0-7, green in 8-15,
// blue in 16-23 (the Win32 colour reference layout).
#pragma once

#include <QColor>
#include <cstdint>

namespace quarnel::qt {

inline QColor FromColourRef(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

}  // namespace quarnel::qt
