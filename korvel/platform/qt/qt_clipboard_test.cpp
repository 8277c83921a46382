#include "korvel/platform/qt/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "testing/qt/application.h"

namespace korvel::qt {
namespace {

struct LineEnds {
  const char16_t* runtime;  // what the controls hand the clipboard
  const char* platform;     // what other programs read from it
  const char16_t* readBack;
};

class ClipboardLineEnds : public ::testing::TestWithParam<LineEnds> {};

TEST_P(ClipboardLineEnds, OtherProgramsReadThePlatformsLineEnds) {
  const LineEnds& c = GetParam();
  QtClipboard clipboard;
  clipboard.SetText(c.runtime);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.platform));
  EXPECT_EQ(clipboard.GetText(), String(c.readBack));
}

INSTANTIATE_TEST_SUITE_P(
    Qt, ClipboardLineEnds,
    ::testing::Values(LineEnds{u"a0\ta1\rb0\tb1\rc0", "a0\ta1\nb0\tb1\nc0", u"a0\ta1\r\nb0\tb1\r\nc0"},
                      LineEnds{u"one\r\ntwo\r\n", "one\ntwo\n", u"one\r\ntwo\r\n"},
                      LineEnds{u"\r\r\n\r", "\n\n\n", u"\r\n\r\n\r\n"},
                      LineEnds{u"no line end", "no line end", u"no line end"}));

TEST(ClipboardLineEnds, TextWithCarriageReturnLineFeedComesBackAsItIs) {
  QGuiApplication::clipboard()->setText("x\r\ny\rz\n");
  EXPECT_EQ(QtClipboard().GetText(), u"x\r\ny\rz\r\n");
}

}  // namespace
}  // namespace korvel::qt
