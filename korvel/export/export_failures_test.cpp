// Both exports on targets that cannot be written: each raises the platform's
// numbered error and leaves whatever file was there as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "korvel/export/html_export.h"
#include "korvel/export/spreadsheet_export.h"
#include "testing/export_checks.h"
#include "testing/faulty_file_channels.h"
#include "testing/flex_grid_checks.h"
#include "testing/scoped_environment.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// One export behind a common signature, so each test can loop over kExporters. The name goes into
// the failure messages, since a failing check inside the loop would not otherwise tell which
// export it was.
struct Exporter {
  const char* name;
  std::function<void(const FlexGrid&, FileChannels&, StringView)> save;
};

// The selection exports take an inclusive rectangle, so 0, 0 to 1, 1 covers the 2 by 2 cells the
// fixture fills.
const std::vector<Exporter> kExporters = {
    {"SaveAllToExcel", [](const FlexGrid& g, FileChannels& f, StringView n) { SaveAllToExcel(g, f, n); }},
    {"SaveSelectionToExcel",
     [](const FlexGrid& g, FileChannels& f, StringView n) { SaveSelectionToExcel(g, f, n, 0, 0, 1, 1); }},
    {"SaveAllToHtml", [](const FlexGrid& g, FileChannels& f, StringView n) { SaveAllToHtml(g, f, n); }},
    {"SaveSelectionToHtml",
     [](const FlexGrid& g, FileChannels& f, StringView n) { SaveSelectionToHtml(g, f, n, 0, 0, 1, 1); }},
};

// Names in a folder, to see that no unfinished file stays behind.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Holds a filled grid, a folder of its own and one set of file channels. The set is shared by
// every export a test runs, so a channel left open by one run is still taken in the next.
class ExportFailuresTest : public ::testing::Test {
 protected:
  ExportFailuresTest() { testing::fill(on.grid, {{u"a", u"b"}, {u"c", u"d"}}); }

  // The number of the error the export raises, or 0 when it finishes, which the fault test below
  // relies on for its faultless run.
  Long errorOf(const Exporter& e, FileChannels& channels, const fs::path& target) {
    return testing::errorOf([&] { e.save(on.grid, channels, testing::pathText(target)); });
  }

  testing::GridOnHost on{2, 2};
  testing::TempDir dir;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
};

TEST_F(ExportFailuresTest, AMissingFolderIs76) {
  for (const Exporter& e : kExporters) {
    EXPECT_EQ(errorOf(e, *files, dir / "missing" / "grid.out"), 76) << e.name;
    // An empty folder shows both that no temporary was left here and that the missing folder was
    // not created.
    EXPECT_TRUE(fs::is_empty(dir.path())) << e.name;
  }
}

TEST_F(ExportFailuresTest, AFolderAsTargetIs75AndStays) {
  fs::create_directory(dir / "folder");
  // The file inside would be gone if an export replaced or emptied the folder instead of refusing
  // it.
  testing::writeFile(dir / "folder" / "inside", "kept");
  for (const Exporter& e : kExporters) {
    EXPECT_EQ(errorOf(e, *files, dir / "folder"), 75) << e.name;
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"folder"}) << e.name;
    EXPECT_EQ(testing::contentsOf(dir / "folder" / "inside"), "kept") << e.name;
  }
}

TEST_F(ExportFailuresTest, AFullDiskIs61) {
  // The struct keyword is needed because the function stat hides the type of the same name.
  struct stat device;
  if (::stat("/dev/full", &device) != 0 || !S_ISCHR(device.st_mode)) GTEST_SKIP() << "this system has no /dev/full";
  // The system's temporary folder is shared with other programs, so its names are noted first and
  // only new ones are looked at afterwards.
  auto before = namesIn(fs::temp_directory_path());
  for (const Exporter& e : kExporters) {
    EXPECT_EQ(errorOf(e, *files, "/dev/full"), 61) << e.name;
    struct stat after;
    ASSERT_EQ(::stat("/dev/full", &after), 0) << e.name;
    // A finished file renamed over the path would turn the device into a regular file.
    EXPECT_TRUE(S_ISCHR(after.st_mode)) << e.name << ": the device must stay a device";
  }
  auto after = namesIn(fs::temp_directory_path());
  // A name passes if it was there before or does not begin with .full., so unrelated files
  // appearing meanwhile do not fail the test.
  for (const auto& name : after)
    EXPECT_TRUE(std::find(before.begin(), before.end(), name) != before.end() || name.find(".full.") != 0)
        << "left behind: " << name;
}

TEST_F(ExportFailuresTest, AFailedWriteKeepsTheEarlierFile) {
  auto target = dir / "grid.out";
  for (const Exporter& e : kExporters) {
    testing::writeFile(target, "the earlier export");
    testing::FaultyFileChannels failing(*files);
    // Only writes count towards the fault, so opening the file still succeeds. With a countdown of
    // 0 the first write fails, and so do those after it.
    failing.counted = failing.Writes;
    failing.fault = {.countdown = 0, .persists = true};
    EXPECT_EQ(errorOf(e, failing, target), 61) << e.name;
    EXPECT_EQ(testing::contentsOf(target), "the earlier export") << e.name;
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"grid.out"}) << e.name;
  }
}

// A fault at each call an export makes in turn, once or from then on: the
// export fails, the earlier file (or the device) stays as it was, no
// temporary file is left and every channel is released. A fault after the
// rename (syncing the folder that records it) finds the finished file in place.
TEST_F(ExportFailuresTest, AFaultAtAnyCallLeavesTheEarlierFileAndNoTemporary) {
  const fs::path temporaries = dir / "tmp";
  fs::create_directory(temporaries);
  // Sends temporaries made in the system's folder to one the test owns, where a leftover can be
  // seen.
  testing::ScopedEnvironment tmpdir("TMPDIR", temporaries.string());
  const fs::path regular = dir / "grid.out";
  for (const fs::path& target : {regular, fs::path("/dev/null")}) {
    for (const Exporter& e : kExporters) {
      // A run without a fault counts the calls to be failed in turn below and records the finished
      // file.
      testing::FaultyFileChannels counting(*files);
      testing::writeFile(regular, "the earlier export");
      ASSERT_EQ(errorOf(e, counting, target), 0) << e.name;
      ASSERT_GT(counting.fault.calls, 0) << e.name;
      // For /dev/null the regular file is not the target, so this is still the earlier text and
      // both outcomes expected below are the same.
      const std::string finished = testing::contentsOf(regular);
      const std::size_t renamed = counting.firstOf(counting.Renames);
      for (bool persists : {false, true}) {
        for (int k = 0; k < counting.fault.calls; ++k) {
          SCOPED_TRACE(::testing::Message() << e.name << " on " << target << ", call " << k + 1
                                            << (persists ? " and after" : " alone"));
          // Put back before every run, since a fault after the rename leaves the finished export
          // here.
          testing::writeFile(regular, "the earlier export");
          testing::FaultyFileChannels failing(*files);
          failing.fault = {.countdown = k, .persists = persists};
          EXPECT_EQ(errorOf(e, failing, target), 61);
          // Both k and renamed count from 0. If the rename were call 5, k = 5 fails the rename
          // itself and the earlier text stays, while k = 6 comes after it and finds the finished
          // file.
          EXPECT_EQ(testing::contentsOf(regular), std::size_t(k) > renamed ? finished : "the earlier export");
          EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"grid.out", "tmp"}));
          EXPECT_TRUE(fs::is_empty(temporaries));
          // Channel 1 is free again only if the run released it, and a channel leaked by an
          // earlier run would show here too.
          EXPECT_EQ(files->FreeFile(), 1) << "every channel was closed";
        }
      }
    }
  }
}

TEST_F(ExportFailuresTest, AFolderThatCannotBeWrittenIs70) {
  fs::path folder;
  if (::geteuid() == 0) {
    // Root writes any ordinary folder; the kernel's own folders refuse even root.
    folder = "/sys/kernel";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "running as root and no /sys/kernel to refuse a write";
  } else {
    // Reading and entering stay allowed, so the checks below can list the folder and read the
    // file, but no new name can be made in it.
    folder = dir / "locked";
    fs::create_directory(folder);
    testing::writeFile(folder / "grid.out", "the earlier export");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  for (const Exporter& e : kExporters) EXPECT_EQ(errorOf(e, *files, folder / "grid.out"), 70) << e.name;
  // As root the target was in the kernel's folder, where the test put no earlier file to compare.
  if (::geteuid() != 0) {
    EXPECT_EQ(testing::contentsOf(folder / "grid.out"), "the earlier export");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"grid.out"});
    // Without write permission the folder's content could not be removed with the temporary
    // folder.
    fs::permissions(folder, fs::perms::owner_all);
  }
}

}  // namespace
}  // namespace korvel
