// Both controls on one headless form, as a host holds them: the record grid
// on a small database, each control also reached late-bound through its
// member table, and late-bound calls on either decoded from fuzzer input.
// Files and queries a call names are kept to the process's own: a file name
// becomes a path in the scratch folder, a query one of a few on the database.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "apps/korvel/sample_database.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scratch_files.h"
#include "korvel/grid/VerazerOvoz.h"
#include "korvel/library/dispatch.h"
#include "korvel/platform/base/picture.h"
#include "korvel/platform/data/database.h"
#include "korvel/platform/headless/form.h"
#include "korvel/recordgrid/Tessel.h"
#include "testing/host_control.h"

namespace korvel::fuzz {

// Each run stays small: counts that would make a grid larger than this are
// not set (a huge count's allocation is a test of its own, under a memory limit).
inline constexpr LongLong kMostRows = 2048, kMostCols = 64, kMostCells = 4096;

inline DatabaseRef sampleDatabase() {
  static const DatabaseRef db = [] {
    const auto path = (scratch() / "sample.db").u16string();
    CreateSampleDatabase(path);
    return OpenSqliteDatabase(path);
  }();
  return db;
}

class Scene {
 public:
  Scene()
      : grid(form.add<VerazerOvoz>(VerazerOvoz::DefaultWidth, VerazerOvoz::DefaultHeight)),
        records(form.add<Tessel>(Tessel::DefaultWidth, Tessel::DefaultHeight)),
        lateGrid(std::make_shared<library::Dispatcher<VerazerOvoz>>(grid, VerazerOvozMembers())),
        lateRecords(std::make_shared<library::Dispatcher<Tessel>>(records, TesselMembers())) {
    records.put_DataName(sampleDatabase());
    objects = {Font::create(),
               std::make_shared<Picture>(2, 2),
               std::make_shared<testing::HostControl>(),
               std::make_shared<testing::HostControl>(std::set<String>{u"ZOrder"}),
               sampleDatabase(),
               sampleDatabase()->OpenRecordset(u"SELECT name, city FROM customers"),
               lateGrid,
               lateRecords};
  }

  // The invariants every step must keep, whatever it did.
  void check() const {
    checkSurface(grid.grid());
    checkSurface(records.grid());
    expect(!grid.editorOverCell() || grid.editor().get_Visible(), "the editor is over a cell yet hidden");
    expect(std::size_t(grid.embeddedCount()) == grid.embeddedControls().size(),
           "EmbeddedCount differs from the table of embedded controls");
  }

  headless::Form form;
  VerazerOvoz& grid;
  Tessel& records;
  std::shared_ptr<library::Dispatcher<VerazerOvoz>> lateGrid;
  std::shared_ptr<library::Dispatcher<Tessel>> lateRecords;
  std::vector<ObjectRef> objects;  // what object arguments are chosen from, besides Nothing

 private:
  static void checkSurface(const FlexGrid& g) {
    const Long rows = g.get_Rows(), cols = g.get_Cols();
    auto inLines = [](Long v, Long count) { return count == 0 ? v == 0 : v >= 0 && v < count; };
    expect(inLines(g.get_Row(), rows) && inLines(g.get_RowSel(), rows), "Row or RowSel outside the grid");
    expect(inLines(g.get_Col(), cols) && inLines(g.get_ColSel(), cols), "Col or ColSel outside the grid");
    expect(g.get_FixedRows() >= 0 && (g.get_FixedRows() == 0 || g.get_FixedRows() <= rows), "FixedRows past Rows");
    expect(g.get_FixedCols() >= 0 && (g.get_FixedCols() == 0 || g.get_FixedCols() <= cols), "FixedCols past Cols");
    expect(g.get_TopRow() >= g.get_FixedRows() && g.get_TopRow() <= std::max(g.get_FixedRows(), rows - 1),
           "TopRow outside the scrollable rows");
    expect(g.get_LeftCol() >= g.get_FixedCols() && g.get_LeftCol() <= std::max(g.get_FixedCols(), cols - 1),
           "LeftCol outside the scrollable columns");
  }
};

// One late-bound call on either control, decoded first and made later (a
// host's handler, or a message posted to run inside a yield).
class LateCall {
 public:
  LateCall(FuzzInput& in, const Scene& scene) : onGrid_(in.flag()), way_(Way(in.inRange(0, 4))) {
    const std::size_t entries = onGrid_ ? VerazerOvozMembers().size() : TesselMembers().size();
    entry_ = std::size_t(in.inRange(LongLong(0), LongLong(entries - 1)));
    if (way_ == Way::AnyId) {
      dispid_ = in.raw<Long>();
      access_ = library::Access(in.inRange(0, 3));
    }
    if (way_ == Way::ByName) {
      spelling_ = in.byte();
      if (in.byte() >= 240) name_ = in.text(16);
    }
    const std::size_t expected = onGrid_ ? argumentCount(VerazerOvozMembers()) : argumentCount(TesselMembers());
    const std::size_t count = in.byte() < 230 ? expected : std::size_t(in.inRange(0, 6));
    for (std::size_t i = 0; i < count; ++i) args_.push_back(anyVariant(in, scene.objects));
  }

  // Makes the call; only a korvel::Error may leave it.
  void run(Scene& scene) {
    if (onGrid_) run(scene.grid, *scene.lateGrid, VerazerOvozMembers());
    else run(scene.records, *scene.lateRecords, TesselMembers());
  }

 private:
  enum class Way { Entry, AnyId, ByName, ByNameGet, ByNamePut };

  template <class Control>
  std::size_t argumentCount(const library::MemberTable<Control>& table) const {
    const auto& m = table[entry_];
    bool takesValue = m.access == library::Access::PropertyLet || m.access == library::Access::PropertySetRef;
    std::size_t count = m.params.size() + (takesValue ? 1 : 0);
    // The Dispatcher's get and put take the value alone.
    if (way_ == Way::ByNameGet) return 0;
    if (way_ == Way::ByNamePut) return 1;
    return count;
  }

  template <class Control>
  String nameFor(const library::MemberTable<Control>& table) const {
    if (!name_.empty()) return name_;
    String name(table[entry_].name);
    // Names are found without case, so any spelling of a known one must do.
    for (std::size_t i = 0; i < name.size(); ++i)
      if ((spelling_ >> (i % 8)) & 1 && name[i] >= u'a' && name[i] <= u'z') name[i] = char16_t(name[i] - 32);
    return name;
  }

  // The entry a call lands on, found as the dispatcher finds it.
  template <class Control>
  const library::Member<Control>* target(const library::MemberTable<Control>& table, Long id,
                                         library::Access access) const {
    for (const auto& m : table)
      if (m.dispid == id && m.access == access) return &m;
    return nullptr;
  }

  bool named() const { return way_ == Way::ByName || way_ == Way::ByNameGet || way_ == Way::ByNamePut; }

  template <class Control>
  void run(Control& control, library::Dispatcher<Control>& late, const library::MemberTable<Control>& table) {
    using library::Access;
    const String name = nameFor(table);
    const library::Member<Control>* m = nullptr;
    if (!named()) {
      m = way_ == Way::AnyId ? target(table, dispid_, access_) : &table[entry_];
    } else if (auto found = std::find_if(table.begin(), table.end(),
                                         [&](const auto& e) { return library::sameName(e.name, name); });
               found != table.end()) {
      Access access = way_ == Way::ByName ? Access::Method : Access::PropertyGet;
      if (way_ == Way::ByNamePut)
        access = !args_.empty() && args_[0].isObject() && target(table, found->dispid, Access::PropertySetRef)
                     ? Access::PropertySetRef
                     : Access::PropertyLet;
      m = target(table, found->dispid, access);
    }
    if (m && !keepToScene(control, *m)) return;
    completes([&] {
      switch (way_) {
        case Way::Entry: library::invoke(control, table, m->dispid, m->access, args_); break;
        case Way::AnyId: library::invoke(control, table, dispid_, access_, args_); break;
        case Way::ByName: late.call(name, args_); break;
        case Way::ByNameGet: late.getProperty(name); break;
        case Way::ByNamePut: late.putProperty(name, args_.empty() ? Variant() : args_[0]); break;
      }
    });
  }

  // Points file names and queries at the scene's own, and leaves out counts
  // past the budget. False when the call is not to be made.
  template <class Control>
  bool keepToScene(const Control& control, const library::Member<Control>& m) {
    for (std::size_t i = 0; i < m.params.size() && i < args_.size(); ++i) {
      String text;
      if (!completes([&] { text = args_[i].toString(); })) continue;
      const std::size_t pick = std::hash<String>()(text);
      if (m.params[i].name == u"FileName") {
        const std::filesystem::path paths[] = {scratch() / "a.layout", scratch() / "b.xls", scratch() / "c.html",
                                               scratch() / "missing" / "d", scratch()};
        args_[i] = String(paths[pick % std::size(paths)].u16string());
      } else if (m.params[i].name == u"SQLCommand") {
        static const char16_t* const queries[] = {u"SELECT * FROM customers",
                                                  u"SELECT name, city FROM customers WHERE id < 4",
                                                  u"SELECT notes, balance FROM customers ORDER BY balance",
                                                  u"SELECT * FROM customers WHERE 0",
                                                  u"SELECT id FROM nowhere",
                                                  u"SELECT 1, NULL, x'00ff', 2.5"};
        args_[i] = String(queries[pick % std::size(queries)]);
      }
    }
    if (!withinRowBudget(m)) return false;
    const bool isCount = (m.name == u"Rows" || m.name == u"Cols") && m.access == library::Access::PropertyLet;
    if (!isCount || args_.empty()) return true;
    // The new count: the dispatcher's put passes its one value, a let by id its last argument.
    const Variant& value = way_ == Way::ByNamePut ? args_.front() : args_.back();
    LongLong v = 0;
    if (!completes([&] { v = value.toLong(); })) return true;
    if (m.name == u"Rows") return v <= kMostRows && v * control.get_Cols() <= kMostCells;
    return v <= kMostCols && v * control.get_Rows() <= kMostCells;
  }

  // A selection export of more rows than the budget is not made: with no
  // column in it, each row still makes a row of the page.
  template <class Control>
  bool withinRowBudget(const library::Member<Control>& m) const {
    std::optional<LongLong> first, last;
    for (std::size_t i = 0; i < m.params.size() && i < args_.size(); ++i) {
      const StringView name = m.params[i].name;
      if (name != u"StartRow" && name != u"EndRow") continue;
      LongLong v = 0;
      if (completes([&] { v = args_[i].toLong(); })) (name == u"StartRow" ? first : last) = v;
    }
    return !first || !last || *last - *first < kMostRows;
  }

  bool onGrid_;
  Way way_;
  std::size_t entry_ = 0;
  Long dispid_ = 0;
  library::Access access_ = library::Access::Method;
  std::uint8_t spelling_ = 0;
  String name_;
  std::vector<Variant> args_;
};

}  // namespace korvel::fuzz
