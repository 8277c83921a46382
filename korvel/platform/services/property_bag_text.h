// The text form of a property bag, as a saved form file keeps it: UTF-8, one
// "Name = Type value" line per key in the bag's order, fonts spelled out.
//
//   BorderStyle = Long 1
//   EditData = Boolean True
//   Caption = String "Zoë said \"hi\"\n"
//   Font = Font Name="Arial" Size=9.75 Bold=True Italic=False Underline=False Strikethrough=False Weight=700 Charset=0
//
// Other forms: Empty, Null, Nothing, Integer n, LongLong n, Single x, Double x,
// Bytes followed by hex digits. A name that is not a plain identifier is written quoted.
#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/services/property_bag.h"

namespace korvel {

// Raises TypeMismatch (13) for a value a form cannot keep (an object other than a font).
std::string WriteFormText(const PropertyBag& bag);

// Reads text written by WriteFormText (blank lines and CR LF line ends allowed).
// Damaged text raises, naming the line and the fault: InvalidPropertyValue (380)
// for a line that is not a property, TypeMismatch (13) for a value that does
// not read as its type, Overflow (6) for a number too large for its type.
PropertyBag ReadFormText(std::string_view text);

}  // namespace korvel
