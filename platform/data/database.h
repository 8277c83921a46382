// The database layer: a DAO-shaped database and recordset, the same recordset
// bound to the hierarchical grid, and its SQLite implementation on a real file.
#pragma once

#include <memory>

#include "korvel/platform/base/object.h"

namespace korvel {

class Field {
 public:
  virtual ~Field() = default;
  virtual String get_Name() const = 0;
  // The current record's value: Null, LongLong (integers), Double, String or Bytes.
  virtual Variant get_Value() const = 0;
  // The value as a cell shows it (Variant::joinText): Null gives "", a blob raises 13.
  virtual String text() const = 0;
};

class Fields {
 public:
  virtual ~Fields() = default;
  virtual Long get_Count() const = 0;
  // SubscriptOutOfRange (9) outside 0..get_Count()-1.
  virtual Field& operator()(Long index) = 0;
};

// A read-only snapshot cursor over a query's result.
class Recordset : public Object {
 public:
  virtual bool get_EOF() const = 0;  // no current record
  virtual bool get_BOF() const = 0;
  virtual class Fields& get_Fields() = 0;
  virtual void MoveFirst() = 0;
  virtual void MoveLast() = 0;
  virtual void MoveNext() = 0;  // past the last record sets EOF; at EOF raises 3021
  // 0-based position of the current record; -1 at EOF or BOF.
  virtual Long get_AbsolutePosition() const = 0;
  virtual Long get_RecordCount() const = 0;  // records visited so far, all after MoveLast
};

using RecordsetRef = std::shared_ptr<Recordset>;

class Database : public Object {
 public:
  // Runs the SQL text; a text the database refuses raises DatabaseError (3001)
  // with the database's own message. The recordset is on its first record.
  virtual RecordsetRef OpenRecordset(StringView sql) = 0;
  // Runs a statement that returns no records (set-up, tests, the sample data).
  virtual void Execute(StringView sql) = 0;
};

using DatabaseRef = std::shared_ptr<Database>;

// Opens an SQLite database file. create false: the file must exist (53 when
// absent); a file that is not a database, or one locked by another connection,
// raises 3001 with SQLite's message at once.
DatabaseRef OpenSqliteDatabase(StringView path, bool create = false);

}  // namespace korvel
