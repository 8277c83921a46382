#include "korvel/platform/services/key_script.h"

#include <gtest/gtest.h>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/controls/window.h"

namespace korvel {
namespace {

Keystroke down(Integer code, Integer shift = 0) { return {code, shift, 0}; }
Keystroke typed(char16_t ch) { return {0, 0, ch}; }

struct ScriptCase {
  const char* name;
  const char16_t* script;
  std::vector<Keystroke> keys;
  friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }
};

class KeyScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScriptTest, ReadsTheScript) {
  EXPECT_EQ(parseKeys(GetParam().script), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyScriptTest,
    ::testing::Values(
        ScriptCase{"End", u"{END}", {down(KeyCode::End)}},
        ScriptCase{"NamesIgnoreCase", u"{end}{Home}", {down(KeyCode::End), down(KeyCode::Home)}},
        ScriptCase{"PlainCharacters", u"ab", {typed(u'a'), typed(u'b')}},
        ScriptCase{"TildeIsEnter", u"x~", {typed(u'x'), down(KeyCode::Return)}},
        ScriptCase{"Repeat", u"{LEFT 3}", {down(KeyCode::Left), down(KeyCode::Left), down(KeyCode::Left)}},
        ScriptCase{"BracedSpecials", u"{+}{~}{{}{}}{(}", {typed(u'+'), typed(u'~'), typed(u'{'), typed(u'}'), typed(u'(')}},
        ScriptCase{"RepeatedCharacter", u"{x 2}", {typed(u'x'), typed(u'x')}},
        ScriptCase{"ShiftOnANamedKey", u"+{END}", {down(KeyCode::End, 1)}},
        ScriptCase{"ShiftTypesTheShiftedLetter", u"+ab", {typed(u'A'), typed(u'b')}},
        ScriptCase{"CtrlMakesAKeyDown", u"^c", {down('C', 2)}},
        ScriptCase{"GroupHoldsTheModifier", u"+(ab)c", {typed(u'A'), typed(u'B'), typed(u'c')}},
        ScriptCase{"FunctionKeys", u"{F1}{F16}", {down(112), down(127)}},
        ScriptCase{"EnterEscapeTabBack", u"{ENTER}{ESC}{TAB}{BS}",
                   {down(KeyCode::Return), down(KeyCode::Escape), down(KeyCode::Tab), down(KeyCode::Back)}},
        ScriptCase{"Empty", u"", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class UnreadableKeyScriptTest : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(UnreadableKeyScriptTest, Raises5) {
  try {
    parseKeys(GetParam());
    ADD_FAILURE() << "no error for " << toUtf8(GetParam());
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), ErrorNumber::InvalidCall);
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, UnreadableKeyScriptTest,
                         ::testing::Values(u"{NOSUCHKEY}", u"{END", u"{}", u"(ab", u"ab)", u"{F17}",
                                           u"{LEFT x}", u"^{+}"));

}  // namespace
}  // namespace korvel
