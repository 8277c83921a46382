/*
 * Tests late binding by walking the member tables of both controls instead of naming each member.
 * For each accessor a fresh Host creates the control and fills it with enough data for the call;
 * sample arguments are then made from the declared parameter types. The same walk covers calls by
 * id, calls by name, and refused arguments. The remaining tests check by hand what the walk cannot
 * know: exact values, by-reference results, error texts and how classes are found.
 */
#include <gtest/gtest.h>

#include <functional>

#include "korvel/grid/VerazerOvoz.h"
#include "korvel/library/late_bound.h"
#include "korvel/platform/base/font.h"
#include "korvel/platform/base/picture.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/data/database.h"
#include "korvel/platform/headless/form.h"
#include "korvel/recordgrid/Tessel.h"
#include "korvel/server/class_registry.h"
#include "testing/expect_error.h"
#include "testing/host_control.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using library::Access;
using library::Arguments;
using library::MemberInfo;
using library::VarType;
using testing::errorOf;

// One control made by the registry on a headless form, set up so that every
// member can run with the sample arguments below: rows and columns to index,
// a layout file to restore, a database to load from and combo items to pick.
// One small database for every host: the members only read it.
DatabaseRef records() {
  // Constructed before the database and therefore destroyed after it, so the directory outlasts
  // the open file.
  static const testing::TempDir dir;
  static const DatabaseRef db = [] {
    DatabaseRef made = OpenSqliteDatabase(fromPathBytes((dir / "records.db").string()), true);
    made->Execute(u"CREATE TABLE t (a, b)");
    made->Execute(u"INSERT INTO t VALUES (1, 'one')");
    return made;
  }();
  return db;
}

struct Host {
  // Members initialise in declaration order, so form and db are ready before created, which needs
  // the form. On destruction the control goes first.
  explicit Host(StringView progId) : db(records()), created(server::CreateControl(progId, form.newPlacement())) {
    library::LateBound& late = *object();
    late.put(u"Rows", {}, Long(5));
    late.put(u"Cols", {}, Long(4));
    if (progId == u"Korvel.Tessel") {
      late.put(u"DataName", {}, db);
      // method takes its arguments by reference and may write to them, hence the named variables.
      // Column 1 has to be set up here because the samples use 1 for every Long, columns included.
      Arguments combo{Long(1), Long(2)};
      late.method(u"ColType", combo);
      for (const char16_t* item : {u"a", u"b"}) {
        Arguments add{Long(1), Variant(item)};
        late.method(u"ComboBoxAddItem", add);
      }
    } else {
      Arguments file{Variant(fileName())};
      late.method(u"SaveColLayout", file);
    }
  }

  const library::LateBoundRef& object() const { return created.object; }
  String fileName() const { return fromPathBytes((dir / "layout").string()); }

  // A value of the type a member takes, one the member accepts here.
  Variant sample(VarType type, const library::EnumInfo* enumeration, StringView name) {
    // The type alone decides the sample except for strings, where a file name or an SQL command
    // must be usable. An Enum needs its enumeration, whose last value is taken; Void yields an
    // Empty variant.
    switch (type) {
      case VarType::Boolean: return True;
      case VarType::Integer: return Integer(1);
      case VarType::Long: return Long(1);
      case VarType::Single: return Single(1);
      case VarType::Double: return Double(1);
      case VarType::String:
        if (name == u"FileName") return fileName();
        if (name == u"SQLCommand") return u"SELECT a, b FROM t";
        return u"Zoë";
      case VarType::Color: return Long(0x00FF00);
      case VarType::Object: return std::make_shared<testing::HostControl>();
      case VarType::Font: return Font::create();
      case VarType::Picture: return std::make_shared<Picture>(2, 2);
      case VarType::Recordset: return db->OpenRecordset(u"SELECT a, b FROM t");
      case VarType::Database: return db;
      case VarType::Enum: return enumeration->values.back().second;
      case VarType::Void: break;
    }
    return Variant();
  }
  // The member's own arguments, then a let's or set's value.
  Arguments arguments(const MemberInfo& m) {
    Arguments args;
    for (const auto& p : m.params) args.push_back(sample(p.type, p.enumeration, p.name));
    // The new value goes last, after any indexes, which is the order Invoke expects and which the
    // tests below undo by dropping the last element.
    if (takesValue(m)) args.push_back(sample(m.type, m.enumeration, m.name));
    return args;
  }
  static bool takesValue(const MemberInfo& m) {
    return m.access == Access::PropertyLet || m.access == Access::PropertySetRef;
  }

  headless::Form form;
  testing::TempDir dir;
  DatabaseRef db;
  server::CreatedControl created;
};

String upper(StringView name) {
  String text(name);
  // Changes only ASCII letters, leaving other characters as they are.
  for (auto& c : text)
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
  return text;
}

const char16_t* const kProgIds[] = {u"Korvel.VerazerOvoz", u"Korvel.Tessel"};

// Runs check on each accessor of both classes, each on a control of its own.
void forEveryMember(const std::function<void(Host&, const MemberInfo&)>& check) {
  for (const char16_t* progId : kProgIds) {
    // This Host lives only for the one statement, so the list is copied out of it before the loop
    // starts.
    const std::vector<MemberInfo> members = Host(progId).object()->Members();
    for (const MemberInfo& m : members) {
      SCOPED_TRACE(toUtf8(progId) + " " + toUtf8(m.name) + " accessor " + std::to_string(int(m.access)));
      // A new control for each accessor, so what one call changes or removes cannot affect the
      // next.
      Host host(progId);
      check(host, m);
    }
  }
}

TEST(LateBinding, EveryMemberRunsByIdWithItsArgumentsAndReadsBackWhatItWasGiven) {
  forEveryMember([](Host& host, const MemberInfo& m) {
    library::LateBound& late = *host.object();
    Arguments args = host.arguments(m);
    Long raised = errorOf([&] { late.Invoke(m.dispid, m.access, args); });
    EXPECT_EQ(raised, 0);
    // After a failed call, or for a method or get, there is nothing to read back.
    if (raised || !Host::takesValue(m)) return;
    // A property given a value reads it back through its get, indexes and all.
    bool readable = false;
    // Get and let of one property share a dispatch id and differ in access, so a let-only property
    // is found by the lack of a get with its id.
    for (const auto& other : late.Members()) readable |= other.dispid == m.dispid && other.access == Access::PropertyGet;
    if (!readable) return;
    // Drops the value and keeps the indexes: for a property with two Long indexes, 1, 1, value
    // becomes 1, 1.
    Arguments index(args.begin(), args.end() - 1);
    const Variant got = late.Invoke(m.dispid, Access::PropertyGet, index);
    // Objects are compared as variants, other values by their text, so a get may return another
    // numeric type as long as the value reads the same.
    if (args.back().isObject()) EXPECT_EQ(got, args.back());
    else EXPECT_EQ(toUtf8(got.toString()), toUtf8(args.back().toString()));
  });
}

TEST(LateBinding, EveryMemberRunsByNameInAnyCase) {
  forEveryMember([](Host& host, const MemberInfo& m) {
    library::LateBound& late = *host.object();
    EXPECT_EQ(late.GetIdOfName(upper(m.name)), m.dispid);
    Arguments args = host.arguments(m);
    const String name = upper(m.name);
    Long raised = errorOf([&] {
      switch (m.access) {
        case Access::Method: late.method(name, args); break;
        case Access::PropertyGet: late.get(name, args); break;
        case Access::PropertyLet:
        case Access::PropertySetRef: {
          // put takes the value apart from the indexes, so it is copied out before pop_back
          // removes it.
          Variant value = args.back();
          args.pop_back();
          late.put(name, args, value);
          break;
        }
      }
    });
    EXPECT_EQ(raised, 0);
  });
}

TEST(LateBinding, AMissingOrAnExtraArgumentIs450AndAValueOfTheWrongTypeIs13) {
  forEveryMember([](Host& host, const MemberInfo& m) {
    library::LateBound& late = *host.object();
    Arguments more = host.arguments(m);
    more.push_back(Long(1));
    EXPECT_KORVEL_ERROR(late.Invoke(m.dispid, m.access, more), library::WrongArgumentCount);
    Arguments args = host.arguments(m);
    // A member without arguments has none to leave out or to mistype.
    if (args.empty()) return;
    Arguments fewer(args.begin(), args.end() - 1);
    EXPECT_KORVEL_ERROR(late.Invoke(m.dispid, m.access, fewer), library::WrongArgumentCount);
    // Bytes convert to no argument type, object or not.
    args.front() = Bytes{1, 2};
    // The count is right here, so the call passes that check and fails on the first argument's
    // type.
    EXPECT_KORVEL_ERROR(late.Invoke(m.dispid, m.access, args), ErrorNumber::TypeMismatch);
  });
}

TEST(LateBinding, IndexedPropertiesByName) {
  Host grid(u"Korvel.VerazerOvoz");
  library::LateBound& g = *grid.object();
  g.put(u"TextMatrix", {Long(1), Long(2)}, u"Zoë");
  // Written and read under different spellings of the name, which must reach the same property.
  EXPECT_EQ(g.get(u"textmatrix", {Long(1), Long(2)}), Variant(u"Zoë"));
  g.put(u"RowHeight", {Long(2)}, Long(600));
  EXPECT_EQ(g.get(u"RowHeight", {Long(2)}), Variant(Long(600)));
  EXPECT_KORVEL_ERROR(g.get(u"TextMatrix", {Long(1)}), library::WrongArgumentCount);
  // Row 9 lies outside the five rows Host sets; the number of indexes is right, so the error is
  // the grid's and not 450.
  EXPECT_KORVEL_ERROR(g.get(u"TextMatrix", {Long(9), Long(1)}), ErrorNumber::InvalidPropertyArrayIndex);

  Host records(u"Korvel.Tessel");
  library::LateBound& r = *records.object();
  r.put(u"HideCol", {Long(2)}, True);
  r.put(u"HideRow", {Long(3)}, True);
  EXPECT_EQ(r.get(u"HideCol", {Long(2)}), Variant(True));
  EXPECT_EQ(r.get(u"HideRow", {Long(3)}), Variant(True));
  // The row next to the hidden one stays visible, so the index was really used.
  EXPECT_EQ(r.get(u"HideRow", {Long(2)}), Variant(False));
  r.put(u"COLWIDTH", {Long(1)}, Long(900));
  // Read through the typed grid, which shows that the late-bound put reached the control itself.
  EXPECT_EQ(records.created.grid.get_ColWidth(1), 900);
  // The two items are those Host added to column 1.
  EXPECT_EQ(r.get(u"ComboBoxListCount", {Long(1)}), Variant(Long(2)));
  r.put(u"ComboBoxListIndex", {Long(1)}, Long(1));
  EXPECT_EQ(r.get(u"ComboBoxListIndex", {Long(1)}), Variant(Long(1)));
  r.put(u"ComboBoxItemData", {Long(1), Integer(0)}, Long(42));
  EXPECT_EQ(r.get(u"ComboBoxItemData", {Long(1), Integer(0)}), Variant(Long(42)));
}

TEST(LateBinding, ByReferenceArgumentsComeBackAsTheirTypeAndByValueOnesStay) {
  Host grid(u"Korvel.VerazerOvoz");
  Arguments renumber{Variant(u"1")};
  grid.object()->method(u"RenumberGrid", renumber);
  // The text went in as "1" and comes back as the Long 1, since a by-reference argument returns in
  // its declared type.
  EXPECT_EQ(renumber[0], Variant(Long(1)));
  Arguments selection{Variant(grid.fileName()), Variant(u"1"), Variant(u"1"), Long(2), Double(2)};
  grid.object()->method(u"SaveSelectionToHtml", selection);
  // The texts "1" and the Double 2 all return as Long, while the file name stays text.
  EXPECT_EQ(selection, (Arguments{Variant(grid.fileName()), Long(1), Long(1), Long(2), Long(2)}));

  Host records(u"Korvel.Tessel");
  Arguments remove{Variant(u"1")};
  records.object()->method(u"RemoveItem", remove);
  // RemoveItem takes its argument by value: the text is accepted as a number, but the caller's
  // variant keeps it as text.
  EXPECT_EQ(remove[0], Variant(u"1"));
}

TEST(LateBinding, ErrorsCarryTheirNumberAndDescription) {
  Host grid(u"Korvel.VerazerOvoz");
  library::LateBound& g = *grid.object();
  try {
    g.GetIdOfName(u"NoSuchMember");
    // Reached only if the lookup did not throw.
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), ErrorNumber::MemberNotFound);
    EXPECT_EQ(e.description(), "Object doesn't support this property or method");
  }
  // The name exists but has no get, which gives the same error number as an unknown name.
  EXPECT_KORVEL_ERROR(g.get(u"PositionLeft"), ErrorNumber::MemberNotFound);  // let only
  EXPECT_KORVEL_ERROR(g.put(u"Rows", {}, u"many"), ErrorNumber::TypeMismatch);
  EXPECT_KORVEL_ERROR(g.put(u"RowHeightMin", {}, Double(1e10)), ErrorNumber::Overflow);  // the control's own
  EXPECT_KORVEL_ERROR(g.put(u"Rows", {}, Long(-1)), ErrorNumber::InvalidPropertyValue);   // the grid's own
}

TEST(ClassRegistry, CreatesByClassIdOrProgrammaticIdentifierInAnyCase) {
  headless::Form form;
  auto byId = server::CreateControl(u"{22e32b76-7849-44fe-b1c8-f06f3a762bbb}", form.newPlacement());
  // The id is given in lower case, and the cast confirms which class it led to.
  EXPECT_NE(dynamic_cast<Tessel*>(&byId.control), nullptr);
  auto byName = server::CreateControl(u"korvel.verazerovoz", form.newPlacement());
  EXPECT_EQ(byName.control.site().get_Width(), VerazerOvoz::DefaultWidth);
  // Compares addresses: the grid handed out must be the control's own, not a second one.
  EXPECT_EQ(&byName.grid, &dynamic_cast<VerazerOvoz&>(byName.control).grid());
  // An unknown name and an id that no class has are refused with the same error.
  EXPECT_KORVEL_ERROR(server::FindClass(u"Korvel.Nothing"), server::CannotCreateObject);
  EXPECT_KORVEL_ERROR(server::FindClass(u"{00000000-0000-0000-0000-000000000000}"), server::CannotCreateObject);
}

}  // namespace
}  // namespace korvel
