// The enhanced grid's identity in the type library: its class, its two
// interfaces and the enumeration its AutoFit method takes.
#pragma once

#include "korvel/library/toolbox_pictures.h"
#include "korvel/library/type_library.h"

namespace korvel {

// The enhanced grid's class, its interfaces and its toolbox picture.
inline const library::ClassInfo VerazerOvozClass{u"VerazerOvoz",
                                                 u"{D3EC88B5-94B0-410B-BE50-EB140D16A95B}",
                                                 1,
                                                 0,
                                                 u"_VerazerOvoz",
                                                 u"{9F4E757F-E6E6-4A1D-91C6-04985D42A37F}",
                                                 u"__VerazerOvoz",
                                                 u"{521E1142-1BBB-44F1-B743-2B2BB3DFB41D}",
                                                 true,
                                                 library::VerazerOvozToolboxBitmap};

// The AutoFit enumeration: the three ways to fit the columns.
inline const library::EnumInfo AutoFitEnum{u"AutoFit",
                                           u"{EB99E1C0-644B-4052-BD12-F4042119E7A0}",
                                           {{u"FitToHeader", 1}, {u"FitToContent", 2}, {u"FitBoth", 3}}};

}  // namespace korvel
