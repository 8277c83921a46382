// libpq, PostgreSQL's client library, loaded when the first PostgreSQL
// database opens rather than when the program starts: linked in, it and the
// libraries it stands on (Kerberos, LDAP, TLS, SASL) make the dynamic loader
// spend milliseconds at every start, also of a program that never connects.
// Its header still gives the types.
#pragma once

#include <libpq-fe.h>

#include <string>

namespace korvel {

// The libpq functions the PostgreSQL database calls.
#define KORVEL_LIBPQ_FUNCTIONS(F)                                                                                 \
  F(PQclear) F(PQcmdTuples) F(PQconndefaults) F(PQconnectdbParams) F(PQconninfoFree) F(PQdb) F(PQerrorMessage)     \
  F(PQexec) F(PQexecParams) F(PQfinish) F(PQfname) F(PQfreemem) F(PQftype) F(PQgetResult) F(PQgetisnull)          \
  F(PQgetlength) F(PQgetvalue) F(PQnfields) F(PQntuples) F(PQresultErrorField) F(PQresultErrorMessage)             \
  F(PQresultStatus) F(PQsendQuery) F(PQsetNoticeProcessor) F(PQstatus) F(PQtransactionStatus) F(PQunescapeBytea)

// Each function under libpq's own name: pq.PQexec(...).
struct Libpq {
// One member: a pointer to the function of that name, null until it is loaded.
#define KORVEL_LIBPQ_MEMBER(name) decltype(&::name) name = nullptr;
  KORVEL_LIBPQ_FUNCTIONS(KORVEL_LIBPQ_MEMBER)
#undef KORVEL_LIBPQ_MEMBER
};

// The library the PostgreSQL database loads, by the name the dynamic loader searches for.
inline constexpr const char* kLibpqName = "libpq.so.5";

// The functions of the library file (a name the dynamic loader searches for,
// or a path), which then stays loaded. Raises DatabaseError (3001) naming
// the file and the loader's reason when it cannot be loaded or lacks one of them.
Libpq LoadLibpq(const std::string& file);

// kLibpqName's functions, loaded at the first call; a failed load raises as
// LoadLibpq does, and the next call tries again.
const Libpq& libpq();

}  // namespace korvel
