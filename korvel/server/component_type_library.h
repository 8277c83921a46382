// The component's type library, described once from the classes' identities,
// member tables and event tables.
#pragma once

#include "korvel/library/type_library.h"

namespace korvel::server {

// The component's type library, built once from the controls' member and event tables.
const library::TypeLibraryInfo& KorvelTypeLibrary();

}  // namespace korvel::server
