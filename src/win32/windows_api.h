// The one way into the Windows headers for the front end. <windows.h> maps
// many names to their A or W variants by macro; the few that the ports use as
// method names of their own (CreateFont, TextOut) are undone here, and the
// front end calls the A-functions by their full names.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef STRICT
#define STRICT
#endif

#include <windows.h>
// windows.h first: the headers below rely on its types.
#include <commctrl.h>
#include <commdlg.h>

#undef CreateFont
#undef TextOut
