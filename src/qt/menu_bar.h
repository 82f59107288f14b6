// Builds menu 200 on a Qt menu bar from its table.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <functional>
#include <map>

namespace quarnel::qt {

// Every command row becomes an action that calls onCommand with its number.
// Returns the actions by number, for the menu states.
std::map<int, QAction*> BuildMenuBar(QMenuBar& bar, const std::function<void(int)>& onCommand);

}  // namespace quarnel::qt
