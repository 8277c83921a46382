// The database layer: a DAO-shaped database and recordset, the same recordset
// bound to the hierarchical grid, and its two implementations: SQLite on a
// real file, PostgreSQL on a server.
#pragma once

#include <functional>
#include <memory>

#include "korvel/platform/base/object.h"

namespace korvel {

// One field of a recordset's records.
class Field {
 public:
  virtual ~Field() = default;
  virtual String get_Name() const = 0;  // the column's name in the query
  // The current record's value: Null, LongLong (integers), Double, String or Bytes.
  virtual Variant get_Value() const = 0;
  // The value as a cell shows it (Variant::joinText): Null gives "", a blob raises 13.
  virtual String text() const = 0;
  // The same text into out, replacing what it held: a loader reading every
  // field of every record keeps one buffer. Raises as text() does.
  virtual void readText(String& out) const { out = text(); }
};

// The fields of a recordset, by their 0-based index.
class Fields {
 public:
  virtual ~Fields() = default;
  virtual Long get_Count() const = 0;  // how many fields each record has
  // SubscriptOutOfRange (9) outside 0..get_Count()-1.
  virtual Field& operator()(Long index) = 0;
};

// A read-only snapshot cursor over a query's result.
class Recordset : public Object {
 public:
  virtual bool get_EOF() const = 0;  // no current record
  virtual bool get_BOF() const = 0;  // before the first record: only an empty result, as the cursor never moves back
  virtual class Fields& get_Fields() = 0;  // the fields of the current record
  // Stand on the first or the last record; with no records they raise 3021.
  virtual void MoveFirst() = 0;
  virtual void MoveLast() = 0;
  virtual void MoveNext() = 0;  // past the last record sets EOF; at EOF raises 3021
  // 0-based position of the current record; -1 at EOF or BOF.
  virtual Long get_AbsolutePosition() const = 0;
  virtual Long get_RecordCount() const = 0;  // records visited so far, all after MoveLast
};

using RecordsetRef = std::shared_ptr<Recordset>;  // Nothing is an empty pointer

// How a query's records are ordered by one of its fields: Generic puts the
// numbers first, by value, then the texts without case; Text compares the
// texts as they are, TextNoCase through lower().
struct FieldOrder {
  // Generic, text as it is, or text without case.
  enum class Rule { Generic, Text, TextNoCase };
  Long field = 0;             // 0-based index of the field
  Rule rule = Rule::Generic;  // how its values compare
  bool descending = false;    // largest first
};

// A query's records read by their position, a block at a time, for a grid
// that keeps only a window of them. The exact count is known at the open.
class RecordBlocks {
 public:
  virtual ~RecordBlocks() = default;
  virtual Long get_RecordCount() const = 0;  // the count made at the open
  // The fields' names; their values are those of the record a read stands on.
  virtual Fields& get_Fields() = 0;
  // Stands on records first .. first + count - 1 (0-based) in turn and calls
  // each() on every one. Reading on from where the last read ended costs no
  // search. A database error raises DatabaseError (3001) naming the records.
  virtual void read(Long first, Long count, const std::function<void()>& each) = 0;
  // The same query's records in another order; their count stays, as a sort of a copy keeps it.
  virtual std::shared_ptr<RecordBlocks> orderedBy(const FieldOrder& order) = 0;
};

using RecordBlocksRef = std::shared_ptr<RecordBlocks>;  // Nothing is an empty pointer

// One open database, SQLite or PostgreSQL.
class Database : public Object {
 public:
  // Runs the SQL text; a text the database refuses raises DatabaseError (3001)
  // with the database's own message. The recordset is on its first record.
  virtual RecordsetRef OpenRecordset(StringView sql) = 0;
  // The same query read in blocks: counted first, its records read when asked.
  // Refused as OpenRecordset refuses, and with 3001 for a query that cannot
  // stand inside another (a PRAGMA, say).
  virtual RecordBlocksRef OpenRecordBlocks(StringView sql) = 0;
  // Runs a statement that returns no records (set-up, tests, the sample data).
  virtual void Execute(StringView sql) = 0;
};

using DatabaseRef = std::shared_ptr<Database>;  // Nothing is an empty pointer

// Opens an SQLite database file. create false: the file must exist (53 when
// absent); a file that is not a database, or one locked by another connection,
// raises 3001 with SQLite's message at once.
DatabaseRef OpenSqliteDatabase(StringView path, bool create = false);

// Opens a PostgreSQL database from a libpq connection string, a URI
// ("postgresql://user@host/name") or "key=value" pairs ("host=... dbname=...").
// A server that cannot be reached, a refused password or an unknown database
// raises 3001 naming the database and libpq's reason; the server is waited
// for no longer than the string's connect_timeout, 10 seconds if it sets none.
// libpq is loaded at the first open; where it cannot be, the open raises 3001
// naming it and the dynamic loader's reason.
DatabaseRef OpenPostgresDatabase(StringView connectionString);

// Whether a host's name for a database is a PostgreSQL connection string: a
// "postgresql://" or "postgres://" URI, or a text whose first word is a libpq
// connection keyword followed by "=". Anything else names an SQLite file
// ("./host=x.db" names the file "host=x.db"). Telling the keywords loads
// libpq, so a "word=" name raises as OpenPostgresDatabase does without it.
bool IsConnectionString(StringView name);

// Opens the database a host names: a connection string on the server, any
// other name as an existing SQLite file.
DatabaseRef OpenDatabase(StringView name);

}  // namespace korvel
