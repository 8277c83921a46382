// The tool's component commands, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "korvel/library/toolbox_pictures.h"
#include "korvel/server/component_type_library.h"
#include "testing/temp_dir.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike to the checks.
std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test its own folder holding the registry file and the captured output. Every run
// truncates stdout and stderr, so they must be read before the next run.
class ComponentCommandsTest : public ::testing::Test {
 protected:
  // Runs the tool with the registry file in the test's folder; its exit code.
  int run(const std::string& args, const fs::path& program = KORVEL_PROGRAM) {
    // The paths are quoted for the shell but args is passed as it stands, so a test quotes any
    // path it puts there.
    const std::string line = "KORVEL_REGISTRY='" + registry.string() + "' '" + program.string() + "' " + args +
                             " > '" + (dir / "stdout").string() + "' 2> '" + (dir / "stderr").string() + "'";
    // system returns a wait status, not an exit code: exit code 2 has to be unpacked with
    // WEXITSTATUS.
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out() { return contentsOf(dir / "stdout"); }

  testing::TempDir dir;
  // Built from dir, so it must stay declared after it.
  fs::path registry = dir / "registry";
};

TEST_F(ComponentCommandsTest, TypelibPrintsTheTypeLibrary) {
  ASSERT_EQ(run("typelib"), 0);
  EXPECT_EQ(out(), library::interfaceDefinitionText(server::KorvelTypeLibrary()));
}

TEST_F(ComponentCommandsTest, RegisterNamesTheSharedLibraryAndUnregisterTakesBackOnlyItsOwn) {
  // An entry of another component is there beforehand; the last check needs the file to end up as
  // exactly this line.
  std::ofstream(registry) << "Software\\Classes\\Other.Thing\\CLSID = {00000000-0000-0000-0000-000000000001}\n";
  ASSERT_EQ(run("register"), 0) << contentsOf(dir / "stderr");
  EXPECT_EQ(out(), "registered Korvel.VerazerOvoz and Korvel.Tessel in " + registry.string() + "\n");
  const std::string text = contentsOf(registry);
  // The slash after the equals sign shows that an absolute path was registered.
  EXPECT_NE(text.find("\\InprocServer32 = /"), std::string::npos) << text;
  EXPECT_NE(text.find("libkorvel.so\n"), std::string::npos) << text;
  ASSERT_EQ(run("unregister"), 0);
  EXPECT_EQ(contentsOf(registry), "Software\\Classes\\Other.Thing\\CLSID = {00000000-0000-0000-0000-000000000001}\n");
}

// The tool loads the library only for these commands, from where it is
// installed beside the tool when it is not the build's own.
TEST_F(ComponentCommandsTest, ACopiedToolFindsTheLibraryInstalledBesideItOrSaysWhereItLooked) {
  // Normalised because the tool normalises the places it names, and the texts are compared
  // character by character.
  const fs::path tool = dir / "bin" / "korvel", library = (dir / "bin" / KORVEL_COMPONENT_INSTALLED).lexically_normal();
  fs::create_directories(tool.parent_path());
  fs::copy_file(KORVEL_PROGRAM, tool);
  EXPECT_EQ(run("register", tool), 1);
  EXPECT_EQ(contentsOf(dir / "stderr").rfind("korvel: error 53: the component's shared library is neither at " +
                                                 library.string() + " nor at ",
                                             0),
            0u)
      << contentsOf(dir / "stderr");
  // The library is looked for before any export runs, so the failed attempt must not have created
  // the registry file.
  EXPECT_FALSE(fs::exists(registry));

  fs::create_directories(library.parent_path());
  fs::copy_file(KORVEL_COMPONENT_LIBRARY, library);
  // The same copied tool now succeeds, and the path it registers must be that of the copy beside
  // it, not of the build's library.
  ASSERT_EQ(run("register", tool), 0) << contentsOf(dir / "stderr");
  EXPECT_NE(contentsOf(registry).find("\\InprocServer32 = " + library.string() + "\n"), std::string::npos)
      << contentsOf(registry);
}

TEST_F(ComponentCommandsTest, ToolboxWritesBothPictures) {
  ASSERT_EQ(run("toolbox --out '" + dir.path().string() + "'"), 0);
  EXPECT_EQ(contentsOf(dir / "30000.bmp"), library::toolboxBitmapFile(30000));
  EXPECT_EQ(contentsOf(dir / "30001.bmp"), library::toolboxBitmapFile(30001));
  EXPECT_EQ(run("toolbox"), 2);
  // A folder not there yet is made, with the folders above it.
  EXPECT_EQ(run("toolbox --out '" + (dir / "new" / "icons").string() + "'"), 0) << contentsOf(dir / "stderr");
  EXPECT_EQ(contentsOf(dir / "new" / "icons" / "30001.bmp"), library::toolboxBitmapFile(30001));
  EXPECT_EQ(run("typelib --out x"), 2);
}

}  // namespace
}  // namespace korvel
