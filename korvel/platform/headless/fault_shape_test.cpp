// The one fault shape, through both doubles that take it: file channels that
// fail, and a container whose focus requests fail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"
#include "testing/expect_error.h"
#include "testing/faulty_container.h"
#include "testing/faulty_file_channels.h"
#include "testing/temp_dir.h"

namespace korvel::testing {
namespace {

// A double over a seam: arm it with a fault, then make calls that count.
class Seam {
 public:
  virtual ~Seam() = default;
  virtual void arm(Fault fault) = 0;
  virtual void call() = 0;
};

// The channel is opened in the constructor, before arm sets a fault, and only writes are selected
// for counting, so each call's Put is what moves the countdown.
class FileWrites : public Seam {
 public:
  FileWrites() {
    files_.counted = FaultyFileChannels::Writes;
    files_.Open(channel_, fromPathBytes((dir_ / "data.bin").string()), 0);
  }
  ~FileWrites() override { files_.Close(channel_); }
  void arm(Fault fault) override { files_.fault = fault; }
  void call() override { files_.Put(channel_, "x"); }

 private:
  // Members are built from the top down: files_ wraps the object posix_ owns, and channel_ takes
  // its number from files_, so this order must stay.
  TempDir dir_;
  std::unique_ptr<FileChannels> posix_ = NewPosixFileChannels();
  FaultyFileChannels files_{*posix_};
  Integer channel_ = files_.FreeFile();
};

ChildDesign textBox() {
  ChildDesign d;
  d.name = u"Text1";
  return d;
}

class OneTextBox : public UserControl {
 public:
  explicit OneTextBox(ControlSite& site) : UserControl(site), Text1(site.AddTextBox(textBox())) {}
  TextBox& Text1;
};

class FocusRequests : public Seam {
 public:
  void arm(Fault fault) override { faults_.failFocus(control_.Text1, fault); }
  void call() override { control_.Text1.SetFocus(); }

 private:
  // Comes before form_ because placing the control uses its wrapping, and so it also outlives the
  // form.
  ContainerFaults faults_;
  headless::Form form_;
  OneTextBox& control_ = form_.place<OneTextBox>({.wrap = faults_.wrapping()}, 1000, 1000);
};

// A maker rather than a seam, so each test builds a fresh double and no countdown carries over.
struct SeamMaker {
  const char* name;
  std::unique_ptr<Seam> (*make)();
};

struct ShapeCase {
  const char* name;
  Fault fault;
  // Its length also sets how many calls the test makes.
  std::vector<Long> outcomes;  // the number each call raised in turn, 0 for none
};

class FaultShapeTest : public ::testing::TestWithParam<std::tuple<SeamMaker, ShapeCase>> {};

// With a countdown of 2 the first two calls pass and the third raises. Without persists the fourth
// passes again, giving 0, 0, 54, 0; with it the fourth fails too, giving 0, 0, 70, 70.
TEST_P(FaultShapeTest, TheCountdownStrikesOnceOrFromThenOnWithItsNumber) {
  auto [maker, shape] = GetParam();
  std::unique_ptr<Seam> seam = maker.make();
  seam->arm(shape.fault);
  std::vector<Long> outcomes;
  for (std::size_t k = 0; k < shape.outcomes.size(); ++k) outcomes.push_back(errorOf([&] { seam->call(); }));
  EXPECT_EQ(outcomes, shape.outcomes);
}

// Two seams by five shapes make ten tests. The first_on shape names no error, so its 61 pins the
// number a Fault carries by default.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FaultShapeTest,
    ::testing::Combine(
        ::testing::Values(SeamMaker{"file_writes", [] { return std::unique_ptr<Seam>(new FileWrites); }},
                          SeamMaker{"focus_requests", [] { return std::unique_ptr<Seam>(new FocusRequests); }}),
        ::testing::Values(ShapeCase{"unarmed", {}, {0, 0, 0, 0}},
                          ShapeCase{"first_once", {.countdown = 0, .error = ErrorNumber::InvalidCall}, {5, 0, 0, 0}},
                          ShapeCase{"third_once", {.countdown = 2, .error = ErrorNumber::BadFileMode}, {0, 0, 54, 0}},
                          ShapeCase{"first_on", {.countdown = 0, .persists = true}, {61, 61, 61, 61}},
                          ShapeCase{"third_on",
                                    {.countdown = 2, .persists = true, .error = ErrorNumber::PermissionDenied},
                                    {0, 0, 70, 70}})),
    [](const auto& info) {
      // Joins both names, as in file_writes_third_once, which keeps each test name unique.
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace korvel::testing
