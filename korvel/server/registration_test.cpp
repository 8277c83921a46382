/*
 * Runs registration against real files in a temporary folder and checks the bytes that result. The
 * helpers read and write with standard streams, so the file's contents are judged apart from the
 * file channels that the registration code uses. The last test covers the choice of the file's
 * path and touches no file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "korvel/platform/services/file_channels.h"
#include "korvel/server/registration.h"
#include "testing/expect_error.h"
#include "testing/scoped_environment.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

using testing::ScopedEnvironment;

// Binary mode keeps line ends as they are, which the exact comparisons need. A file that cannot be
// opened reads as an empty string.
std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class RegistrationTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  std::unique_ptr<FileChannels> files = NewPosixFileChannels();
  // The fixture does not create the folders "config" and "korvel", so a first Register has to make
  // them. dir is declared earlier because this initializer uses it.
  const std::string file = (dir / "config" / "korvel" / "registry").string();
};

TEST_F(RegistrationTest, WritesEachClassAndTheTypeLibrary) {
  server::Register(*files, file, "/opt/lib/libkorvel.so");
  const std::string text = contents(file);
  // Each expected line includes its line end, so a longer text after the same beginning would not
  // pass. For the Control value this shows that the text is really empty.
  for (const char* line : {
           "Software\\Classes\\CLSID\\{D3EC88B5-94B0-410B-BE50-EB140D16A95B} = VerazerOvoz Control\n",
           "Software\\Classes\\CLSID\\{D3EC88B5-94B0-410B-BE50-EB140D16A95B}\\ProgID = Korvel.VerazerOvoz\n",
           "Software\\Classes\\CLSID\\{D3EC88B5-94B0-410B-BE50-EB140D16A95B}\\InprocServer32 = /opt/lib/libkorvel.so\n",
           "Software\\Classes\\CLSID\\{D3EC88B5-94B0-410B-BE50-EB140D16A95B}\\InprocServer32\\ThreadingModel = "
           "Apartment\n",
           "Software\\Classes\\CLSID\\{D3EC88B5-94B0-410B-BE50-EB140D16A95B}\\Control = \n",
           "Software\\Classes\\CLSID\\{D3EC88B5-94B0-410B-BE50-EB140D16A95B}\\TypeLib = "
           "{8B1015B8-A5EA-4CCB-A06C-A60D02DC7CCA}\n",
           "Software\\Classes\\CLSID\\{D3EC88B5-94B0-410B-BE50-EB140D16A95B}\\Version = 1.0\n",
           "Software\\Classes\\CLSID\\{D3EC88B5-94B0-410B-BE50-EB140D16A95B}\\ToolboxBitmap32 = "
           "/opt/lib/libkorvel.so, 30000\n",
           "Software\\Classes\\CLSID\\{22E32B76-7849-44FE-B1C8-F06F3A762BBB}\\ToolboxBitmap32 = "
           "/opt/lib/libkorvel.so, 30001\n",
           "Software\\Classes\\Korvel.Tessel\\CLSID = {22E32B76-7849-44FE-B1C8-F06F3A762BBB}\n",
           "Software\\Classes\\TypeLib\\{8B1015B8-A5EA-4CCB-A06C-A60D02DC7CCA}\\1.0 = Korvel grid controls: an "
           "enhanced grid and a record grid\n",
       })
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // The path is given in lower case although the file holds mixed case, which checks the lookup's
  // case folding along with the text it cuts out.
  EXPECT_EQ(server::ReadRegistryValue(*files, file, "software\\classes\\korvel.verazerovoz\\clsid"),
            "{D3EC88B5-94B0-410B-BE50-EB140D16A95B}");
}

TEST_F(RegistrationTest, UnregisteringRemovesExactlyWhatRegisteringWroteAndKeepsTheRestInOrder) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  // Three kinds of line must survive: one without a separator, one for another component's class,
  // and one under this component's own class key that registration does not write. The last would
  // be lost if removal went by key prefix instead of full path.
  const std::string others =
      "# kept\n"
      "Software\\Classes\\Other.Thing\\CLSID = {00000000-0000-0000-0000-000000000001}\n"
      "Software\\Classes\\CLSID\\{D3EC88B5-94B0-410B-BE50-EB140D16A95B}\\Extra = a host's own value\n";
  write(file, others);
  server::Register(*files, file, "/a/libkorvel.so");
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // foreign lines still lead the file unchanged.
  EXPECT_EQ(contents(file).rfind(others, 0), 0u);
  server::Register(*files, file, "/b/libkorvel.so");  // once more, from elsewhere: replaced, not doubled
  const std::string twice = contents(file);
  EXPECT_EQ(twice.find("/a/"), std::string::npos);
  std::size_t progIds = 0;
  for (std::size_t at = twice.find("\\ProgID = "); at != std::string::npos; at = twice.find("\\ProgID = ", at + 1))
    ++progIds;
  // There is one ProgID line for each of the two classes; had the second registration appended its
  // lines, the count would be 4.
  EXPECT_EQ(progIds, 2u);
  server::Unregister(*files, file);
  EXPECT_EQ(contents(file), others);
  EXPECT_EQ(server::ReadRegistryValue(*files, file, "Software\\Classes\\Korvel.Tessel\\CLSID"), std::nullopt);
}

TEST_F(RegistrationTest, UnregisteringWhatWasNeverRegisteredLeavesNoFile) {
  // Neither the file nor its folder exists at this point, so this takes the early return in
  // Unregister.
  server::Unregister(*files, file);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(server::ReadRegistryValue(*files, file, "Software\\Classes\\Korvel.Tessel\\CLSID"), std::nullopt);
}

TEST(RegistryFilePath, TheVariableThenTheConfigurationFolderThenHome) {
  {
    // The inner block limits this setting to the first check; the ones after it need the variable
    // empty.
    ScopedEnvironment registry("KORVEL_REGISTRY", "/tmp/r");
    EXPECT_EQ(server::RegistryFilePath(), "/tmp/r");
  }
  // Empty rather than removed: this also checks that an empty value is passed over.
  ScopedEnvironment registry("KORVEL_REGISTRY", "");
  ScopedEnvironment home("HOME", "/home/h");
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", "/c");
    EXPECT_EQ(server::RegistryFilePath(), "/c/korvel/registry");
  }
  ScopedEnvironment config("XDG_CONFIG_HOME", "");
  EXPECT_EQ(server::RegistryFilePath(), "/home/h/.config/korvel/registry");
  // All three variables are now empty, which leaves no path to choose and leads to the error.
  ScopedEnvironment noHome("HOME", "");
  EXPECT_KORVEL_ERROR(server::RegistryFilePath(), ErrorNumber::PathNotFound);
}

}  // namespace
}  // namespace korvel
