#include "korvel/platform/qt/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "testing/qt/application.h"

namespace korvel::qt {
namespace {

struct LineEnds {
  const char16_t* runtime;   // what the controls hand the clipboard
  const char* platform;      // what other programs read from it
};

class ClipboardLineEnds : public ::testing::TestWithParam<LineEnds> {};

TEST_P(ClipboardLineEnds, OtherProgramsReadThePlatformsLineEnds) {
  const LineEnds& c = GetParam();
  QtClipboard clipboard;
  clipboard.SetText(c.runtime);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.platform));
  EXPECT_EQ(clipboard.GetText(), String(c.runtime)) << "the controls read back what they wrote";
}

INSTANTIATE_TEST_SUITE_P(
    Qt, ClipboardLineEnds,
    ::testing::Values(LineEnds{u"a0\ta1\rb0\tb1\rc0", "a0\ta1\nb0\tb1\nc0"},
                      LineEnds{u"one\r\ntwo\r\n", "one\ntwo\n"},
                      LineEnds{u"\r\r\n\r", "\n\n\n"},
                      LineEnds{u"no line end", "no line end"}));

// Another program's text: its LF ends become CR LF, CR LF and CR stay.
TEST(ClipboardLineEndsFromOthers, LineFeedsComeBackAsTheControlsLineEnds) {
  QtClipboard clipboard;
  clipboard.SetText(u"mine\r");
  QGuiApplication::clipboard()->setText("x\r\ny\rz\n");
  EXPECT_EQ(clipboard.GetText(), u"x\r\ny\rz\r\n");
}

}  // namespace
}  // namespace korvel::qt
