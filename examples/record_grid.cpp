// The record grid filled from a query, with a combo-box column. Run it where
// customers.db lies (korvel sample --db customers.db writes one), or name
// another database: an SQLite file or a PostgreSQL connection string.
#include <cstdio>

#include <korvel/platform/base/text.h>
#include <korvel/platform/data/database.h>
#include <korvel/platform/headless/form.h>
#include <korvel/recordgrid/Tessel.h>

using namespace korvel;

int main(int argc, char** argv) {
  headless::Form form;
  auto& records = form.add<Tessel>(Tessel::DefaultWidth, Tessel::DefaultHeight);
  // "customers.db", "postgresql://reports@db.example.com/accounts" or "host=... dbname=...".
  String name = argc > 1 ? fromUtf8(argv[1]) : String(u"customers.db");
  records.put_DataName(OpenDatabase(name));
  records.put_Cols(4);                          // column types and combo editors for 3 fields
  records.ColType(2, TesselColType::eCombobox);  // the city column edits through a list
  records.ComboBoxAddItem(2, u"Oslo");
  records.put_EditEnable(True);
  records.put_ViewProgress(True);
  records.Show_Record(u"SELECT name, city, notes FROM customers");
  records.put_ViewProgress(False);
  Long count = records.get_TotalRecord();

  std::printf("%d records, the first %s of %s\n", int(count), toUtf8(records.get_TextMatrix(1, 1)).c_str(),
              toUtf8(records.get_TextMatrix(1, 2)).c_str());
}
