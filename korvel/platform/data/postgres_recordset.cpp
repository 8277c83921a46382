// The PostgreSQL recordset: a cursor the server holds, read in batches of
// kPostgresBatchRows rows. It keeps the batch holding the current record and
// the next one, asked for as soon as that one arrived, so the server sends it
// while the rows before are copied; fields read the current row's values when
// asked.
//
// Counting costs no rows: MoveLast moves the server's cursor to the end
// (MOVE ALL), whose count gives the last position, and fetches the last row
// only if one of its fields is read. MoveFirst after it finds the first batch
// still held when the load began there, so a load that counts first and then
// copies asks the server for each row once, and the count and the rows come
// from the one run of the query.
//
// The cursor is closed as soon as the last batch has arrived. A move that
// needs it again (MoveFirst after the end, or a move after the host ran a
// statement, which ends the cursor's transaction) declares it anew: the query
// runs again, so changes made in between show from then on.

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/data/field_text.h"
#include "korvel/platform/data/libpq_library.h"
#include "korvel/platform/data/postgres_connection.h"
#include "korvel/platform/data/sql_text.h"

namespace korvel {
namespace {

constexpr Long kNoRecord = -1;

// The built-in types the cell text rules tell apart, by their fixed oids.
enum TypeOid : Oid {
  kBool = 16,
  kBytea = 17,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kOid = 26,
  kFloat4 = 700,
  kFloat8 = 701,
};

enum class Kind { Integer, Real, Boolean, Binary, Text };

Kind kindOf(Oid type) {
  switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return Kind::Integer;
    case kFloat4:
    case kFloat8: return Kind::Real;
    case kBool: return Kind::Boolean;
    case kBytea: return Kind::Binary;
    default: return Kind::Text;  // numeric, dates and times, text of every kind: as the server writes them
  }
}

[[noreturn]] void raiseNoCurrentRecord() { raise(ErrorNumber::NoCurrentRecord, "No current record."); }

[[noreturn]] void raiseUnreadable(std::string_view value) {
  raise(ErrorNumber::DatabaseError, "The server sent a value that is not a number: " + std::string(value));
}

LongLong integerOf(std::string_view text) {
  LongLong value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) raiseUnreadable(text);
  return value;
}

// The server's shortest text for a float4 read as a Double gives the same
// text as that decimal number stored in a float8.
Double realOf(std::string_view text) {
  Double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);  // takes Infinity and NaN too
  if (error != std::errc() || end != text.data() + text.size()) raiseUnreadable(text);
  return value;
}

// The recordset's cursor on the server, closed when the recordset ends, even
// one that ends half made; a batch sent ahead for the recordset is dropped first.
class Cursor {
 public:
  Cursor(std::shared_ptr<PostgresConnection> connection, PostgresReadAhead& reader)
      : connection(std::move(connection)), reader_(reader) {}
  ~Cursor() {
    connection->forgetAhead(reader_);
    release();
  }
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // Whether the cursor was declared anew.
  bool ensure(const std::string& query) {
    if (open_ && connection->cursorLives(life_)) return false;
    open_ = false;
    name = connection->newCursorName();
    life_ = connection->declareCursor(name, query);
    open_ = true;
    return true;
  }
  void release() {
    if (!open_) return;
    open_ = false;
    connection->releaseCursor(name, life_);
  }

  std::shared_ptr<PostgresConnection> connection;
  std::string name;

 private:
  PostgresReadAhead& reader_;
  CursorLife life_;
  bool open_ = false;
};

class PostgresRecordset;

class PostgresField final : public Field {
 public:
  PostgresField(PostgresRecordset& recordset, int column, String name, Kind kind)
      : recordset_(&recordset), column_(column), name_(std::move(name)), kind_(kind) {}

  String get_Name() const override { return name_; }
  Variant get_Value() const override;
  String text() const override;
  void readText(String& out) const override;
  Kind kind() const { return kind_; }

 private:
  PostgresRecordset* recordset_;
  int column_;
  String name_;
  Kind kind_;
};

class PostgresFields final : public Fields {
 public:
  std::vector<PostgresField> fields;

  Long get_Count() const override { return Long(fields.size()); }
  Field& operator()(Long index) override {
    if (index < 0 || index >= get_Count()) raise(ErrorNumber::SubscriptOutOfRange);
    return fields[index];
  }
};

class PostgresRecordset final : public Recordset, private PostgresReadAhead {
 public:
  PostgresRecordset(std::shared_ptr<PostgresConnection> connection, std::string query)
      : query_(std::move(query)), cursor_(std::move(connection), *this) {
    Fetch(0);
    const Libpq& pq = libpq();
    int columns = pq.PQnfields(batch_.get());
    fields_.fields.reserve(columns);
    for (int column = 0; column < columns; ++column)
      fields_.fields.emplace_back(*this, column, fromUtf8(pq.PQfname(batch_.get(), column)),
                                  kindOf(pq.PQftype(batch_.get(), column)));
    if (total_ != 0) {
      position_ = 0;
      visited_ = 1;
    }
  }
  PostgresRecordset(const PostgresRecordset&) = delete;
  PostgresRecordset& operator=(const PostgresRecordset&) = delete;

  bool get_EOF() const override { return position_ == kNoRecord; }
  bool get_BOF() const override { return total_ == 0; }  // the cursor never moves back on its own, so only an empty result
  Fields& get_Fields() override { return fields_; }

  void MoveFirst() override {
    RequireRecords();
    position_ = 0;
    visited_ = std::max<Long>(visited_, 1);
  }

  void MoveLast() override {
    RequireRecords();
    SettleAhead();  // it may find the end itself, and it moves the cursor
    if (total_ == kNoRecord) {
      EnsureCursor();
      MoveCursorTo(cursorAt_ == kUnknown ? 0 : cursorAt_);
      PostgresResult moved = cursor_.connection->run("MOVE FORWARD ALL IN " + cursor_.name);
      total_ = cursorAt_ + Long(integerOf(libpq().PQcmdTuples(moved.get())));
      cursorAt_ = total_ + 1;
    }
    position_ = total_ - 1;
    visited_ = total_;
  }

  void MoveNext() override {
    if (position_ == kNoRecord) raiseNoCurrentRecord();
    Long next = position_ + 1;
    if (!Holds(next) && (total_ == kNoRecord || next < total_)) {
      position_ = kNoRecord;  // a failing fetch ends the records here
      Fetch(next);
    }
    if (!Holds(next)) {  // past the end, or the query run again gave fewer rows
      position_ = kNoRecord;
      return;
    }
    position_ = next;
    visited_ = std::max(visited_, next + 1);
  }

  Long get_AbsolutePosition() const override { return position_; }
  Long get_RecordCount() const override { return visited_; }

  // Stands on a record counted before; its batch is fetched when a field is read.
  void MoveTo(Long record) {
    RequireRecords();
    position_ = record;
    visited_ = std::max(visited_, record + 1);
  }
  PostgresFields& fields() { return fields_; }

  // The batch and its row holding the current record, for a field to read.
  std::pair<const pg_result*, int> CurrentRow() {
    if (position_ == kNoRecord) raiseNoCurrentRecord();
    if (!Holds(position_)) {
      Long wanted = position_;
      position_ = kNoRecord;
      Fetch(wanted);
      if (!Holds(wanted)) raiseNoCurrentRecord();  // the query run again gave fewer rows
      position_ = wanted;
    }
    return {batch_.get(), int(position_ - batchStart_)};
  }

 private:
  static constexpr Long kUnknown = -2;  // where the cursor stands after a batch sent ahead failed

  void RequireRecords() const {
    if (total_ == 0) raiseNoCurrentRecord();
  }

  bool Holds(Long row) const { return row >= batchStart_ && row < batchStart_ + batchRows_; }

  std::string FetchCommand() const {
    return "FETCH FORWARD " + std::to_string(kPostgresBatchRows) + " FROM " + cursor_.name;
  }

  // A cursor declared anew runs the query again: what was known of the last run goes.
  void EnsureCursor() {
    if (!cursor_.ensure(query_)) return;
    cursorAt_ = 0;
    if (declared_) {
      total_ = kNoRecord;
      ahead_.reset();
    }
    declared_ = true;
  }

  // The cursor stands on the row before the one it fetches next, counted from 1.
  void MoveCursorTo(Long row) {
    if (cursorAt_ == row) return;
    cursor_.connection->run("MOVE ABSOLUTE " + std::to_string(row) + " IN " + cursor_.name);
    cursorAt_ = row;
  }

  // Replaces the batch with the rows from first on, asks for the next ones,
  // and lets the cursor go once no rows are left to ask for.
  void Fetch(Long first) {
    batch_.reset();
    batchRows_ = 0;
    PostgresConnection& connection = *cursor_.connection;
    SettleAhead();
    if (ahead_ && aheadFirst_ == first) {
      batch_ = connection.checked(std::move(ahead_));
    } else {
      ahead_.reset();
      EnsureCursor();
      MoveCursorTo(first);
      batch_ = connection.run(FetchCommand());
      Reached(first, libpq().PQntuples(batch_.get()));
    }
    batchStart_ = first;
    batchRows_ = libpq().PQntuples(batch_.get());
    Long next = first + batchRows_;
    if (total_ != kNoRecord && next >= total_) return cursor_.release();
    EnsureCursor();
    MoveCursorTo(next);  // counting moved it to the end
    aheadFirst_ = next;
    connection.sendAhead(FetchCommand(), *this);
  }

  // The batch sent ahead arrives; one that failed is raised whatever rows are wanted,
  // since the query cannot go on past its failure.
  void SettleAhead() {
    cursor_.connection->settleAhead();
    if (ahead_ && libpq().PQresultStatus(ahead_.get()) != PGRES_TUPLES_OK)
      cursor_.connection->checked(std::move(ahead_));
  }

  void arrived(PostgresResult result) override {
    ahead_ = std::move(result);
    const Libpq& pq = libpq();
    if (pq.PQresultStatus(ahead_.get()) == PGRES_TUPLES_OK)
      Reached(aheadFirst_, pq.PQntuples(ahead_.get()));
    else
      cursorAt_ = kUnknown;
  }

  // A fetch from first brought rows rows; a short batch tells where the result ends.
  void Reached(Long first, int rows) {
    cursorAt_ = first + rows;
    if (rows < kPostgresBatchRows) {
      total_ = first + rows;
      cursorAt_ = total_ + 1;
    }
  }

  std::string query_;
  PostgresResult batch_;
  PostgresResult ahead_;  // the batch from aheadFirst_ on, once it has arrived
  Cursor cursor_;         // after the batches: the one sent ahead is dropped before they go
  PostgresFields fields_;
  Long aheadFirst_ = 0;
  Long batchStart_ = 0;
  Long batchRows_ = 0;
  Long cursorAt_ = 0;
  Long position_ = kNoRecord;  // the current record, 0-based
  Long total_ = kNoRecord;     // the record count once the end has been seen
  Long visited_ = 0;
  bool declared_ = false;
};

Variant PostgresField::get_Value() const {
  const Libpq& pq = libpq();
  auto [batch, row] = recordset_->CurrentRow();
  if (pq.PQgetisnull(batch, row, column_)) return Variant(Null{});
  std::string_view value(pq.PQgetvalue(batch, row, column_), std::size_t(pq.PQgetlength(batch, row, column_)));
  switch (kind_) {
    case Kind::Integer: return Variant(integerOf(value));
    case Kind::Real: return Variant(realOf(value));
    case Kind::Boolean: return Variant(Boolean::from(value == "t"));
    case Kind::Binary: {
      std::size_t length = 0;
      unsigned char* data = pq.PQunescapeBytea(reinterpret_cast<const unsigned char*>(value.data()), &length);
      if (!data) raise(ErrorNumber::OutOfMemory);
      Bytes bytes(data, data + length);
      pq.PQfreemem(data);
      return Variant(std::move(bytes));
    }
    case Kind::Text: break;
  }
  return Variant(fromUtf8(value));
}

String PostgresField::text() const {
  String out;
  readText(out);
  return out;
}

void PostgresField::readText(String& out) const {
  const Libpq& pq = libpq();
  auto [batch, row] = recordset_->CurrentRow();
  if (pq.PQgetisnull(batch, row, column_)) return fieldText::ofNull(out);
  std::string_view value(pq.PQgetvalue(batch, row, column_), std::size_t(pq.PQgetlength(batch, row, column_)));
  switch (kind_) {
    case Kind::Integer: return fieldText::ofInteger(integerOf(value), out);
    case Kind::Real: return fieldText::ofReal(realOf(value), out);
    case Kind::Boolean: return fieldText::ofBoolean(value == "t", out);
    case Kind::Binary: fieldText::raiseForBinary(name_);
    case Kind::Text: return fieldText::ofUtf8(value, out);
  }
  fieldText::ofUtf8(value, out);
}

// Empty values come first as the grid orders them: nulls first going up, last going down.
std::string orderClause(const FieldOrder& order, const PostgresField& field) {
  // Qualified: a bare name in ORDER BY would find an output column of that name first.
  std::string name = "korvel_ordered." + sqlText::placeName(order.field);
  std::string direction = order.descending ? " DESC NULLS LAST" : " ASC NULLS FIRST";
  bool number = field.kind() == Kind::Integer || field.kind() == Kind::Real;
  switch (order.rule) {
    case FieldOrder::Rule::Text:
      return name + "::text COLLATE \"C\"" + direction;
    case FieldOrder::Rule::TextNoCase:
      return "lower(" + name + "::text) COLLATE \"C\"" + direction;
    case FieldOrder::Rule::Generic:
    default:
      return (number ? name : "lower(" + name + "::text) COLLATE \"C\"") + direction;
  }
}

// The recordset read in blocks: counted at the open by moving the server's
// cursor to its end, each block read from the recordset's batches, which move
// the cursor (MOVE ABSOLUTE) only where they do not hold the record and ask
// for the next batch ahead, so a pass in order waits little for the server.
class PostgresRecordBlocks final : public RecordBlocks {
 public:
  // Counted here unless the count is known: the same records in another order.
  PostgresRecordBlocks(std::shared_ptr<PostgresConnection> connection, std::string query,
                       std::optional<Long> known = std::nullopt)
      : connection_(connection), query_(query), records_(std::move(connection), std::move(query)) {
    if (records_.get_EOF()) return;
    if (known) {
      count_ = *known;
      return;
    }
    records_.MoveLast();
    count_ = records_.get_AbsolutePosition() + 1;
  }

  Long get_RecordCount() const override { return count_; }
  Fields& get_Fields() override { return records_.fields(); }

  void read(Long first, Long count, const std::function<void()>& each) override {
    for (Long record = first; record < first + count; ++record) {
      records_.MoveTo(record);
      try {
        each();
      } catch (const Error& e) {
        if (e.number() != ErrorNumber::DatabaseError) throw;
        throw Error(e.number(), "Reading records " + std::to_string(first + 1) + " to " +
                                    std::to_string(first + count) + " failed: " + e.description());
      }
    }
  }

  std::shared_ptr<RecordBlocks> orderedBy(const FieldOrder& order) override {
    PostgresFields& fields = records_.fields();
    if (order.field < 0 || order.field >= fields.get_Count()) raise(ErrorNumber::SubscriptOutOfRange);
    // The fields keep their names, which the server takes from the select list.
    std::string named;
    for (Long i = 0; i < fields.get_Count(); ++i)
      named += (i ? ", " : "") + sqlText::placeName(i) + " AS " + sqlText::quotedName(fields.fields[std::size_t(i)].get_Name());
    std::string sorted = "SELECT " + named + " FROM (\n" + std::string(sqlText::withoutEnd(query_)) +
                         "\n) AS korvel_ordered(" + sqlText::placeNames(fields.get_Count()) + ") ORDER BY " +
                         orderClause(order, fields.fields[std::size_t(order.field)]);
    return std::make_shared<PostgresRecordBlocks>(connection_, std::move(sorted), count_);
  }

 private:
  std::shared_ptr<PostgresConnection> connection_;
  std::string query_;
  PostgresRecordset records_;
  Long count_ = 0;
};

}  // namespace

RecordBlocksRef NewPostgresRecordBlocks(std::shared_ptr<PostgresConnection> connection, std::string query) {
  return std::make_shared<PostgresRecordBlocks>(std::move(connection), std::move(query));
}

RecordsetRef NewPostgresRecordset(std::shared_ptr<PostgresConnection> connection, std::string query) {
  return std::make_shared<PostgresRecordset>(std::move(connection), std::move(query));
}

}  // namespace korvel
