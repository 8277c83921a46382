// The type library: the component's own identity, and the shape of the class
// and enumeration entries that each control's identity fills in.
#pragma once

#include <utility>
#include <vector>

#include "korvel/platform/base/types.h"

namespace korvel::library {

inline constexpr StringView LibraryName = u"Korvel";
inline constexpr StringView LibraryId = u"{8B1015B8-A5EA-4CCB-A06C-A60D02DC7CCA}";
inline constexpr Integer LibraryMajorVersion = 1;
inline constexpr Integer LibraryMinorVersion = 0;
inline constexpr Long LibraryLocale = 1033;
inline constexpr StringView LibraryHelpString = u"Korvel grid controls: an enhanced grid and a record grid";

// Identity of a creatable control class in the type library.
struct ClassInfo {
  StringView name;
  StringView clsid;
  Integer majorVersion;
  Integer minorVersion;
  StringView defaultInterface;
  StringView defaultInterfaceIid;
  StringView eventInterface;
  StringView eventInterfaceIid;
};

struct EnumInfo {
  StringView name;
  StringView guid;
  std::vector<std::pair<StringView, Long>> values;
};

// The programmatic identifier: library name, a dot, the class name.
String progId(const ClassInfo& cls);

}  // namespace korvel::library
