// The component's identity: the type library, its classes and enumerations.
#pragma once

#include "library/member_table.h"

namespace korvel::library {

inline constexpr StringView LibraryName = u"Korvel";
inline constexpr StringView LibraryId = u"{8B1015B8-A5EA-4CCB-A06C-A60D02DC7CCA}";
inline constexpr Integer LibraryMajorVersion = 1;
inline constexpr Integer LibraryMinorVersion = 0;
inline constexpr Long LibraryLocale = 1033;
inline constexpr StringView LibraryHelpString = u"Korvel grid controls: an enhanced grid and a record grid";

inline const ClassInfo VerazerOvozClass{u"VerazerOvoz",
                                        u"{D3EC88B5-94B0-410B-BE50-EB140D16A95B}",
                                        u"_VerazerOvoz",
                                        u"{9F4E757F-E6E6-4A1D-91C6-04985D42A37F}",
                                        u"__VerazerOvoz",
                                        u"{521E1142-1BBB-44F1-B743-2B2BB3DFB41D}"};

inline const EnumInfo AutoFitEnum{u"AutoFit",
                                  u"{EB99E1C0-644B-4052-BD12-F4042119E7A0}",
                                  {{u"FitToHeader", 1}, {u"FitToContent", 2}, {u"FitBoth", 3}}};

// The programmatic identifier: library name, a dot, the class name.
String progId(const ClassInfo& cls);

}  // namespace korvel::library
