#include "apps/demo/demo_options.h"

namespace korvel::demo {

std::optional<std::string> parseDemoOptions(int argc, char** argv, DemoOptions& out) {
  for (int i = 1; i < argc; i += 2) {
    std::string name = argv[i];
    if (i + 1 >= argc) return "option " + name + " needs a value";
    std::string value = argv[i + 1];
    if (name == "--db") out.db = value;
    else if (name == "--sql") out.sql = value;
    else if (name == "--screenshot") out.screenshot = value;
    else return "unknown option " + name;
  }
  return std::nullopt;
}

}  // namespace korvel::demo
