// The main menu's enabled and check states, decided from the view state.
#pragma once

#include "core/view_state.h"
#include "shell/window_port.h"

namespace quarnel {

// Applies the five menu rules in order, then redraws the menu bar. Each rule
// touches only the items it names, and a value outside a rule's rows leaves
// that rule's items as they were.
void ApplyMenuRules(const ViewState& state, WindowPort& window);

}  // namespace quarnel
