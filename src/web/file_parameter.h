// The page's "?file=" parameter, which lets a collection link a file of its
// own site to its listing. Only a relative path on the page's own origin is
// taken: anything a browser could read as naming another site is refused.
#pragma once

#include <string>
#include <string_view>

namespace quarnel::web {

inline constexpr char kForeignFileRefused[] =
    "Es lassen sich nur Dateien dieser Seite \366ffnen (ein relativer Pfad ohne Schema und Host).";

// True for a relative path: no scheme, no host ("//" or a backslash, which
// browsers read as a slash), and no blanks or control characters, which URL
// parsing drops or strips and so could turn into either.
bool FileParameterAllowed(std::string_view parameter);

// The file's name: the path's last segment, before any query or fragment.
std::string FileParameterName(std::string_view parameter);

}  // namespace quarnel::web
