// The main window's four picture buttons: command, picture and balloon
// tooltip, in the order the tooltips are attached. Both front ends draw them
// from this one table.
#pragma once

#include <array>

#include "shell/commands.h"

namespace quarnel {

struct ToolButton {
  int id;           // the button's control and command number
  int bitmap;       // its picture (resource number)
  const char* tip;  // its tooltip, Windows-1252
};

inline constexpr std::array<ToolButton, 4> kToolButtons{{
    {command::Open, 667, "Datei \366ffnen"},
    {command::Save, 668, "Ansicht Speichern als ASCII-Text"},
    {command::Print, 666, "Drucken"},
    {command::Quit, 665, "Programm beenden"},
}};

}  // namespace quarnel
