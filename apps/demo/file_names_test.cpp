/*
 * Checks the default extension against a table of names, filters and expected results.
 */
#include "apps/demo/file_names.h"

#include <gtest/gtest.h>

namespace korvel::demo {
namespace {

TEST(FileNames, ANameWithoutAnExtensionTakesTheFilters) {
  struct Case {
    const char *name, *filter, *saved;
  };
  // The dot in the folder v1.2 does not count as the file's suffix, and a different extension such
  // as .txt is kept.
  for (Case c : {Case{"/tmp/cols", "Column layouts (*.lay)", "/tmp/cols.lay"},
                 Case{"/tmp/cols.lay", "Column layouts (*.lay)", "/tmp/cols.lay"},
                 Case{"/tmp/cols.txt", "Column layouts (*.lay)", "/tmp/cols.txt"},
                 Case{"/tmp/v1.2/cols", "Column layouts (*.lay)", "/tmp/v1.2/cols.lay"},
                 Case{"/tmp/cols", "All files (*)", "/tmp/cols"}})
    EXPECT_EQ(withDefaultExtension(c.name, c.filter).toStdString(), c.saved) << c.name << " " << c.filter;
}

}  // namespace
}  // namespace korvel::demo
