// The SQLite recordset: a forward cursor over one prepared statement, never a
// copy of the result. Fields read the current row's columns when asked.
//
// The cursor keeps two positions: the record it stands on (what the caller
// sees) and the row the statement has stepped to. MoveLast has the database
// count the result, or counts by stepping to the end where it cannot; the
// last row is stepped to only if one of its fields is read. A load that moves
// last to count and then first to copy thus steps through the result once.
// Counting reads no values: a value that fails to compute fails when its
// record is read.
// MoveFirst runs the query again, so changes another connection made in
// between show from then on.
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/data/field_text.h"
#include "korvel/platform/data/sql_text.h"
#include "korvel/platform/data/sqlite_connection.h"

namespace korvel {
namespace {

constexpr Long kNoRecord = -1;

[[noreturn]] void raiseNoCurrentRecord() { raise(ErrorNumber::NoCurrentRecord, "No current record."); }

class SqliteRecordset;

class SqliteField final : public Field {
 public:
  SqliteField(SqliteRecordset& recordset, int column, String name)
      : recordset_(&recordset), column_(column), name_(std::move(name)) {}

  String get_Name() const override { return name_; }
  Variant get_Value() const override;
  String text() const override;
  void readText(String& out) const override;

 private:
  SqliteRecordset* recordset_;
  int column_;
  String name_;
};

class SqliteFields final : public Fields {
 public:
  std::vector<SqliteField> fields;

  Long get_Count() const override { return Long(fields.size()); }
  Field& operator()(Long index) override {
    if (index < 0 || index >= get_Count()) raise(ErrorNumber::SubscriptOutOfRange);
    return fields[index];
  }
};

class SqliteRecordset final : public Recordset {
 public:
  SqliteRecordset(std::shared_ptr<SqliteConnection> connection, SqliteStatement statement)
      : connection_(std::move(connection)), statement_(std::move(statement)) {
    std::vector<String> names = sqliteColumnNames(statement_.get());
    fields_.fields.reserve(names.size());
    for (std::size_t column = 0; column < names.size(); ++column)
      fields_.fields.emplace_back(*this, int(column), std::move(names[column]));
    MoveToFirstRow();
  }
  SqliteRecordset(const SqliteRecordset&) = delete;
  SqliteRecordset& operator=(const SqliteRecordset&) = delete;

  bool get_EOF() const override { return position_ == kNoRecord; }
  bool get_BOF() const override { return total_ == 0; }  // the cursor never moves back, so only an empty result
  Fields& get_Fields() override { return fields_; }

  void MoveFirst() override {
    RequireRecords();
    MoveToFirstRow();
  }

  void MoveLast() override {
    RequireRecords();
    if (total_ == kNoRecord) {
      total_ = CountByQuery().value_or(kNoRecord);
      // Let go of the rows as stepping to the end would: a statement left on a row holds the read lock.
      if (total_ != kNoRecord) Rewind();
    }
    if (total_ == kNoRecord) {
      if (stepped_ != position_) StepTo(position_);
      Long last = position_;
      while (StepRow()) last = stepped_;
      total_ = last + 1;
    }
    position_ = total_ - 1;
    visited_ = total_;
  }

  void MoveNext() override {
    if (position_ == kNoRecord) raiseNoCurrentRecord();
    Long next = position_ + 1;
    if (total_ != kNoRecord && next >= total_) return MoveToEnd();
    if (stepped_ != position_) StepTo(position_);
    if (!StepRow()) {
      total_ = next;
      return MoveToEnd();
    }
    position_ = next;
    visited_ = std::max(visited_, next + 1);
  }

  Long get_AbsolutePosition() const override { return position_; }
  Long get_RecordCount() const override { return visited_; }

  // The statement standing on the current record, for a field to read.
  sqlite3_stmt* CurrentRow() {
    if (position_ == kNoRecord) raiseNoCurrentRecord();
    if (stepped_ != position_) StepTo(position_);
    return statement_.get();
  }

 private:
  void RequireRecords() const {
    if (total_ == 0) raiseNoCurrentRecord();
  }

  void MoveToFirstRow() {
    Rewind();
    total_ = kNoRecord;  // counted afresh: the query runs again
    if (StepRow()) {
      position_ = 0;
      visited_ = std::max<Long>(visited_, 1);
    } else {
      total_ = 0;
      position_ = kNoRecord;
    }
  }

  void MoveToEnd() {
    position_ = kNoRecord;
    Rewind();  // a statement left on a row would hold the database's read lock
  }

  void Rewind() {
    if (stepped_ == kNoRecord) return;
    sqlite3_reset(statement_.get());
    stepped_ = kNoRecord;
  }

  // Steps the statement onto row target, from the start if it is already past it.
  void StepTo(Long target) {
    if (stepped_ > target) Rewind();
    while (stepped_ < target) {
      if (!StepRow()) {
        // The result shrank since it was counted: another connection changed it.
        total_ = stepped_ + 1;
        MoveToEnd();
        raiseNoCurrentRecord();
      }
    }
  }

  // The database counts the result itself, reading none of its values, when
  // the query can stand inside a count; nothing when it cannot (a PRAGMA, say)
  // or the count fails, and the records are then counted by stepping.
  std::optional<Long> CountByQuery() const {
    std::string_view sql = sqlText::withoutEnd(sqlite3_sql(statement_.get()));
    // On lines of their own, so a comment at the end of the query ends with its line.
    std::string counting = "SELECT count(*) FROM (\n";
    counting += sql;
    counting += "\n)";
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection_->handle(), counting.c_str(), int(counting.size()), &prepared, nullptr) !=
        SQLITE_OK)
      return std::nullopt;
    SqliteStatement count(prepared);
    if (sqlite3_step(count.get()) != SQLITE_ROW) return std::nullopt;
    sqlite3_int64 records = sqlite3_column_int64(count.get(), 0);
    if (records < 1 || records > std::numeric_limits<Long>::max()) return std::nullopt;
    return Long(records);
  }

  // One step; false at the end of the result, where the statement is rewound.
  bool StepRow() {
    int result = sqlite3_step(statement_.get());
    if (result == SQLITE_ROW) {
      ++stepped_;
      return true;
    }
    sqlite3_reset(statement_.get());
    stepped_ = kNoRecord;
    if (result != SQLITE_DONE) {
      position_ = kNoRecord;
      connection_->raiseLastError();
    }
    return false;
  }

  std::shared_ptr<SqliteConnection> connection_;  // declared first: outlives the statement
  SqliteStatement statement_;
  SqliteFields fields_;
  Long position_ = kNoRecord;  // the current record, 0-based
  Long stepped_ = kNoRecord;   // the row the statement stands on
  Long total_ = kNoRecord;     // the record count once the end has been seen
  Long visited_ = 0;
};

Variant SqliteField::get_Value() const { return sqliteColumnValue(recordset_->CurrentRow(), column_); }

String SqliteField::text() const {
  String out;
  readText(out);
  return out;
}

void SqliteField::readText(String& out) const { readSqliteColumnText(recordset_->CurrentRow(), column_, name_, out); }

}  // namespace

RecordsetRef NewSqliteRecordset(std::shared_ptr<SqliteConnection> connection, SqliteStatement statement) {
  return std::make_shared<SqliteRecordset>(std::move(connection), std::move(statement));
}

}  // namespace korvel

namespace korvel {

std::vector<String> sqliteColumnNames(sqlite3_stmt* statement) {
  std::vector<String> names;
  int columns = sqlite3_column_count(statement);
  names.reserve(std::size_t(columns));
  for (int column = 0; column < columns; ++column) {
    // As UTF-8, so a name from the file is read as every text is.
    const char* name = sqlite3_column_name(statement, column);
    if (!name) raise(ErrorNumber::OutOfMemory);
    names.push_back(fromUtf8(name));
  }
  return names;
}

Variant sqliteColumnValue(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
      return Variant(LongLong(sqlite3_column_int64(row, column)));
    case SQLITE_FLOAT:
      return Variant(sqlite3_column_double(row, column));
    case SQLITE_TEXT: {
      String text;
      readSqliteColumnText(row, column, {}, text);
      return Variant(std::move(text));
    }
    case SQLITE_BLOB: {
      auto data = static_cast<const unsigned char*>(sqlite3_column_blob(row, column));
      return Variant(Bytes(data, data + sqlite3_column_bytes(row, column)));
    }
    default:
      return Variant(Null{});
  }
}

// Through the column's value, one call into the statement for each field: the
// connection is used from one thread only, so its values need no lock.
void readSqliteColumnText(sqlite3_stmt* row, int column, StringView fieldName, String& out) {
  sqlite3_value* value = sqlite3_column_value(row, column);
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return fieldText::ofInteger(sqlite3_value_int64(value), out);
    case SQLITE_FLOAT:
      return fieldText::ofReal(sqlite3_value_double(value), out);
    case SQLITE_TEXT: {
      auto text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      if (!text) raise(ErrorNumber::OutOfMemory);
      return fieldText::ofUtf8(std::string_view(text, std::size_t(sqlite3_value_bytes(value))), out);
    }
    case SQLITE_BLOB:
      fieldText::raiseForBinary(fieldName);
    default:
      return fieldText::ofNull(out);
  }
}

}  // namespace korvel
