#include "shell/shown_row.h"

#include "shell/cp1252.h"

namespace quarnel {
namespace {

struct StandIn {
  char byte;
  const char* sign;  // UTF-8
};

// The Unicode control pictures for a line's ends; for DEL the sign the
// viewer's fixed-pitch fonts have (they lack the control picture ␡).
constexpr StandIn kStandIns[] = {
    {'\n', "\342\220\212"},    // ␊ U+240A
    {'\r', "\342\220\215"},    // ␍ U+240D
    {'\177', "\342\214\202"},  // ⌂ U+2302, as the PC's own code page draws 7Fh
};

const char* SignFor(char byte) {
  for (const StandIn& standIn : kStandIns) {
    if (standIn.byte == byte) return standIn.sign;
  }
  return nullptr;
}

}  // namespace

std::string ShownRowUtf8(std::string_view line) {
  std::string shown;
  shown.reserve(line.size());
  std::size_t plain = 0;  // where the bytes not yet converted begin
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char* sign = SignFor(line[i]);
    if (sign == nullptr) continue;
    AppendCp1252AsUtf8(shown, line.substr(plain, i - plain));
    shown += sign;
    plain = i + 1;
  }
  AppendCp1252AsUtf8(shown, line.substr(plain));
  return shown;
}

}  // namespace quarnel
