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

inline const ClassInfo TesselClass{u"Tessel",
                                   u"{22E32B76-7849-44FE-B1C8-F06F3A762BBB}",
                                   u"_Tessel",
                                   u"{076B0A4A-48F2-4963-90FC-0B265637B384}",
                                   u"__Tessel",
                                   u"{2958395B-CD56-4754-9201-5128C3EE5D6B}"};

inline const EnumInfo TesselGridLinesEnum{u"TesselGridLines",
                                          u"{4BAFA76B-9FBC-4DAB-BE19-C535AE3CC209}",
                                          {{u"GridNone", 0}, {u"GridFlat", 1}, {u"GridInset", 2}, {u"GridRaised", 3}}};

inline const EnumInfo TesselScrollBarEnum{
    u"TesselScrollBar",
    u"{E9D935E9-5955-42A7-9E85-F5E557798392}",
    {{u"ScrollBarNone", 0}, {u"ScrollBarHorizontal", 1}, {u"ScrollBarVertical", 2}, {u"ScrollBarBoth", 3}}};

inline const EnumInfo TesselSortEnum{u"TesselSort",
                                     u"{05669F0D-E1D1-47FB-AD6A-35E9B318FC44}",
                                     {{u"SortNone", 0},
                                      {u"SortGenericAscending", 1},
                                      {u"SortGenericDescending", 2},
                                      {u"SortNumericAscending", 3},
                                      {u"SortNumericDescending", 4},
                                      {u"SortStringNoCaseAsending", 5},
                                      {u"SortNoCaseDescending", 6},
                                      {u"SortStringAscending", 7},
                                      {u"SortStringDescending", 8}}};

inline const EnumInfo TesselColTypeEnum{u"TesselColType",
                                        u"{60F04066-9993-4A3E-B14A-288ABAD6341E}",
                                        {{u"eTextbox", 0}, {u"eCheckbox", 1}, {u"eCombobox", 2}}};

// The programmatic identifier: library name, a dot, the class name.
String progId(const ClassInfo& cls);

}  // namespace korvel::library
