#include "korvel/platform/services/popup_rule.h"

namespace korvel {

bool mayBeChosen(const Menu& item) { return item.get_Visible() && item.get_Enabled() && !item.isSeparator(); }

PopupRecord recordOf(const Menu& shown) {
  PopupRecord record{shown.name(), {}};
  for (const auto& item : shown.items())
    if (item->get_Visible()) record.captions.push_back(item->get_Caption());
  return record;
}

void runPopup(Menu& menu, const std::function<Menu*(Menu& menu)>& show) {
  menu.raiseClick();
  Menu* chosen = show(menu);
  if (chosen && mayBeChosen(*chosen)) chosen->raiseClick();
}

}  // namespace korvel
