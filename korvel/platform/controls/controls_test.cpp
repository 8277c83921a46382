/*
 * Drives windows, text boxes, combo boxes, labels, frames, pictures and menus directly, with no
 * form around them. Apart from menus, the controls are built from a small design record and a host
 * that only records what it is told. A test then sets properties or feeds input through calls such
 * as inputKeyDown, inputChar and inputPaste, and compares the resulting state, the events raised
 * and the host's counters. Handlers are attached after construction, so building a control adds
 * nothing to the event counts. Labels use a real font measurer, and their fitted sizes are
 * compared with what that same measurer returns.
 */
#include "korvel/platform/controls/controls.h"
#include "testing/expect_error.h"

#include <gtest/gtest.h>

#include <functional>

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"

namespace korvel {
namespace {

// A container that only counts what the windows tell it.
class CountingHost : public WindowHost {
 public:
  void requestFocus(Window& window) override { focused = &window; }
  // Keeps the positions in call order but not which window asked, so a test that checks them
  // should use a single window.
  void reorder(Window&, Integer position) override { positions.push_back(position); }
  void changed(Window&) override { ++changes; }
  Window* focused = nullptr;
  std::vector<Integer> positions;
  int changes = 0;
};

// Gives every control the same place and size. Tests below repeat 100, 1200 and 300 as literal
// expectations, so changing a number here breaks them.
ChildDesign design(String name, String text = String(), bool multiLine = false) {
  ChildDesign d;
  d.name = std::move(name);
  d.left = 100;
  d.top = 200;
  d.width = 1200;
  d.height = 300;
  d.text = std::move(text);
  d.multiLine = multiLine;
  return d;
}

// --- Window ---------------------------------------------------------------

class SizedWindow : public Window {
 public:
  SizedWindow(WindowHost& host, const ChildDesign& d) : Window(host, d) {}
  int resizes = 0;

 protected:
  // A virtual call made while the Window base is still being constructed would not reach this
  // override, so the count covers later size changes only.
  void sizeChanged() override { ++resizes; }
};

TEST(WindowTest, PlacementNotifiesTheHostAndOnlySizeChangesLayOut) {
  CountingHost host;
  SizedWindow w(host, design(u"Picture1"));
  w.put_Left(10);
  w.put_Top(20);
  EXPECT_EQ(w.resizes, 0);
  w.put_Width(500);
  w.put_Height(600);
  // The width is already 500, so this call must not lay out again and the count stays at 2.
  w.put_Width(500);
  EXPECT_EQ(w.resizes, 2);
  // Both width and height change here, yet the layout runs once, taking the count from 2 to 3.
  w.Move(1, 2, 3, 4);
  EXPECT_EQ(w.resizes, 3);
  // Six placement calls were made, and a total of six fits one notice per call, the repeated width
  // and the combined Move included.
  EXPECT_EQ(host.changes, 6);
  EXPECT_EQ(w.get_Left(), 1);
  EXPECT_EQ(w.get_Top(), 2);
  EXPECT_EQ(w.get_Width(), 3);
  EXPECT_EQ(w.get_Height(), 4);
}

TEST(WindowTest, ANegativeSizeIsRefusedAndChangesNothing) {
  CountingHost host;
  SizedWindow w(host, design(u"Picture1"));
  EXPECT_EQ(testing::errorOf([&] { w.put_Width(-60); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(testing::errorOf([&] { w.put_Height(-1); }), ErrorNumber::InvalidPropertyValue);
  // Only the height is bad. Left must still be 100 afterwards, not 5, so the sizes have to be
  // checked before any of the four values is stored.
  EXPECT_EQ(testing::errorOf([&] { w.Move(5, 5, 10, -10); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(w.get_Left(), 100);
  EXPECT_EQ(w.get_Width(), 1200);
  EXPECT_EQ(w.get_Height(), 300);
  EXPECT_EQ(host.changes, 0);
}

TEST(WindowTest, VisibleAndEnabledReadBackExactlyTrue) {
  CountingHost host;
  SizedWindow w(host, design(u"Picture1"));
  // The raw numbers 1 and 7 must read back passing isExactlyTrue, so the value has to be
  // normalised somewhere between setter and getter.
  w.put_Visible(Boolean(1));
  EXPECT_TRUE(w.get_Visible().isExactlyTrue());
  w.put_Enabled(False);
  EXPECT_EQ(w.get_Enabled(), False);
  w.put_Enabled(Boolean(7));
  EXPECT_TRUE(w.get_Enabled().isExactlyTrue());
}

TEST(WindowTest, FocusAndStackingGoToTheHost) {
  CountingHost host;
  SizedWindow w(host, design(u"Picture1"));
  w.SetFocus();
  // Without an argument the host must be told position 0; the recorded list then holds 0 and 1 in
  // call order.
  w.ZOrder();
  w.ZOrder(1);
  EXPECT_EQ(host.focused, &w);
  EXPECT_EQ(host.positions, (std::vector<Integer>{0, 1}));
}

// --- TextBox --------------------------------------------------------------

struct TextBoxFixture : ::testing::Test {
  // Must stay declared before the box, which is built with a reference to it: members are
  // constructed in order and destroyed in reverse, so the host outlasts the box.
  CountingHost host;
  TextBox box{host, design(u"Text1", u"Hello")};
  int changes = 0;
  void SetUp() override {
    box.Change = [this] { ++changes; };
  }
};

using TextBoxTest = TextBoxFixture;

TEST_F(TextBoxTest, SettingTheTextRaisesChangeAndPutsTheCaretAtTheStart) {
  // Moves the caret away from 0 first; otherwise the check for 0 below would pass even if put_Text
  // left the caret alone.
  box.put_SelStart(3);
  box.put_Text(u"World");
  EXPECT_EQ(box.get_Text(), u"World");
  EXPECT_EQ(box.get_SelStart(), 0);
  EXPECT_EQ(box.get_SelLength(), 0);
  EXPECT_EQ(changes, 1);
  // Assigning an equal text still raises Change, so the setter may not skip the event when nothing
  // differs.
  box.put_Text(u"World");
  EXPECT_EQ(changes, 2);
}

TEST_F(TextBoxTest, CodeMaySetATextLongerThanMaxLength) {
  box.put_MaxLength(3);
  // MaxLength limits what is typed or pasted, not what code assigns: six characters are kept whole
  // under a limit of 3.
  box.put_Text(u"abcdef");
  EXPECT_EQ(box.get_Text(), u"abcdef");
  EXPECT_EQ(box.get_MaxLength(), 3);
  EXPECT_EQ(testing::errorOf([&] { box.put_MaxLength(-1); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(box.get_MaxLength(), 3);
}

TEST_F(TextBoxTest, SelectionClampsToTheTextAndRefusesNegatives) {
  box.put_SelStart(2);
  // From position 2 of "Hello" only 5 - 2 = 3 characters remain, so 99 becomes 3 and selects
  // "llo".
  box.put_SelLength(99);
  EXPECT_EQ(box.get_SelLength(), 3);
  EXPECT_EQ(box.get_SelText(), u"llo");
  // Clamps to 5, just after the last character, and drops the selection made above.
  box.put_SelStart(99);
  EXPECT_EQ(box.get_SelStart(), 5);
  EXPECT_EQ(box.get_SelLength(), 0);
  EXPECT_EQ(testing::errorOf([&] { box.put_SelStart(-1); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(testing::errorOf([&] { box.put_SelLength(-1); }), ErrorNumber::InvalidPropertyValue);
  EXPECT_EQ(box.get_SelStart(), 5);
}

TEST_F(TextBoxTest, SelTextReplacesTheSelectionAndLeavesTheCaretAfterIt) {
  box.put_SelStart(1);
  box.put_SelLength(3);
  // "ell" gives way to four characters, so the caret lands at 1 + 4 = 5, before the "o", and the
  // whole swap raises one Change.
  box.put_SelText(u"EYYY");
  EXPECT_EQ(box.get_Text(), u"HEYYYo");
  EXPECT_EQ(box.get_SelStart(), 5);
  EXPECT_EQ(box.get_SelLength(), 0);
  EXPECT_EQ(changes, 1);
}

// One key press on "Hello": the selection before it, then the text, caret and Change expected
// after it. The selection must be empty after every case, so no field holds it.
struct EditKeyCase {
  const char* name;
  Long selStart, selLength;
  Integer key;
  const char16_t* text;
  Long caret;
  bool change;
};

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from
// Test and TestWithParam would bring in a second copy of that base.
class TextBoxEditKeyTest : public TextBoxFixture, public ::testing::WithParamInterface<EditKeyCase> {};

TEST_P(TextBoxEditKeyTest, KeyEditsTheText) {
  const EditKeyCase& c = GetParam();
  // The start has to come first, since setting it clears the selected length.
  box.put_SelStart(c.selStart);
  box.put_SelLength(c.selLength);
  changes = 0;
  box.inputKeyDown(c.key, 0);
  EXPECT_EQ(box.get_Text(), c.text);
  EXPECT_EQ(box.get_SelStart(), c.caret);
  EXPECT_EQ(box.get_SelLength(), 0);
  EXPECT_EQ(changes, c.change ? 1 : 0);
}

// A selection of 1, 3 covers "ell": Left collapses it to 1, Right to 1 + 3 = 4, and Back leaves
// "Ho" with the caret at 1. Keys that only move the caret, or find nothing to erase at either end
// of the text, must not raise Change. The first field becomes part of the test name, so it must be
// unique and hold only characters valid there.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextBoxEditKeyTest,
    ::testing::Values(EditKeyCase{"EndFromStart", 0, 0, KeyCode::End, u"Hello", 5, false},
                      EditKeyCase{"EndDropsSelection", 0, 5, KeyCode::End, u"Hello", 5, false},
                      EditKeyCase{"Home", 4, 0, KeyCode::Home, u"Hello", 0, false},
                      EditKeyCase{"LeftSteps", 3, 0, KeyCode::Left, u"Hello", 2, false},
                      EditKeyCase{"LeftStopsAtStart", 0, 0, KeyCode::Left, u"Hello", 0, false},
                      EditKeyCase{"LeftCollapsesToSelectionStart", 1, 3, KeyCode::Left, u"Hello", 1, false},
                      EditKeyCase{"RightSteps", 3, 0, KeyCode::Right, u"Hello", 4, false},
                      EditKeyCase{"RightStopsAtEnd", 5, 0, KeyCode::Right, u"Hello", 5, false},
                      EditKeyCase{"RightCollapsesToSelectionEnd", 1, 3, KeyCode::Right, u"Hello", 4, false},
                      EditKeyCase{"BackErasesBeforeCaret", 2, 0, KeyCode::Back, u"Hllo", 1, true},
                      EditKeyCase{"BackAtStartDoesNothing", 0, 0, KeyCode::Back, u"Hello", 0, false},
                      EditKeyCase{"BackErasesSelection", 1, 3, KeyCode::Back, u"Ho", 1, true},
                      EditKeyCase{"DeleteErasesAfterCaret", 0, 0, KeyCode::Delete, u"ello", 0, true},
                      EditKeyCase{"DeleteAtEndDoesNothing", 5, 0, KeyCode::Delete, u"Hello", 5, false},
                      EditKeyCase{"DeleteErasesSelection", 0, 4, KeyCode::Delete, u"o", 0, true},
                      EditKeyCase{"ReturnIsNotAnEditingKey", 2, 0, KeyCode::Return, u"Hello", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextBoxTest, KeyDownRunsFirstAndMayCancelTheKey) {
  std::vector<std::pair<Integer, Integer>> seen;
  // The key code arrives by reference, and writing 0 to it cancels the key. It is logged before
  // that, so the log shows the key as it came in.
  box.KeyDown = [&](Integer& code, Integer shift) {
    seen.emplace_back(code, shift);
    if (code == KeyCode::Back) code = 0;
  };
  box.put_SelStart(5);
  box.inputKeyDown(KeyCode::Back, 1);
  EXPECT_EQ(box.get_Text(), u"Hello");
  // A key the handler leaves alone must still act: Home takes the caret from 5 to 0.
  box.inputKeyDown(KeyCode::Home, 0);
  EXPECT_EQ(box.get_SelStart(), 0);
  EXPECT_EQ(seen, (std::vector<std::pair<Integer, Integer>>{{KeyCode::Back, 1}, {KeyCode::Home, 0}}));
}

TEST_F(TextBoxTest, TypingReplacesTheSelectionWithinMaxLength) {
  box.put_SelStart(0);
  box.put_SelLength(5);
  // The first character replaces all five selected ones and the second follows it, giving "ab" and
  // two Changes.
  box.inputChar(u'a');
  box.inputChar(u'b');
  EXPECT_EQ(box.get_Text(), u"ab");
  EXPECT_EQ(box.get_SelStart(), 2);
  EXPECT_EQ(changes, 2);
  box.put_MaxLength(3);
  box.inputChar(u'c');
  // The box already holds three of three characters, so this one is refused and raises no Change.
  box.inputChar(u'd');
  EXPECT_EQ(box.get_Text(), u"abc");
  EXPECT_EQ(changes, 3);
  box.put_SelStart(1);
  box.put_SelLength(1);
  // A full box still accepts a character typed over a selected one, because 3 - 1 + 1 = 3 stays
  // within the limit.
  box.inputChar(u'X');
  EXPECT_EQ(box.get_Text(), u"aXc");
}

TEST_F(TextBoxTest, ASingleLineBoxIgnoresEnterEscapeAndControlCharacters) {
  box.put_SelStart(5);
  // Erasing belongs to the key-down path, so the character '\b' must neither insert nor erase
  // anything here.
  for (char16_t ch : {u'\r', u'\x1B', u'\t', u'\b'}) box.inputChar(ch);
  EXPECT_EQ(box.get_Text(), u"Hello");
  EXPECT_EQ(changes, 0);
}

TEST(TextBoxMultiLineTest, EnterTypesALineBreakCountedAgainstMaxLength) {
  CountingHost host;
  TextBox box(host, design(u"Text1", u"ab", true));
  ASSERT_TRUE(box.multiLine());
  box.put_SelStart(1);
  // Enter inserts two characters, moving the caret from 1 to 3 and the length from 2 to 4.
  box.inputChar(u'\r');
  EXPECT_EQ(box.get_Text(), u"a\r\nb");
  EXPECT_EQ(box.get_SelStart(), 3);
  // Leaves room for 5 - 4 = 1 character. A line break needs two, so the next Enter is refused
  // whole instead of being split.
  box.put_MaxLength(5);
  box.inputChar(u'\r');
  EXPECT_EQ(box.get_Text(), u"a\r\nb");
}

// "Hello" with "ll" selected gets what was pasted in place of the selection.
struct PasteCase {
  bool multiLine;
  // Zero means no limit.
  Long maxLength;
  const char16_t* pasted;
  const char16_t* text;
  Long caret;
  int changes;
};

class TextBoxPasteTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(TextBoxPasteTest, PastingReplacesTheSelection) {
  const PasteCase& c = GetParam();
  CountingHost host;
  TextBox box(host, design(u"Text1", u"Hello", c.multiLine));
  int changes = 0;
  box.Change = [&changes] { ++changes; };
  box.put_MaxLength(c.maxLength);
  box.put_SelStart(2);
  box.put_SelLength(2);
  box.inputPaste(c.pasted);
  EXPECT_EQ(box.get_Text(), c.text);
  EXPECT_EQ(box.get_SelStart(), c.caret);
  EXPECT_EQ(box.get_SelLength(), 0);
  EXPECT_EQ(changes, c.changes);
}

// Once "ll" is gone, three characters count against the limit. MaxLength 6 leaves room for three,
// so "wxyz" is cut to "wxy". MaxLength 5 leaves two, which would end in a lone '\r', so only "a"
// goes in. MaxLength 3 leaves none, yet the selection is still removed and one Change raised.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBoxPasteTest,
    ::testing::Values(PasteCase{true, 0, u"x\r\ny", u"Hex\r\nyo", 6, 1},       // the line break stays
                      PasteCase{false, 0, u"x\r\ny", u"Hexo", 3, 1},            // one line only
                      PasteCase{false, 0, u"\r\nx", u"Heo", 2, 1},              // nothing but the selection goes
                      PasteCase{true, 6, u"wxyz", u"Hewxyo", 5, 1},             // cut at MaxLength
                      PasteCase{true, 5, u"a\r\nb", u"Heao", 3, 1},             // no half line break
                      PasteCase{false, 3, u"abc", u"Heo", 2, 1}));             // no room at all

TEST(TextBoxPastingTest, PastingNothingWithNothingSelectedChangesNothing) {
  CountingHost host;
  TextBox box(host, design(u"Text1", u"Hello"));
  int changes = 0;
  box.Change = [&changes] { ++changes; };
  // There is nothing to insert and nothing to remove, so Change stays silent; with a selection, an
  // empty paste would delete it.
  box.inputPaste(u"");
  EXPECT_EQ(box.get_Text(), u"Hello");
  EXPECT_EQ(changes, 0);
}

TEST(TextBoxFontTest, NothingIsRefused) {
  CountingHost host;
  TextBox box(host, design(u"Text1"));
  FontRef font = box.get_Font();
  // A new box already has a font, and refusing null below must leave that same one in place.
  ASSERT_TRUE(font);
  EXPECT_EQ(testing::errorOf([&] { box.putref_Font(nullptr); }), ErrorNumber::ObjectNotSet);
  EXPECT_EQ(box.get_Font(), font);
  auto other = Font::create();
  box.putref_Font(other);
  EXPECT_EQ(box.get_Font(), other);
}

// --- ComboBox -------------------------------------------------------------

struct ComboBoxTest : ::testing::Test {
  CountingHost host;
  ComboBox combo{host, design(u"Combo1", u"Combo1")};
  std::vector<std::string> events;
  void SetUp() override {
    // The items go in before the handlers are attached, so each test starts with Red 0, Green 1,
    // Blue 2 and an empty event log.
    combo.AddItem(u"Red");
    combo.AddItem(u"Green");
    combo.AddItem(u"Blue");
    // Logs the text as it reads inside the handler, which also proves that the field is filled
    // before the event is raised.
    combo.Change = [this] { events.push_back("Change " + toUtf8(combo.get_Text())); };
    combo.Click = [this] { events.push_back("Click " + toUtf8(combo.get_Text())); };
  }
};

TEST_F(ComboBoxTest, SettingTheTextRaisesChangeAndSelectsTheMatchingItem) {
  EXPECT_EQ(combo.get_Text(), u"Combo1");
  combo.put_Text(u"Green");
  EXPECT_EQ(combo.get_ListIndex(), 1);
  // Matching respects case: "green" is not the item "Green", so the selection is lost while the
  // text stays as given.
  combo.put_Text(u"green");
  EXPECT_EQ(combo.get_ListIndex(), -1);
  EXPECT_EQ(events, (std::vector<std::string>{"Change Green", "Change green"}));
}

TEST_F(ComboBoxTest, SettingListIndexFillsTheTextThenRaisesClickEveryTime) {
  combo.put_ListIndex(2);
  combo.put_ListIndex(2);
  EXPECT_EQ(combo.get_Text(), u"Blue");
  EXPECT_EQ(events, (std::vector<std::string>{"Click Blue", "Click Blue"}));
  // Deselecting empties the field but raises neither Click nor Change, so the log stays at two
  // entries.
  combo.put_ListIndex(-1);
  EXPECT_EQ(combo.get_ListIndex(), -1);
  EXPECT_EQ(combo.get_Text(), u"");
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(ComboBoxTest, AListIndexOutsideTheListIsRefused) {
  combo.put_ListIndex(0);
  // With three items 0 to 2 are valid and -1 deselects, which makes 3 and -2 the nearest values to
  // refuse.
  for (Integer bad : {Integer(3), Integer(-2)})
    EXPECT_EQ(testing::errorOf([&] { combo.put_ListIndex(bad); }), ErrorNumber::InvalidPropertyValue) << bad;
  EXPECT_EQ(combo.get_ListIndex(), 0);
  EXPECT_EQ(combo.get_Text(), u"Red");
}

TEST_F(ComboBoxTest, ListEditsKeepTheSelectionOnItsItem) {
  combo.put_ListIndex(1);
  // Inserting ahead of Green pushes it from 1 to 2, and the index must follow the item, not the
  // position.
  combo.AddItem(u"Black", 0);
  EXPECT_EQ(combo.get_ListIndex(), 2);
  EXPECT_EQ(combo.get_List(2), u"Green");
  combo.RemoveItem(0);
  EXPECT_EQ(combo.get_ListIndex(), 1);
  // The selected item itself goes, so nothing is selected, although Blue now sits at index 1.
  combo.RemoveItem(1);
  EXPECT_EQ(combo.get_ListIndex(), -1);
  EXPECT_EQ(combo.get_ListCount(), 2);
  EXPECT_EQ(combo.get_List(1), u"Blue");
  // Reading an item outside the list gives an empty text, whereas ItemData raises an error for
  // such an index.
  EXPECT_EQ(combo.get_List(2), u"");
  EXPECT_EQ(combo.get_List(-1), u"");
}

TEST_F(ComboBoxTest, BadIndexesRaiseTheirNumbersAndChangeNothing) {
  // An insert may use the index just past the end, so with three items 3 appends and 4 is the
  // first refused. Removing and reading ItemData stop at 2.
  EXPECT_EQ(testing::errorOf([&] { combo.AddItem(u"x", 4); }), ErrorNumber::InvalidCall);
  EXPECT_EQ(testing::errorOf([&] { combo.RemoveItem(3); }), ErrorNumber::InvalidCall);
  EXPECT_EQ(testing::errorOf([&] { combo.RemoveItem(-1); }), ErrorNumber::InvalidCall);
  EXPECT_EQ(testing::errorOf([&] { combo.get_ItemData(3); }), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_EQ(testing::errorOf([&] { combo.put_ItemData(-1, 5); }), ErrorNumber::InvalidPropertyArrayIndex);
  EXPECT_EQ(combo.get_ListCount(), 3);
  combo.AddItem(u"White", 3);
  EXPECT_EQ(combo.get_List(3), u"White");
}

TEST_F(ComboBoxTest, ItemDataTravelsWithItsItem) {
  combo.put_ItemData(2, 42);
  EXPECT_EQ(combo.get_ItemData(0), 0);
  // Blue moves from 2 to 1 and must bring its 42 along; an item that was given no data reads 0.
  combo.RemoveItem(0);
  EXPECT_EQ(combo.get_ItemData(1), 42);
}

TEST_F(ComboBoxTest, ClearEmptiesTheListAndTheField) {
  combo.put_ListIndex(0);
  combo.Clear();
  EXPECT_EQ(combo.get_ListCount(), 0);
  EXPECT_EQ(combo.get_ListIndex(), -1);
  EXPECT_EQ(combo.get_Text(), u"");
}

TEST_F(ComboBoxTest, PickingAnItemIsAClickWithTheItemsText) {
  // The field goes from "Combo1" to "Green", yet a pick raises only Click and no Change.
  combo.inputPick(1);
  EXPECT_EQ(combo.get_ListIndex(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"Click Green"}));
  EXPECT_EQ(testing::errorOf([&] { combo.inputPick(5); }), ErrorNumber::InvalidPropertyValue);
}

TEST_F(ComboBoxTest, UpAndDownPickNeighboursOtherKeysEdit) {
  // From no selection, Down goes to 0 and then 1, and Up returns to 0. The second Up has nowhere
  // to go and raises nothing, hence three clicks for four keys.
  combo.inputKeyDown(KeyCode::Down, 0);
  combo.inputKeyDown(KeyCode::Down, 0);
  combo.inputKeyDown(KeyCode::Up, 0);
  combo.inputKeyDown(KeyCode::Up, 0);
  EXPECT_EQ(combo.get_ListIndex(), 0);
  // End puts the caret after "Red", Back leaves "Re" and the typed character makes "Rex"; these
  // edits raise Change, not Click.
  combo.inputKeyDown(KeyCode::End, 0);
  combo.inputKeyDown(KeyCode::Back, 0);
  combo.inputChar(u'x');
  EXPECT_EQ(combo.get_Text(), u"Rex");
  EXPECT_EQ(events,
            (std::vector<std::string>{"Click Red", "Click Green", "Click Red", "Change Re", "Change Rex"}));
}

TEST_F(ComboBoxTest, KeyDownMayCancelTheKey) {
  combo.KeyDown = [](Integer& code, Integer) {
    if (code == KeyCode::Down) code = 0;
  };
  combo.inputKeyDown(KeyCode::Down, 0);
  EXPECT_EQ(combo.get_ListIndex(), -1);
  EXPECT_TRUE(events.empty());
}

// --- Label ----------------------------------------------------------------

struct LabelTest : ::testing::Test {
  CountingHost host;
  // Labels receive this by reference, so the fixture owns it and it outlasts the labels made in a
  // test body.
  std::unique_ptr<TextMeasurer> measurer = headless::NewFreeTypeMeasurer();

  ChildDesign autoSized() {
    ChildDesign d = design(u"Label1", u"Please Wait ... ");
    d.autoSize = true;
    return d;
  }
  Single widthOf(Label& label, const String& caption) {
    label.put_Caption(caption);
    return label.get_Width();
  }
};

TEST_F(LabelTest, AnAutoSizeLabelTakesItsCaptionsWidthAndALinesHeight) {
  Label label(host, autoSized(), *measurer);
  Font font;
  EXPECT_EQ(label.get_Width(), measurer->textWidth(u"Please Wait ... ", font));
  EXPECT_EQ(label.get_Height(), measurer->lineHeight(font));
  // The two checks above compare the measurer with itself and would also hold at zero; this one
  // shows that a line has a real height.
  EXPECT_GT(label.get_Height(), 0);
}

// Counts what reaches the font engine.
class CountingMeasurer : public TextMeasurer {
 public:
  explicit CountingMeasurer(TextMeasurer& real) : real_(real) {}
  // The comma operator counts first and then returns the real measurer's result, so a label gets
  // the same sizes with or without the counter.
  Single textWidth(StringView text, const Font& font) override { return ++calls, real_.textWidth(text, font); }
  Single latin1Width(Latin1View text, const Font& font) override { return ++calls, real_.latin1Width(text, font); }
  Single lineHeight(const Font& font) override { return ++calls, real_.lineHeight(font); }
  TextExtent textExtent(StringView text, const Font& font) override {
    return ++calls, real_.textExtent(text, font);
  }
  int calls = 0;

 private:
  TextMeasurer& real_;
};

TEST_F(LabelTest, ALabelThatSizesItselfMeasuresNothingUntilItsExtentIsAskedFor) {
  CountingMeasurer counting(*measurer);
  Label label(host, autoSized(), counting);
  EXPECT_EQ(counting.calls, 0) << "made without measuring";
  const int changes = host.changes;
  // The expected values come straight from the real measurer, which keeps them out of the count.
  EXPECT_EQ(label.get_Height(), measurer->lineHeight(Font()));
  EXPECT_EQ(label.get_Width(), measurer->textWidth(u"Please Wait ... ", Font()));
  // Height and width were both read, so one textExtent or similar call must serve both and the
  // label must keep the result.
  EXPECT_EQ(counting.calls, 1) << "measured once, when first asked";
  EXPECT_EQ(host.changes, changes) << "the extent it had from the start is no change";
}

// Whatever sets the extent before anything read it acts on the label as
// made, fitted to its caption.
TEST_F(LabelTest, AnExtentSetBeforeTheFirstReadStays) {
  const Single fitted = measurer->textWidth(u"Please Wait ... ", Font());
  const Single line = measurer->lineHeight(Font());
  struct Case {
    const char* what;
    std::function<void(Label&)> set;
    Single width, height;
  };
  // "Width as designed" sets the 1200 the label was designed with: a setter that compared with the
  // unfitted width would see no change, and the later fit would overwrite it. "AutoSize off" must
  // keep the fitted extent, not fall back to the design's 1200 by 300.
  const Case cases[] = {
      {"Width", [](Label& l) { l.put_Width(300); }, 300, line},
      {"Width as designed", [](Label& l) { l.put_Width(1200); }, 1200, line},
      {"Height", [](Label& l) { l.put_Height(600); }, fitted, 600},
      {"Move", [](Label& l) { l.Move(10, 20, 700, 800); }, 700, 800},
      {"AutoSize off", [](Label& l) { l.put_AutoSize(False); }, fitted, line},
      {"Left only", [](Label& l) { l.put_Left(50); }, fitted, line},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh label, because reading the extent fits it and would spoil the next
    // case.
    Label label(host, autoSized(), *measurer);
    c.set(label);
    EXPECT_EQ(label.get_Width(), c.width) << c.what;
    EXPECT_EQ(label.get_Height(), c.height) << c.what;
  }
}

TEST_F(LabelTest, WidthsFollowTheRealGlyphs) {
  Label label(host, autoSized(), *measurer);
  Single wide = widthOf(label, u"WWW"), narrow = widthOf(label, u"iii");
  EXPECT_GT(wide, narrow);
  EXPECT_EQ(widthOf(label, u""), 0);
  EXPECT_EQ(widthOf(label, u"WWW"), wide);
  Single previous = 0;
  // Each prefix adds one character, the last a blank, so a trailing space must widen the label
  // too.
  for (const char16_t* prefix : {u"N", u"Na", u"Nam", u"Name", u"Name "}) {
    Single w = widthOf(label, prefix);
    EXPECT_GT(w, previous) << toUtf8(prefix);
    // A remainder here would mean that the width ends partway through a pixel.
    EXPECT_EQ(Long(w) % TwipsPerPixel, 0) << "whole pixels";
    previous = w;
  }
}

TEST_F(LabelTest, ANewFontRefitsTheLabel) {
  Label label(host, autoSized(), *measurer);
  Single regular = widthOf(label, u"Total amount");
  auto bold = Font::create();
  bold->Bold = True;
  label.putref_Font(bold);
  // Bold may come out as wide as regular, so only a lower bound is asked; the larger size below
  // must be strictly wider and taller.
  EXPECT_GE(label.get_Width(), regular);
  auto large = Font::create();
  large->Size = 16;
  label.putref_Font(large);
  EXPECT_GT(label.get_Width(), regular);
  EXPECT_GT(label.get_Height(), measurer->lineHeight(Font()));
  EXPECT_EQ(testing::errorOf([&] { label.putref_Font(nullptr); }), ErrorNumber::ObjectNotSet);
  EXPECT_EQ(label.get_Font(), large);
}

TEST_F(LabelTest, WidthForTellsTheWidthACaptionWouldGiveAndChangesNothing) {
  Label label(host, autoSized(), *measurer);
  const Single before = label.get_Width();
  const int changes = host.changes;
  // Latin-1 codes match the first 256 Unicode code points, so byte 0xEB is U+00EB and both
  // spellings must measure alike.
  const unsigned char latin1[] = {'Z', 'o', 0xEB};
  EXPECT_EQ(label.widthFor(u"Total amount"), measurer->textWidth(u"Total amount", Font()));
  EXPECT_EQ(label.widthFor(Latin1View(latin1)), measurer->textWidth(u"Zo\u00EB", Font()));
  EXPECT_EQ(label.widthFor(u""), 0);
  EXPECT_EQ(label.get_Caption(), u"Please Wait ... ");
  EXPECT_EQ(label.get_Width(), before);
  EXPECT_EQ(host.changes, changes);

  Label fixed(host, design(u"Label1", u"x"), *measurer);
  EXPECT_EQ(fixed.widthFor(u"A much longer caption than before"), 1200) << "a label that does not size itself";
}

TEST_F(LabelTest, WithoutAutoSizeTheDesignSizeStaysUntilAutoSizeIsSet) {
  Label label(host, design(u"Label1", u"x"), *measurer);
  label.put_Caption(u"A much longer caption than before");
  EXPECT_EQ(label.get_Width(), 1200);
  EXPECT_EQ(label.get_AutoSize(), False);
  // Switching AutoSize on must fit the caption assigned earlier, without another put_Caption.
  label.put_AutoSize(True);
  EXPECT_EQ(label.get_Width(), measurer->textWidth(u"A much longer caption than before", Font()));
}

// --- Frame, pictures, menus ----------------------------------------------

TEST(FrameTest, TheDesignTextIsTheCaption) {
  CountingHost host;
  Frame frame(host, design(u"Frame1", u"Progress"));
  EXPECT_EQ(frame.get_Caption(), u"Progress");
  frame.put_Caption(u"Done");
  EXPECT_EQ(frame.get_Caption(), u"Done");
}

TEST(PictureControlsTest, PicturesAreHeldByReference) {
  CountingHost host;
  Image image(host, design(u"imgChecked"));
  PictureBox box(host, design(u"Picture1"));
  EXPECT_FALSE(image.get_Picture());
  auto picture = std::make_shared<Picture>(18, 19);
  image.putref_Picture(picture);
  box.putref_Picture(picture);
  // Checks for the same object, so a control that kept a copy of equal size would fail.
  EXPECT_EQ(image.get_Picture(), picture);
  EXPECT_EQ(box.get_Picture(), picture);
  EXPECT_EQ(host.changes, 2);
}

TEST(MenuTest, ItemsAreFoundByNameAnywhereBelow) {
  Menu menu(u"copy", u"Copy");
  menu.addItem(u"select", u"Select &All");
  // This reference is used after another item has been added, so items must not move in memory as
  // their menu grows.
  Menu& sep = menu.addItem(u"sep", u"-");
  Menu& more = menu.addItem(u"more", u"More");
  Menu& deep = more.addItem(u"deep", u"Deep");
  EXPECT_EQ(menu.item(u"deep"), &deep);
  EXPECT_EQ(menu.item(u"sep"), &sep);
  EXPECT_EQ(menu.item(u"none"), nullptr);
  EXPECT_TRUE(sep.isSeparator());
  EXPECT_FALSE(more.isSeparator());
  // "deep" belongs to "more", so only three items are direct. ASSERT stops the test before the
  // next line indexes a shorter list.
  ASSERT_EQ(menu.items().size(), 3u);
  EXPECT_EQ(menu.items()[0]->get_Caption(), u"Select &All");
}

TEST(MenuTest, ClickReachesItsHandler) {
  Menu menu(u"copy", u"Copy");
  menu.raiseClick();  // no handler yet: nothing happens
  int clicks = 0;
  menu.Click = [&] { ++clicks; };
  // The click raised before the handler was set is not replayed, so the count is 1.
  menu.raiseClick();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace korvel
