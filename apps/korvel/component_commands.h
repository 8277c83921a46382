// The tool's commands about the component as a whole: its type library as
// interface-definition text, its registration and its toolbox pictures.
#pragma once

#include <optional>
#include <string>

namespace korvel::app {

struct ComponentCommand {
  std::string name;  // typelib, register, unregister, toolbox
  std::string out;   // toolbox: the folder the pictures go to
};

// The component command argv names, or nothing when it names another; a
// command used wrongly sets problem.
std::optional<ComponentCommand> parseComponentCommand(int argc, char** argv, std::optional<std::string>& problem);

// Runs the command; what it prints is appended to out. Failures raise.
void runComponentCommand(const ComponentCommand& command, std::string& out);

}  // namespace korvel::app
