// The web page's "?file=" parameter, which lets a collection link a file of
// its own site to its listing. Only a relative path on the page's own origin
// is taken: anything a browser could read as naming another site is refused.
#pragma once

#include <string>
#include <string_view>

namespace quarnel {

inline constexpr char kForeignFileRefused[] =
    "Es lassen sich nur Dateien dieser Seite \366ffnen (ein relativer Pfad ohne Schema und Host).";

// True for a relative path: no scheme, no host ("//" or a backslash, which
// browsers read as a slash), no control characters, which URL parsing drops
// and so could turn into either, and no blank at either end, which it strips.
// A blank inside a name is taken: it goes to the server as %20.
bool FileParameterAllowed(std::string_view parameter);

// The file's name: the path's last segment, before any query or fragment; for
// a folder's path (ending in "/") the folder's own name.
std::string FileParameterName(std::string_view parameter);

// True when the path names a folder: it ends in "/" before any query or fragment.
bool FileParameterNamesFolder(std::string_view parameter);

}  // namespace quarnel
