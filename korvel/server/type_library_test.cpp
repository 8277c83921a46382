/*
 * Checks the interface definition text generated for the component's type library against the
 * tables it comes from. The text is generated once and shared; block cuts one interface out of it,
 * and entriesOf parses that piece back into entries that can be compared with the member tables.
 * Other tests look for literal lines, which pin down spelling and spacing that the parser passes
 * over. The last test leaves the text aside and checks the enumeration links in the tables
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "korvel/grid/verazer_ovoz_identity.h"
#include "korvel/platform/base/text.h"
#include "korvel/recordgrid/tessel_identity.h"
#include "korvel/server/component_type_library.h"

namespace korvel {
namespace {

using library::Access;

const library::TypeLibraryInfo& typeLibrary() { return server::KorvelTypeLibrary(); }
const std::string& text() {
  // Built on the first call and kept, so the references handed out stay valid from test to test.
  static const std::string definition = library::interfaceDefinitionText(typeLibrary());
  return definition;
}

// The block of the text that opens with the line holding head, to its "};".
std::string block(const std::string& head) {
  // Callers end head with a space, so the coclass line "interface _Tessel;" does not match. From
  // the match the search goes back to the nearest "[" line, which brings the attributes such as
  // uuid into the block. An unknown head gives an empty string, and the callers' checks then fail.
  const std::size_t at = text().find(head);
  if (at == std::string::npos) return "";
  const std::size_t start = text().rfind("    [\n", at);
  return text().substr(start, text().find("\n    };", at) - start);
}

struct Entry {
  Long dispid;
  std::string name;
  Access access;
  std::string params;
};

// The entries of an interface block as the text gives them.
std::vector<Entry> entriesOf(const std::string& block) {
  // Group 1 is the id, 3 the accessor, 5 the name and 6 the arguments. putref has to stand before
  // put: otherwise put would match first, the attribute part after it would swallow "ref", and the
  // entry would pass for a plain propput. That same part takes in further attributes such as
  // nonbrowsable.
  static const std::regex line(R"(\[id\(0x([0-9a-f]{8})\)(, prop(get|putref|put))?[^\]]*\] (HRESULT|void) (\w+)\((.*)\);)");
  std::vector<Entry> entries;
  for (std::sregex_iterator m(block.begin(), block.end(), line), end; m != end; ++m) {
    // An entry without an accessor leaves this group unmatched, which reads as an empty string and
    // falls through to Method.
    const std::string kind = (*m)[3];
    const Access access = kind == "get"      ? Access::PropertyGet
                          : kind == "put"    ? Access::PropertyLet
                          : kind == "putref" ? Access::PropertySetRef
                                             : Access::Method;
    // The id is parsed as unsigned because some have the top bit set: fffffdd8 is 4294966744,
    // which as a signed 32-bit number is -552.
    entries.push_back({Long(std::stoul((*m)[1], nullptr, 16)), (*m)[5], access, (*m)[6]});
  }
  return entries;
}

TEST(TypeLibraryText, TheLibrarysOwnAttributes) {
  // The match is anchored at position 0, so nothing may come before the library's attributes.
  EXPECT_EQ(text().rfind("[\n  uuid(8B1015B8-A5EA-4CCB-A06C-A60D02DC7CCA),\n  version(1.0),\n  lcid(1033),\n  helpstring(\"",
                         0),
            0u);
  EXPECT_NE(text().find("]\nlibrary Korvel\n{"), std::string::npos);
}

TEST(TypeLibraryText, EachInterfaceListsItsTablesEntriesInOrderWithTheirIdsAndAccessors) {
  for (const auto& c : typeLibrary().classes) {
    for (const library::InterfaceInfo* i : {&c.defaultInterface, &c.eventInterface}) {
      SCOPED_TRACE(toUtf8(i->name));
      // The addresses are compared, which tells the two interfaces of a class apart without
      // looking at their contents.
      const bool events = i == &c.eventInterface;
      const std::string b = block((events ? "dispinterface " : "interface ") + toUtf8(i->name) + " ");
      ASSERT_FALSE(b.empty());
      // The stored id has braces around its 36 characters; substr(1, 36) takes them off, as the
      // text writes ids bare.
      EXPECT_NE(b.find("uuid(" + toUtf8(i->iid).substr(1, 36) + ")"), std::string::npos);
      EXPECT_NE(b.find(events ? "      hidden, nonextensible\n" : "      hidden, dual, nonextensible, oleautomation\n"),
                std::string::npos);
      std::vector<Entry> got = entriesOf(b);
      // This must stop the test on a mismatch, since the loop below uses one index for both lists.
      // A line the pattern fails to recognise also shows up here, as a missing entry.
      ASSERT_EQ(got.size(), i->members.size());
      for (std::size_t k = 0; k < got.size(); ++k) {
        const library::MemberInfo& m = i->members[k];
        EXPECT_EQ(got[k].dispid, m.dispid) << k;
        EXPECT_EQ(got[k].name, toUtf8(m.name)) << k;
        EXPECT_EQ(got[k].access, m.access) << k;
        // Each argument with its passing and its name, in order.
        std::size_t from = 0;
        // The arguments are searched for rather than compared as a whole, because a property's
        // text also carries its value or result, which is not among the params.
        for (const auto& p : m.params) {
          const std::string passing = p.byRef ? "[in, out] " : "[in] ";
          const std::string type = library::typeName(p.type, p.enumeration) + (p.byRef ? "* " : " ");
          const std::size_t at = got[k].params.find(passing + type + toUtf8(p.name), from);
          EXPECT_NE(at, std::string::npos) << got[k].name << ": " << got[k].params;
          // Each search starts past the previous match, so arguments in the wrong order are
          // reported. After a miss the position stays put, and the remaining arguments are still
          // checked.
          from = at == std::string::npos ? from : at + 1;
        }
      }
    }
  }
}

TEST(TypeLibraryText, ValuesAndResultsOfDualEntries) {
  const std::string b = block("interface _VerazerOvoz ");
  // The two TextMatrix lines share one id and differ in accessor: the put form takes its value
  // last as rhs, the get form returns it through a retval pointer. The row line shows a plain
  // property whose value goes in directly.
  for (const char* line : {
           "[id(0x68030005), propput, nonbrowsable] HRESULT TextMatrix([in, out] long* row, [in, out] long* col, [in] "
           "BSTR rhs);",
           "[id(0x68030005), propget, nonbrowsable] HRESULT TextMatrix([in, out] long* row, [in, out] long* col, "
           "[out, retval] BSTR* result);",
           "[id(0x68030003), propput, hidden] HRESULT row([in] long rhs);",
           "[id(0x68030014), propputref] HRESULT Font([in] IFontDisp* rhs);",
           "[id(0x60030034)] HRESULT AutoFit([in] AutoFit TypeOfFit);",
           "[id(0x6003003d)] HRESULT LayoutChanged([in, out] BSTR* FileName, [out, retval] VARIANT_BOOL* result);",
       })
    EXPECT_NE(b.find(line), std::string::npos) << line;
  const std::string t = block("interface _Tessel ");
  // These cover a method without arguments, whose brackets stay empty, and enumeration types
  // written by name both as a value going in and as a result.
  for (const char* line : {
           "[id(0xfffffdd8)] HRESULT AboutBox();",
           "[id(0x60030034)] HRESULT ColType([in] long ColNumber, [in] TesselColType eType);",
           "[id(0x6803000c), propget] HRESULT GridLines([out, retval] TesselGridLines* result);",
           "[id(0x68030009), propput] HRESULT ScrollBars([in] TesselScrollBar rhs);",
           "[id(0x68030008), propput] HRESULT Sort([in] TesselSort rhs);",
           "[id(0x68030014), propput] HRESULT DataName([in] Database* rhs);",
       })
    EXPECT_NE(t.find(line), std::string::npos) << line;
}

TEST(TypeLibraryText, EnumerationsAndClasses) {
  for (const library::EnumInfo* e : typeLibrary().enumerations) {
    std::string expected = "    typedef [uuid(" + toUtf8(e->guid).substr(1, 36) + ")]\n    enum {\n";
    // Every value but the last is followed by a comma, so the expected text also fixes the order
    // and the end of the list.
    for (std::size_t i = 0; i < e->values.size(); ++i)
      expected += "        " + toUtf8(e->values[i].first) + " = " + std::to_string(e->values[i].second) +
                  (i + 1 < e->values.size() ? ",\n" : "\n");
    expected += "    } " + toUtf8(e->name) + ";\n";
    EXPECT_NE(text().find(expected), std::string::npos) << expected;
  }
  // Here the whole block is matched, attributes included; for VerazerOvoz below the match begins
  // at the coclass line.
  EXPECT_NE(text().find("    [\n      uuid(22E32B76-7849-44FE-B1C8-F06F3A762BBB),\n      version(1.0),\n      "
                        "control\n    ]\n    coclass Tessel {\n        [default] interface _Tessel;\n        "
                        "[default, source] dispinterface __Tessel;\n    };\n"),
            std::string::npos);
  EXPECT_NE(text().find("coclass VerazerOvoz {\n        [default] interface _VerazerOvoz;\n        [default, source] "
                        "dispinterface __VerazerOvoz;"),
            std::string::npos);
}

// Every enumeration-typed value and argument names one of the library's
// five enumerations, and each of them is used.
TEST(TypeLibrary, EveryEnumerationTypeIsLinkedToTheLibrarysEnumeration) {
  const auto& enums = typeLibrary().enumerations;
  // The pointers are compared, so the library must list these very objects in this order; equal
  // copies would not do.
  EXPECT_EQ(enums, (std::vector<const library::EnumInfo*>{&AutoFitEnum, &TesselGridLinesEnum, &TesselScrollBarEnum,
                                                          &TesselSortEnum, &TesselColTypeEnum}));
  std::vector<const library::EnumInfo*> used;
  auto check = [&](library::VarType type, const library::EnumInfo* e, StringView where) {
    // This works in both directions: an Enum type needs a linked enumeration, and another type
    // must not have one. The return below then leaves out values that have none.
    EXPECT_EQ(type == library::VarType::Enum, e != nullptr) << toUtf8(where);
    if (!e) return;
    EXPECT_NE(std::find(enums.begin(), enums.end(), e), enums.end()) << toUtf8(where);
    used.push_back(e);
  };
  // Only the default interfaces are walked, so an enumeration used solely by an event would not
  // count as used.
  for (const auto& c : typeLibrary().classes)
    for (const auto& m : c.defaultInterface.members) {
      check(m.type, m.enumeration, m.name);
      for (const auto& p : m.params) check(p.type, p.enumeration, m.name);
    }
  // used may hold an enumeration many times over, which does not matter because it is only
  // searched.
  for (const library::EnumInfo* e : enums) EXPECT_NE(std::find(used.begin(), used.end(), e), used.end());
}

}  // namespace
}  // namespace korvel
