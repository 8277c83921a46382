// The type library: the component's own identity, the shape of the class and
// enumeration entries that each control's identity fills in, and the one
// description of the whole library that hosts read (built from the member and
// event tables, never written by hand).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "korvel/platform/base/types.h"

namespace korvel::library {

// The library's name, identifier, version, locale and help string, as hosts read them.
inline constexpr StringView LibraryName = u"Korvel";
inline constexpr StringView LibraryId = u"{8B1015B8-A5EA-4CCB-A06C-A60D02DC7CCA}";
inline constexpr Integer LibraryMajorVersion = 1;
inline constexpr Integer LibraryMinorVersion = 0;
inline constexpr Long LibraryLocale = 1033;
inline constexpr StringView LibraryHelpString = u"Korvel grid controls: an enhanced grid and a record grid";

// Identity of a creatable control class in the type library.
struct ClassInfo {
  // Its name and class id, version, and its default and event interfaces by name and id.
  StringView name;
  StringView clsid;
  Integer majorVersion;
  Integer minorVersion;
  StringView defaultInterface;
  StringView defaultInterfaceIid;
  StringView eventInterface;
  StringView eventInterfaceIid;
  bool control;         // flagged as a control (placed on forms, shown in toolboxes)
  Long toolboxBitmap;   // resource id of its toolbox picture
};

// An enumeration of the library: its name, its identifier and its named values.
struct EnumInfo {
  // The enumeration's name, identifier and values in order.
  StringView name;
  StringView guid;
  std::vector<std::pair<StringView, Long>> values;
};

// The programmatic identifier: library name, a dot, the class name.
String progId(const ClassInfo& cls);

// How a member is reached: called, read, assigned a value, or set to an object.
enum class Access { Method, PropertyGet, PropertyLet, PropertySetRef };

// Automation types as the type library names them.
enum class VarType {
  Void, Boolean, Integer, Long, Single, Double, String, Color, Object, Font, Picture, Recordset, Database, Enum
};

// Flags of a member: hidden from hosts' lists, or not shown in a property browser.
enum MemberFlag : unsigned { None = 0, Hidden = 1, NonBrowsable = 2 };

// An argument of a member or event: its name, type and whether it passes by reference.
struct Param {
  // Its name, its type, and whether it passes by reference.
  StringView name;
  VarType type;
  bool byRef;
  const EnumInfo* enumeration = nullptr;  // the library's enumeration of an Enum type
};

// An event: its dispatch id, name and arguments.
struct EventInfo {
  // Its dispatch id and name.
  Long dispid;
  StringView name;
  std::vector<Param> params;  // all passed by reference
};

// One accessor of an interface as the type library describes it.
struct MemberInfo {
  // Its dispatch id, name and accessor kind.
  Long dispid;
  StringView name;
  Access access;
  VarType type;  // result of a method or get, value of a let or set
  const EnumInfo* enumeration;
  std::vector<Param> params;
  unsigned flags;
};

// Interface flags; every interface of the library is hidden and non-extensible.
enum InterfaceFlag : unsigned { Dual = 1, DispatchOnly = 2, HiddenInterface = 4, NonExtensible = 8 };

// An interface: its name, identifier, flags and members.
struct InterfaceInfo {
  // Its name, identifier and flags.
  StringView name;
  StringView iid;
  unsigned flags;
  std::vector<MemberInfo> members;  // in interface order; events are methods
};

// A class with its default interface and its default source interface.
struct CoClassInfo {
  // The class's identity, and its two interfaces.
  const ClassInfo* identity;
  InterfaceInfo defaultInterface;
  InterfaceInfo eventInterface;
};

// The whole library: its classes and its enumerations.
struct TypeLibraryInfo {
  // Its classes in order, and the enumerations their members name.
  std::vector<CoClassInfo> classes;
  std::vector<const EnumInfo*> enumerations;
};

// The event interface of a class from its event table.
InterfaceInfo describeEvents(const ClassInfo& cls, const std::vector<EventInfo>& events);

// The library as interface-definition text: the library's attributes, then
// each enumeration, each interface (ids, flags, parameters with their passing
// and types) and each class, one block apiece.
std::string interfaceDefinitionText(const TypeLibraryInfo& library);

// The interface-definition name of a type ("long", "BSTR", an enumeration's name).
std::string typeName(VarType type, const EnumInfo* enumeration);

}  // namespace korvel::library
