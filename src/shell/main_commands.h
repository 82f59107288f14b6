// The main window's commands 994 to 1012: what each one changes, and whether
// the menu states and the Listing follow.
#pragma once

#include "core/view_state.h"

namespace quarnel {

enum class CommandAction {
  ChangeState,  // `change` alters the view state
  ShowInfo,
  Close,
  Print,
  Open,  // the open command runs its own steps, menus and rebuild included
  Save,
  SaveSource,
  SaveSteeringAs,
  LoadSteering,  // the steering runs its own rebuild
};

struct MainCommand {
  int id;
  CommandAction action;
  void (*change)(ViewState& state);  // ChangeState only
  bool menus;                        // UpdateMenus afterwards
  bool rebuild;                      // then BuildView with CurrentKind and CurrentView
  // The rebuilt Listing has the same lines in other characters: the desktop
  // viewers' list keeps its scroll position, selection and find bar.
  bool keepsPlace;
};

// The command with that id, or nullptr for any other id.
const MainCommand* FindMainCommand(int id);

}  // namespace quarnel
