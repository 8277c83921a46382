// The record grid's identity in the type library: its class, its two
// interfaces and its four enumerations.
#pragma once

#include "korvel/library/toolbox_pictures.h"
#include "korvel/library/type_library.h"

namespace korvel {

// The record grid's class, its interfaces and its toolbox picture.
inline const library::ClassInfo TesselClass{u"Tessel",
                                            u"{22E32B76-7849-44FE-B1C8-F06F3A762BBB}",
                                            1,
                                            0,
                                            u"_Tessel",
                                            u"{076B0A4A-48F2-4963-90FC-0B265637B384}",
                                            u"__Tessel",
                                            u"{2958395B-CD56-4754-9201-5128C3EE5D6B}",
                                            true,
                                            library::TesselToolboxBitmap};

// The grid line styles a host may choose (TesselGridLines).
inline const library::EnumInfo TesselGridLinesEnum{
    u"TesselGridLines",
    u"{4BAFA76B-9FBC-4DAB-BE19-C535AE3CC209}",
    {{u"GridNone", 0}, {u"GridFlat", 1}, {u"GridInset", 2}, {u"GridRaised", 3}}};

// The scroll bars a host may choose (TesselScrollBar).
inline const library::EnumInfo TesselScrollBarEnum{
    u"TesselScrollBar",
    u"{E9D935E9-5955-42A7-9E85-F5E557798392}",
    {{u"ScrollBarNone", 0}, {u"ScrollBarHorizontal", 1}, {u"ScrollBarVertical", 2}, {u"ScrollBarBoth", 3}}};

// The nine sort settings (TesselSort).
inline const library::EnumInfo TesselSortEnum{u"TesselSort",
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

// The column types (TesselColType).
inline const library::EnumInfo TesselColTypeEnum{u"TesselColType",
                                                 u"{60F04066-9993-4A3E-B14A-288ABAD6341E}",
                                                 {{u"eTextbox", 0}, {u"eCheckbox", 1}, {u"eCombobox", 2}}};

}  // namespace korvel
