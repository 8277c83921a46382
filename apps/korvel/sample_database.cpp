/*
 * Builds the customers sample, either in a SQLite file of its own or inside a database that is
 * already open. CreateSampleDatabase makes sure the path holds no bytes before SQLite opens it,
 * then passes the database to WriteSampleTables. That runs the whole script in one transaction.
 */
#include "apps/korvel/sample_database.h"

#include "korvel/platform/base/error.h"
#include "korvel/platform/data/database.h"
#include "korvel/platform/services/file_channels.h"

namespace korvel {
namespace {

// The tests run this one script on SQLite and on PostgreSQL, so it must keep to SQL both accept.
// They also rely on its data: 20 rows, 1250.75 in row 1 and a NULL note in row 2.
constexpr const char16_t* kSampleScript = uR"sql(
CREATE TABLE customers (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  city TEXT NOT NULL,
  balance REAL NOT NULL,
  joined TEXT NOT NULL,
  notes TEXT
);
INSERT INTO customers (id, name, city, balance, joined, notes) VALUES
  (1, 'Zoë Ångström', 'Uppsala', 1250.75, '2019-03-14', 'Prefers invoices by post'),
  (2, 'Marek Nowak', 'Kraków', 310.0, '2020-07-01', NULL),
  (3, 'Aiko Tanaka', 'Osaka', 0.0, '2021-01-22', 'New account'),
  (4, 'José Álvarez', 'Sevilla', -45.5, '2018-11-05', 'Overdue since May'),
  (5, 'Fiona MacLeod', 'Inverness', 980.2, '2017-06-30', NULL),
  (6, 'Noël Dubois', 'Lyon', 15000.0, '2016-02-29', 'Key account'),
  (7, 'Priya Raman', 'Chennai', 72.4, '2022-09-12', NULL),
  (8, 'Björn Eriksen', 'Bergen', 433.1, '2015-12-01', 'Pays in advance'),
  (9, 'Chloé Martin', 'Québec', 1.5, '2023-04-18', NULL),
  (10, 'Tomás Ó Briain', 'Galway', 612.0, '2019-08-08', 'Call before delivery'),
  (11, 'Olga Petrova', 'Tallinn', 2890.99, '2014-05-20', NULL),
  (12, 'Kwame Mensah', 'Accra', 145.0, '2020-10-10', 'Referred by 6'),
  (13, 'Sören Müller', 'Köln', 0.1, '2021-06-06', NULL),
  (14, 'Ana Lúcia Costa', 'Porto', 777.77, '2018-01-15', 'Spanish or Portuguese'),
  (15, 'Dmitri Volkov', 'Riga', -120.0, '2022-02-02', 'Disputed invoice 4411'),
  (16, 'Emma Nieminen', 'Oulu', 58.25, '2017-09-19', NULL),
  (17, 'Luca Bianchi', 'Torino', 3300.0, '2013-03-03', 'Annual contract'),
  (18, 'Hanna Kowalczyk', 'Gdańsk', 89.9, '2023-11-27', NULL),
  (19, 'Øystein Berg', 'Tromsø', 410.6, '2016-07-07', 'Ships by sea'),
  (20, 'Camille Rousseau', 'Genève', 2024.0, '2024-01-08', NULL);
)sql";

// A missing file and one of zero length both count as holding nothing. Length alone decides, so a
// one-byte text file is refused like a database.
bool holdsAnything(StringView path) {
  auto files = NewPosixFileChannels();
  if (!files->FileExists(path)) return false;
  Integer channel = files->FreeFile();
  files->Open(channel, path);
  bool any = files->Lof(channel) > 0;
  files->Close(channel);
  return any;
}

}  // namespace

void CreateSampleDatabase(StringView path) {
  if (holdsAnything(path)) raise(ErrorNumber::FileAlreadyExists);
  WriteSampleTables(*OpenSqliteDatabase(path, true));
}

void WriteSampleTables(Database& database) {
  database.Execute(u"BEGIN");
  // CREATE TABLE has no IF NOT EXISTS, so a second run on the same database fails here, before
  // COMMIT.
  database.Execute(kSampleScript);
  database.Execute(u"COMMIT");
}

}  // namespace korvel
