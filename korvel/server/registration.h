// Registering the component in the per-user registry file: each class (class
// id, programmatic identifier, in-process server and its apartment threading,
// control flag, type library id and version, toolbox picture) and the type
// library. The file holds one value a line, "path = text", a key's own value
// at the key's path; lines that registration does not write are kept as they
// stand, in their order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "korvel/platform/services/file_channels.h"

namespace korvel::server {

// One value of the registry file: its path and its text.
struct RegistryValue {
  std::string path;  // "Software\Classes\CLSID\{...}\ProgID"
  std::string text;  // the value
};

// The registry file: KORVEL_REGISTRY when set and not empty, otherwise
// $XDG_CONFIG_HOME/korvel/registry, otherwise $HOME/.config/korvel/registry;
// 76 when none of them is set.
std::string RegistryFilePath();

// What registration writes, for an in-process server at serverPath.
std::vector<RegistryValue> RegistrationValues(const std::string& serverPath);

// Writes the values into the file (replacing those registered before, adding
// the rest), creating it and its folder when absent; the file is replaced
// only once complete. The file channels' errors travel on.
void Register(FileChannels& files, const std::string& registryFile, const std::string& serverPath);
// Removes exactly the values registration writes; a file that is absent stays so.
void Unregister(FileChannels& files, const std::string& registryFile);

// The text at a path (found without regard to case, as registry keys are),
// or nothing when the file or the value is absent.
std::optional<std::string> ReadRegistryValue(FileChannels& files, const std::string& registryFile,
                                             const std::string& path);

// The path of the programmatic identifier's class id value.
std::string ProgIdClassPath(const std::string& progId);

}  // namespace korvel::server
