// The templates "VIEWER" and "INPUTBOX": their controls, places and sizes in
// dialog units, in template order.
#pragma once

#include <array>

#include "qt/dialog_units.h"
#include "shell/commands.h"

namespace quarnel::qt {

inline constexpr DialogRect kViewerSize{0, 0, 340, 300};

enum class ControlKind { Label, BorderedLabel, PictureButton, List };

struct TemplateControl {
  int id;
  ControlKind kind;
  DialogRect place;
};

inline constexpr std::array kViewerControls{
    TemplateControl{1025, ControlKind::Label, {6, 20, 320, 10}},            // column header line
    TemplateControl{1004, ControlKind::PictureButton, {5, 2, 15, 18}},      // open
    TemplateControl{1007, ControlKind::PictureButton, {20, 2, 15, 18}},     // save
    TemplateControl{1003, ControlKind::PictureButton, {35, 2, 15, 18}},     // print
    TemplateControl{1000, ControlKind::PictureButton, {50, 2, 15, 18}},     // end the program
    TemplateControl{1001, ControlKind::List, {4, 30, 330, 220}},            // the Listing
    TemplateControl{1008, ControlKind::Label, {5, 250, 330, 12}},           // file kind line
    TemplateControl{1020, ControlKind::Label, {5, 260, 330, 12}},           // CRC line
    TemplateControl{1002, ControlKind::BorderedLabel, {5, 272, 280, 12}},   // display name
    TemplateControl{1031, ControlKind::BorderedLabel, {285, 272, 50, 12}},  // line count
};

inline constexpr DialogRect kAddressBoxSize{0, 0, 110, 40};
inline constexpr DialogRect kAddressField{5, 5, 100, 12};
inline constexpr DialogRect kAddressOkButton{5, 25, 50, 13};
inline constexpr DialogRect kAddressCancelButton{55, 25, 50, 13};
inline constexpr char kAddressOkText[] = "&OK";
inline constexpr char kAddressCancelText[] = "&abbrechen";

}  // namespace quarnel::qt
