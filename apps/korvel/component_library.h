// The component's shared library, which the tool loads only for the commands
// that run its own exports: linked in, it would cost every start of the tool
// the dynamic loader's work on it.
#pragma once

#include "korvel/server/component/korvel_component.h"

namespace korvel::app {

// Runs the library's export of that name (DllRegisterServer,
// DllUnregisterServer) and gives its result. The library is looked for where
// it is installed beside the installed tool, then where the build puts it
// beside the built one. Raises FileNotFound (53) naming both places when it
// is in neither, PathFileAccessError (75) with the dynamic loader's reason
// when it cannot be loaded.
KorvelResult runComponentExport(const char* name);

}  // namespace korvel::app
