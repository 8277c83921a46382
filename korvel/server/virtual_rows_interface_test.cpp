// The virtual rows interface beside each control's own: reached from the
// control's late-bound object, calling the control's member; the control's
// interface knows nothing of it.
#include "korvel/server/virtual_rows_interface.h"

#include <gtest/gtest.h>

#include "korvel/platform/base/text.h"
#include "korvel/platform/data/database.h"
#include "korvel/platform/headless/form.h"
#include "korvel/server/class_registry.h"
#include "testing/expect_error.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using library::Arguments;

struct VirtualRowsCase {
  const char16_t* progId;
  // Chooses how the database reaches the control: true passes it as ShowVirtual's first argument,
  // false sets it as DataName beforehand. It also picks the test's name suffix.
  bool takesDatabase;
};

class VirtualRowsInterface : public ::testing::TestWithParam<VirtualRowsCase> {};

TEST_P(VirtualRowsInterface, ShowsAQueryInVirtualModeBesideTheControlsOwnInterface) {
  testing::TempDir dir;
  DatabaseRef db = OpenSqliteDatabase(fromPathBytes((dir / "v.db").string()), true);
  db->Execute(u"CREATE TABLE t (a)");
  // The recursion starts at 1 and stops once i reaches 10000, so t holds 1 to 10000, each value
  // once.
  db->Execute(u"WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 10000) "
              u"INSERT INTO t SELECT i FROM s");
  headless::Form form;
  server::CreatedControl made = server::CreateControl(GetParam().progId, form.newPlacement());
  // The control's own table must not gain the name, or its interface would have changed.
  EXPECT_KORVEL_ERROR(made.object->GetIdOfName(u"ShowVirtual"), ErrorNumber::MemberNotFound);

  library::LateBoundRef rows = server::VirtualRowsOf(made.object);
  // The lower-case name also checks that lookup ignores case; 1 is the dispatch id hosts may rely
  // on.
  EXPECT_EQ(rows->GetIdOfName(u"showvirtual"), 1);
  Arguments args;
  // Arguments go in declaration order, so the database has to be pushed before the SQL text.
  if (GetParam().takesDatabase)
    args.push_back(Variant(ObjectRef(db)));
  else
    made.object->put(u"DataName", {}, Variant(ObjectRef(db)));
  args.push_back(Variant(String(u"SELECT a FROM t ORDER BY a")));
  rows->method(u"ShowVirtual", args);
  EXPECT_TRUE(made.grid.isVirtual());
  // 10000 records and one row above them make 10001, so with the query sorted by a, the record
  // holding 9999 is at row 9999.
  EXPECT_EQ(made.object->get(u"Rows").toLong(), 10001);
  EXPECT_EQ(made.object->get(u"TextMatrix", {Variant(Long(9999)), Variant(Long(1))}).toString(), u"9999");
  // The interface object is not a control's, so asking it for virtual rows in turn is refused.
  EXPECT_KORVEL_ERROR(server::VirtualRowsOf(rows), ErrorNumber::MemberNotFound);
}

INSTANTIATE_TEST_SUITE_P(Controls, VirtualRowsInterface,
                         ::testing::Values(VirtualRowsCase{u"Korvel.VerazerOvoz", true},
                                           VirtualRowsCase{u"Korvel.Tessel", false}),
                         [](const auto& info) { return info.param.takesDatabase ? "VerazerOvoz" : "Tessel"; });

}  // namespace
}  // namespace korvel
