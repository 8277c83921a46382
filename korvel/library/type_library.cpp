/*
 * Renders the description of the library as interface-definition text and builds the parts of it
 * that come from class identities and event tables. An event table first becomes an InterfaceInfo
 * marked DispatchOnly, the same shape a member table gives. interfaceDefinitionText then writes
 * enumerations, interfaces and classes in that order, and the flag decides which of two block
 * forms an interface takes. The small helpers return pieces of text; writeInterface and
 * interfaceDefinitionText append them to the output.
 */
#include "korvel/library/type_library.h"

#include <cstdio>

#include "korvel/platform/base/text.h"

namespace korvel::library {

// A class named Grid gives "Korvel.Grid".
String progId(const ClassInfo& cls) {
  String id(LibraryName);
  id += u'.';
  id += cls.name;
  return id;
}

InterfaceInfo describeEvents(const ClassInfo& cls, const std::vector<EventInfo>& events) {
  // DispatchOnly makes writeInterface choose the dispinterface form; events return nothing, hence
  // Void and no enumeration below.
  InterfaceInfo info{cls.eventInterface, cls.eventInterfaceIid, DispatchOnly | HiddenInterface | NonExtensible, {}};
  for (const auto& e : events)
    info.members.push_back({e.dispid, e.name, Access::Method, VarType::Void, nullptr, e.params, None});
  return info;
}

// An Enum with no linked enumeration is written as long. The switch has no default, so a compiler
// that checks enum switches can point out a type added without a name.
std::string typeName(VarType type, const EnumInfo* enumeration) {
  switch (type) {
    case VarType::Void: return "void";
    case VarType::Boolean: return "VARIANT_BOOL";
    case VarType::Integer: return "short";
    case VarType::Long: return "long";
    case VarType::Single: return "single";
    case VarType::Double: return "double";
    case VarType::String: return "BSTR";
    case VarType::Color: return "OLE_COLOR";
    case VarType::Object: return "IDispatch*";
    case VarType::Font: return "IFontDisp*";
    case VarType::Picture: return "IPictureDisp*";
    case VarType::Recordset: return "Recordset*";
    case VarType::Database: return "Database*";
    case VarType::Enum: return enumeration ? toUtf8(enumeration->name) : "long";
  }
  return "long";
}

namespace {

// GUIDs are kept braced; the definition text writes them bare.
std::string bare(StringView guid) {
  std::string text = toUtf8(guid);
  // The size test also keeps front() and back() off an empty string.
  if (text.size() >= 2 && text.front() == '{' && text.back() == '}') text = text.substr(1, text.size() - 2);
  return text;
}

std::string hexId(Long dispid) {
  char buffer[16];
  // Going through unsigned shows a negative id in two's complement: -4 becomes 0xfffffffc. That is
  // 10 characters and a terminator, within the 16.
  std::snprintf(buffer, sizeof buffer, "0x%08x", unsigned(dispid));
  return buffer;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& part : parts) {
    // No parts give empty text, which dualEntry and eventEntry turn into "()".
    if (!text.empty()) text += ", ";
    text += part;
  }
  return text;
}

// A by-reference Long named Row gives "[in, out] long* Row", a by-value one "[in] long Row".
std::string param(const Param& p) {
  std::string type = typeName(p.type, p.enumeration);
  return (p.byRef ? "[in, out] " + type + "* " : "[in] " + type + " ") + toUtf8(p.name);
}

// A hidden property read with id 3 gives "[id(0x00000003), propget, hidden]"; a method adds no
// word for its kind.
std::string attributes(const MemberInfo& m) {
  std::string text = "id(" + hexId(m.dispid) + ")";
  switch (m.access) {
    case Access::PropertyGet: text += ", propget"; break;
    case Access::PropertyLet: text += ", propput"; break;
    case Access::PropertySetRef: text += ", propputref"; break;
    case Access::Method: break;
  }
  if (m.flags & Hidden) text += ", hidden";
  if (m.flags & NonBrowsable) text += ", nonbrowsable";
  return "[" + text + "]";
}

// A dual interface's entry: every accessor returns HRESULT; a get's or a
// method's result is the last, retval parameter, a let's or set's value the
// last [in] one.
std::string dualEntry(const MemberInfo& m) {
  std::vector<std::string> params;
  for (const auto& p : m.params) params.push_back(param(p));
  const std::string type = typeName(m.type, m.enumeration);
  // The value goes after the declared parameters, matching the order in which a Member's invoke
  // takes its arguments. A Void method gets no extra parameter.
  if (m.access == Access::PropertyLet || m.access == Access::PropertySetRef)
    params.push_back("[in] " + type + " rhs");
  else if (m.type != VarType::Void)
    params.push_back("[out, retval] " + type + "* result");
  return attributes(m) + " HRESULT " + toUtf8(m.name) + "(" + joined(params) + ");";
}

std::string eventEntry(const MemberInfo& m) {
  std::vector<std::string> params;
  for (const auto& p : m.params) params.push_back(param(p));
  return attributes(m) + " void " + toUtf8(m.name) + "(" + joined(params) + ");";
}

// Dual adds two words, so Dual | HiddenInterface | NonExtensible reads "hidden, dual,
// nonextensible, oleautomation". DispatchOnly has no word here.
std::string interfaceFlags(unsigned flags) {
  std::vector<std::string> words;
  if (flags & HiddenInterface) words.push_back("hidden");
  if (flags & Dual) words.push_back("dual");
  if (flags & NonExtensible) words.push_back("nonextensible");
  if (flags & Dual) words.push_back("oleautomation");
  return joined(words);
}

void writeInterface(std::string& out, const InterfaceInfo& i) {
  out += "    [\n      uuid(" + bare(i.iid) + "),\n      " + interfaceFlags(i.flags) + "\n    ]\n";
  if (i.flags & DispatchOnly) {
    out += "    dispinterface " + toUtf8(i.name) + " {\n        properties:\n        methods:\n";
    for (const auto& m : i.members) out += "            " + eventEntry(m) + "\n";
  } else {
    out += "    interface " + toUtf8(i.name) + " : IDispatch {\n";
    for (const auto& m : i.members) out += "        " + dualEntry(m) + "\n";
  }
  out += "    };\n\n";
}

}  // namespace

std::string interfaceDefinitionText(const TypeLibraryInfo& library) {
  std::string out = "[\n  uuid(" + bare(LibraryId) + "),\n  version(" + std::to_string(LibraryMajorVersion) + "." +
                    std::to_string(LibraryMinorVersion) + "),\n  lcid(" + std::to_string(LibraryLocale) +
                    "),\n  helpstring(\"" + toUtf8(LibraryHelpString) + "\")\n]\nlibrary " + toUtf8(LibraryName) +
                    "\n{\n    importlib(\"stdole2.tlb\");\n\n";
  // Enumerations go first because member signatures further down name them.
  for (const EnumInfo* e : library.enumerations) {
    out += "    typedef [uuid(" + bare(e->guid) + ")]\n    enum {\n";
    for (std::size_t i = 0; i < e->values.size(); ++i)
      out += "        " + toUtf8(e->values[i].first) + " = " + std::to_string(e->values[i].second) +
             (i + 1 < e->values.size() ? ",\n" : "\n");
    out += "    } " + toUtf8(e->name) + ";\n\n";
  }
  for (const auto& c : library.classes) {
    writeInterface(out, c.defaultInterface);
    writeInterface(out, c.eventInterface);
  }
  // A second pass over the classes, so that every interface stands in the text before any coclass
  // names one.
  for (const auto& c : library.classes) {
    // identity must point to a live ClassInfo; the entry only borrows it.
    const ClassInfo& id = *c.identity;
    out += "    [\n      uuid(" + bare(id.clsid) + "),\n      version(" + std::to_string(id.majorVersion) + "." +
           std::to_string(id.minorVersion) + ")" + (id.control ? ",\n      control" : "") + "\n    ]\n";
    out += "    coclass " + toUtf8(id.name) + " {\n        [default] interface " + toUtf8(c.defaultInterface.name) +
           ";\n        [default, source] dispinterface " + toUtf8(c.eventInterface.name) + ";\n    };\n\n";
  }
  out += "};\n";
  return out;
}

}  // namespace korvel::library
