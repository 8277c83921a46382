// Loading PostgreSQL's client library where it cannot be had.
#include <gtest/gtest.h>

#include "korvel/platform/base/error.h"
#include "korvel/platform/data/libpq_library.h"
#include "testing/expect_error.h"

namespace korvel {
namespace {

TEST(LibpqLoading, AFileThatIsNoUsableLibpqIsNamedWithTheLoadersReason) {
  struct Case {
    std::string file, reason;
  } cases[] = {
      {"libkorvel-no-such-libpq.so.5", "libkorvel-no-such-libpq.so.5: cannot open shared object file"},
      {"libc.so.6", "undefined symbol: PQclear"},  // loads, but holds none of libpq's functions
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Error e = testing::errorRaisedBy([&] { LoadLibpq(c.file); });
    EXPECT_EQ(e.number(), ErrorNumber::DatabaseError);
    EXPECT_EQ(e.description().rfind("cannot load PostgreSQL's client library " + c.file + ": ", 0), 0u)
        << e.description();
    EXPECT_NE(e.description().find(c.reason), std::string::npos) << e.description();
  }
}

}  // namespace
}  // namespace korvel
