#include "korvel/platform/controls/controls.h"

namespace korvel {

Menu::Menu(String name, String caption) : name_(std::move(name)), caption_(std::move(caption)) {}

Menu& Menu::addItem(String name, String caption) {
  items_.push_back(std::make_unique<Menu>(std::move(name), std::move(caption)));
  return *items_.back();
}

// Searches the whole tree below this menu, items before their sub-items.
Menu* Menu::item(StringView name) {
  for (auto& child : items_)
    if (child->name() == name) return child.get();
  for (auto& child : items_)
    if (Menu* found = child->item(name)) return found;
  return nullptr;
}

}  // namespace korvel
