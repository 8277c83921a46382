/*
 * Raises the menu's own click before showing it, then clicks the chosen item.
 */
#include "korvel/platform/services/popup_rule.h"

namespace korvel {

bool mayBeChosen(const Menu& item) { return item.get_Visible() && item.get_Enabled() && !item.isSeparator(); }

void runPopup(Menu& menu, const std::function<Menu*(Menu& menu)>& show) {
  menu.raiseClick();
  Menu* chosen = show(menu);
  // Null, hidden, disabled and separator choices raise nothing.
  if (chosen && mayBeChosen(*chosen)) chosen->raiseClick();
}

}  // namespace korvel
