// A query on SQLite read in blocks: the query stands inside a count, run once
// at the open, and inside a LIMIT/OFFSET query that is run again for a block
// away from where the last read ended. A read that goes on from there steps
// the open statement on, so a pass over the whole result (an export) reads
// each record once. A statement SQLite takes only on its own (PRAGMA,
// EXPLAIN), and which is read-only as every query here, is counted by
// stepping through it and run again and stepped past the records before a
// block away from the last read.
#include <sqlite3.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/data/sql_text.h"
#include "korvel/platform/data/sqlite_connection.h"

namespace korvel {
namespace {

constexpr Long kNotOpen = -1;

Long recordCountOf(sqlite3_int64 records) {
  if (records > std::numeric_limits<Long>::max() - 1)
    raise(ErrorNumber::Overflow, "The query returns more records than a grid can number");
  return Long(records);
}

std::string orderClause(const FieldOrder& order) {
  std::string field = "korvel_ordered." + sqlText::placeName(order.field);
  std::string direction = order.descending ? " DESC" : " ASC";
  switch (order.rule) {
    case FieldOrder::Rule::Text:
      return "CAST(" + field + " AS TEXT)" + direction;
    case FieldOrder::Rule::TextNoCase:
      return "lower(" + field + ")" + direction;
    case FieldOrder::Rule::Generic:
    default:
      return "typeof(" + field + ") NOT IN ('integer', 'real')" + direction + ", CASE WHEN typeof(" + field +
             ") IN ('integer', 'real') THEN " + field + " END" + direction + ", lower(" + field + ")" + direction;
  }
}

class SqliteBlockFields;

class SqliteBlockField final : public Field {
 public:
  SqliteBlockField(const SqliteBlockFields& fields, int column, String name)
      : fields_(&fields), column_(column), name_(std::move(name)) {}

  String get_Name() const override { return name_; }
  Variant get_Value() const override;
  String text() const override {
    String out;
    readText(out);
    return out;
  }
  void readText(String& out) const override;

 private:
  const SqliteBlockFields* fields_;
  int column_;
  String name_;
};

class SqliteBlockFields final : public Fields {
 public:
  std::vector<SqliteBlockField> fields;
  sqlite3_stmt* row = nullptr;  // the statement standing on the record read, null outside a read

  Long get_Count() const override { return Long(fields.size()); }
  Field& operator()(Long index) override {
    if (index < 0 || index >= get_Count()) raise(ErrorNumber::SubscriptOutOfRange);
    return fields[std::size_t(index)];
  }
  sqlite3_stmt* current() const {
    if (!row) raise(ErrorNumber::NoCurrentRecord, "No current record.");
    return row;
  }
};

Variant SqliteBlockField::get_Value() const { return sqliteColumnValue(fields_->current(), column_); }
void SqliteBlockField::readText(String& out) const {
  readSqliteColumnText(fields_->current(), column_, name_, out);
}

class SqliteRecordBlocks final : public RecordBlocks {
 public:
  // Counted here unless the count is known: the same records in another order.
  // The statement itself is read when the query cannot stand in a subquery.
  SqliteRecordBlocks(std::shared_ptr<SqliteConnection> connection, std::string query, std::vector<String> names,
                     std::optional<Long> known, SqliteStatement statement = SqliteStatement())
      : connection_(std::move(connection)), query_(std::move(query)), names_(std::move(names)) {
    // On lines of their own, so a comment at the end of the query ends with its line.
    blocks_ = tryPrepare("SELECT * FROM (\n" + query_ + "\n) LIMIT -1 OFFSET ?");
    if (!blocks_ && statement) {
      blocks_ = std::move(statement);
      stepped_ = true;
    } else if (!blocks_) {
      raiseUnreadable();
    }
    count_ = known ? *known : stepped_ ? countBySteps() : countRecords();
    fields_.fields.reserve(names_.size());
    for (std::size_t i = 0; i < names_.size(); ++i) fields_.fields.emplace_back(fields_, int(i), names_[i]);
  }

  Long get_RecordCount() const override { return count_; }
  Fields& get_Fields() override { return fields_; }

  void read(Long first, Long count, const std::function<void()>& each) override {
    auto failed = [&] {
      raise(ErrorNumber::DatabaseError, "Reading records " + std::to_string(first + 1) + " to " +
                                            std::to_string(first + count) + " failed: " +
                                            sqlite3_errmsg(connection_->handle()));
    };
    if (next_ != first) {
      sqlite3_reset(blocks_.get());
      next_ = kNotOpen;
      if (!stepped_) sqlite3_bind_int64(blocks_.get(), 1, first);
      for (Long skipped = 0; stepped_ && skipped < first; ++skipped) {
        int stepped = sqlite3_step(blocks_.get());
        if (stepped == SQLITE_ROW) continue;
        sqlite3_reset(blocks_.get());
        if (stepped == SQLITE_DONE) return;  // the result shrank since it was counted
        failed();
      }
    }
    next_ = first;
    for (Long i = 0; i < count; ++i) {
      int stepped = sqlite3_step(blocks_.get());
      if (stepped != SQLITE_ROW) {
        sqlite3_reset(blocks_.get());
        next_ = kNotOpen;
        if (stepped == SQLITE_DONE) return;  // the result shrank since it was counted
        failed();
      }
      ++next_;
      fields_.row = blocks_.get();
      try {
        each();
      } catch (...) {
        fields_.row = nullptr;
        throw;
      }
      fields_.row = nullptr;
    }
  }

  std::shared_ptr<RecordBlocks> orderedBy(const FieldOrder& order) override {
    if (order.field < 0 || order.field >= Long(names_.size())) raise(ErrorNumber::SubscriptOutOfRange);
    if (stepped_)
      raise(ErrorNumber::InvalidCall,
            "Sort in virtual mode orders the query on the database, and SQLite takes this statement only on its own");
    std::string sorted = "WITH korvel_ordered(" + sqlText::placeNames(Long(names_.size())) + ") AS (\n" + query_ +
                         "\n) SELECT * FROM korvel_ordered ORDER BY " + orderClause(order);
    return std::make_shared<SqliteRecordBlocks>(connection_, std::move(sorted), names_, count_);
  }

 private:
  // A count of a sorted query would sort every record once more.
  Long countRecords() const {
    SqliteStatement count = prepare("SELECT count(*) FROM (\n" + query_ + "\n)");
    int stepped = sqlite3_step(count.get());
    if (stepped != SQLITE_ROW) connection_->raiseLastError();
    return recordCountOf(sqlite3_column_int64(count.get(), 0));
  }

  Long countBySteps() const {
    sqlite3_reset(blocks_.get());
    sqlite3_int64 records = 0;
    int stepped;
    while ((stepped = sqlite3_step(blocks_.get())) == SQLITE_ROW) ++records;
    sqlite3_reset(blocks_.get());
    if (stepped != SQLITE_DONE) connection_->raiseLastError();
    return recordCountOf(records);
  }

  SqliteStatement prepare(const std::string& sql) const {
    SqliteStatement prepared = tryPrepare(sql);
    if (!prepared) raiseUnreadable();
    return prepared;
  }
  SqliteStatement tryPrepare(const std::string& sql) const {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection_->handle(), sql.c_str(), int(sql.size()), &prepared, nullptr) != SQLITE_OK)
      return SqliteStatement();
    return SqliteStatement(prepared);
  }
  [[noreturn]] void raiseUnreadable() const {
    raise(ErrorNumber::DatabaseError,
          std::string("The query cannot be read a block at a time: ") + sqlite3_errmsg(connection_->handle()));
  }

  std::shared_ptr<SqliteConnection> connection_;  // declared first: outlives the statements
  std::string query_;
  std::vector<String> names_;
  SqliteStatement blocks_;
  SqliteBlockFields fields_;
  Long count_ = 0;
  Long next_ = kNotOpen;  // the record the open statement steps onto next
  bool stepped_ = false;  // blocks_ is the statement itself, stepped past the records before a block
};

}  // namespace

RecordBlocksRef NewSqliteRecordBlocks(std::shared_ptr<SqliteConnection> connection, SqliteStatement query) {
  std::vector<String> names = sqliteColumnNames(query.get());
  std::string sql(sqlText::withoutEnd(sqlite3_sql(query.get())));
  return std::make_shared<SqliteRecordBlocks>(std::move(connection), std::move(sql), std::move(names), std::nullopt,
                                              std::move(query));
}

}  // namespace korvel
