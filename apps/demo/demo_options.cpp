/*
 * Walks the arguments two at a time, a name and its value, filling the caller's options and
 * stopping at the first bad one with its error text.
 */
#include "apps/demo/demo_options.h"

namespace korvel::demo {

std::optional<std::string> parseDemoOptions(int argc, char** argv, DemoOptions& out) {
  for (int i = 1; i < argc; i += 2) {
    std::string name = argv[i];
    if (name == "--help" || name == "-h") {
      out.help = true;
      // A flag takes no value: stepping back one makes the loop's += 2 land on the very next
      // argument.
      --i;
      continue;
    }
    if (name == "--virtual") {
      out.virtualRows = true;
      --i;
      continue;
    }
    std::string* value = name == "--db"           ? &out.db.emplace()
                         : name == "--sql"        ? &out.sql
                         : name == "--screenshot" ? &out.screenshot.emplace()
                                                  : nullptr;
    if (!value) return "unknown option " + name;
    if (i + 1 >= argc) return "option " + name + " needs a value";
    *value = argv[i + 1];
  }
  return std::nullopt;
}

}  // namespace korvel::demo
