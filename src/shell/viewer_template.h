// The templates "VIEWER" and "INPUTBOX" as data: their controls, keyed by the
// command and status-field numbers, with places and sizes in dialog units, in
// template order. The Qt front end builds its windows from these tables; the
// Win32 program takes the templates from res/quarnel.rc, and a test holds the
// two to the same controls.
#pragma once

#include <array>

#include "core/codes.h"
#include "shell/commands.h"

namespace quarnel {

struct DialogRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const DialogRect&) const = default;
};

enum class ControlKind { Label, BorderedLabel, PictureButton, List, Edit, Button, DefaultButton };

struct TemplateControl {
  int id;
  ControlKind kind;
  DialogRect place;
  const char* text = "";  // Windows-1252; the labels start as " ", the pictures have none
};

constexpr int ControlId(StatusField field) { return static_cast<int>(field); }

inline constexpr DialogRect kViewerSize{0, 0, 340, 300};

inline constexpr std::array kViewerControls{
    TemplateControl{ControlId(StatusField::ColumnHeader), ControlKind::Label, {6, 20, 320, 10}, " "},
    TemplateControl{command::Open, ControlKind::PictureButton, {5, 2, 15, 18}},
    TemplateControl{command::Save, ControlKind::PictureButton, {20, 2, 15, 18}},
    TemplateControl{command::Print, ControlKind::PictureButton, {35, 2, 15, 18}},
    TemplateControl{command::Quit, ControlKind::PictureButton, {50, 2, 15, 18}},  // end the program
    TemplateControl{command::ListingList, ControlKind::List, {4, 30, 330, 220}},
    TemplateControl{ControlId(StatusField::KindLine), ControlKind::Label, {5, 250, 330, 12}, " "},
    TemplateControl{ControlId(StatusField::CrcLine), ControlKind::Label, {5, 260, 330, 12}, " "},
    TemplateControl{ControlId(StatusField::FileName), ControlKind::BorderedLabel, {5, 272, 280, 12}, " "},
    TemplateControl{ControlId(StatusField::LineCount), ControlKind::BorderedLabel, {285, 272, 50, 12}, " "},
};

inline constexpr DialogRect kAddressBoxSize{0, 0, 110, 40};

inline constexpr TemplateControl kAddressField{command::AddressField, ControlKind::Edit, {5, 5, 100, 12}};
inline constexpr TemplateControl kAddressOkButton{
    command::AddressOk, ControlKind::DefaultButton, {5, 25, 50, 13}, "&OK"};
inline constexpr TemplateControl kAddressCancelButton{
    command::AddressCancel, ControlKind::Button, {55, 25, 50, 13}, "&abbrechen"};
inline constexpr std::array kAddressBoxControls{kAddressField, kAddressOkButton, kAddressCancelButton};

}  // namespace quarnel
