/*
 * Builds programmatic identifiers: a class named Grid would give Korvel.Grid.
 */
#include "korvel/library/type_library.h"

namespace korvel::library {

String progId(const ClassInfo& cls) {
  String id(LibraryName);
  id += u'.';
  id += cls.name;
  return id;
}

}  // namespace korvel::library
