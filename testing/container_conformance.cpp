/*
 * Checks the behaviour controls rely on from a container, running the same tests against whichever
 * backend is given as the parameter. SetUp makes the backend and places a ProbeControl, whose
 * handlers write what reaches them into a log; a test then acts on the site, the children or the
 * backend and compares the log or the resulting state. The log is cleared after that placement, so
 * tests that look at Initialize and Resize on creation place a probe of their own. Probes are
 * placed through the wrapper from faults, which lets a test make a focus request fail.
 */
#include "testing/container_conformance.h"
#include "testing/expect_error.h"

#include "korvel/platform/base/error.h"
#include "korvel/platform/base/text.h"
#include "testing/temp_dir.h"

namespace korvel::testing {

namespace {

ChildDesign child(String name, Single left, Single top, String text = String(), String parent = String()) {
  ChildDesign d;
  d.name = std::move(name);
  d.left = left;
  d.top = top;
  d.width = 1200;
  d.height = 300;
  d.text = std::move(text);
  d.parent = std::move(parent);
  return d;
}

ChildDesign autoSizeLabel() {
  ChildDesign d = child(u"Label1", 300, 2400, u"Please Wait ... ");
  d.autoSize = true;
  return d;
}

// Drops the fraction, so the log reads 2000x1000; std::to_string of the Single itself would give
// 2000.000000.
std::string number(Single v) { return std::to_string(Long(v)); }

}  // namespace

// The order in which the children are added matters to the stacking test, which expects Text1 at
// the bottom and Label1 on top. Text2 names Frame1 as its parent, and the focus tests reach it by
// hiding or disabling the frame.
ProbeControl::ProbeControl(ControlSite& site)
    : UserControl(site),
      Text1(site.AddTextBox(child(u"Text1", 100, 100))),
      Frame1(site.AddFrame(child(u"Frame1", 100, 600, u"Frame1"))),
      Text2(site.AddTextBox(child(u"Text2", 50, 50, String(), u"Frame1"))),
      Combo1(site.AddComboBoxArray(child(u"Combo1", 1680, 1575, u"Combo1"))),
      Label1(site.AddLabel(autoSizeLabel())),
      copy(site.AddMenu(u"copy", u"Copy")) {
  Text1.KeyDown = [this](Integer& code, Integer) {
    // Logged before the hook runs, so keys that the hook delivers itself appear after this one.
    log.push_back("Text1 KeyDown " + std::to_string(code));
    if (onText1KeyDown) onText1KeyDown(code);
  };
  copy.Click = [this] { log.push_back("copy Click"); };
  const std::pair<const char16_t*, const char16_t*> items[] = {
      {u"select", u"Select &All"}, {u"sep", u"-"}, {u"salin", u"Copy"}};
  for (auto [name, caption] : items) {
    Menu& item = copy.addItem(name, caption);
    // The lambda keeps its own std::string of the name, which outlives the loop. The log shows
    // this name and not the caption: the item captioned Copy logs "salin Click".
    item.Click = [this, name = toUtf8(name)] { log.push_back(name + " Click"); };
  }
}

void ProbeControl::Initialize() {
  log.push_back("Initialize " + number(site().get_Width()) + "x" + number(site().get_Height()));
}

void ProbeControl::Resize() {
  log.push_back("Resize " + number(site().get_Width()) + "x" + number(site().get_Height()));
}

void ProbeControl::ReadProperties(PropertyBag& bag) {
  // The default "none" makes a bag without a Caption show up in the log as such.
  log.push_back("ReadProperties " + toUtf8(bag.ReadProperty(u"Caption", String(u"none")).toString()));
}

void ContainerConformance::SetUp() {
  // googletest calls SetUp before each test, so focus, queued keys and recorded message boxes do
  // not carry over from one to the next.
  backend = GetParam().make();
  probe = &place(ProbeWidth, ProbeHeight);
  probe->log.clear();
}

ProbeControl& ContainerConformance::place(Single width, Single height, PropertyBag* saved) {
  return backend->placeProbe(width, height, faults.wrapping(), saved);
}

::testing::internal::ParamGenerator<ContainerBackendMaker> onBackend(ContainerBackendMaker maker) {
  // A single value, so one instantiation runs the suite for one backend.
  return ::testing::Values(std::move(maker));
}

// Each backend's tests instantiate the suite; other programs that link the
// test support for its helpers need not.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ContainerConformance);

// googletest puts this into the test's name and accepts only letters, digits and underscores
// there, so a maker's name has to keep to those.
std::string ContainerConformanceName(const ::testing::TestParamInfo<ContainerBackendMaker>& info) {
  return info.param.name;
}

// --- lifecycle and extent ---------------------------------------------------

TEST_P(ContainerConformance, InitializeRunsOnceThenResizeWithTheExtent) {
  // The fixture's probe has had its log cleared, so a second one is placed to see the entries of
  // its creation.
  ProbeControl& other = place(2000, 1000);
  EXPECT_EQ(other.log, (std::vector<std::string>{"Initialize 2000x1000", "Resize 2000x1000"}));
  EXPECT_EQ(other.site().get_Width(), 2000);
  EXPECT_EQ(other.site().get_Height(), 1000);
}

TEST_P(ContainerConformance, ALoadedControlReadsItsSettingsAfterResize) {
  PropertyBag saved;
  saved.WriteProperty(u"Caption", String(u"saved"));
  ProbeControl& loaded = place(2000, 1000, &saved);
  EXPECT_EQ(loaded.log,
            (std::vector<std::string>{"Initialize 2000x1000", "Resize 2000x1000", "ReadProperties saved"}));
}

TEST_P(ContainerConformance, EverySetExtentSendsResizeWithTheNewExtent) {
  backend->resize(*probe, 3000, 2500);
  // The same extent again: a backend that skips Resize when nothing changed fails here.
  backend->resize(*probe, 3000, 2500);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"Resize 3000x2500", "Resize 3000x2500"}));
  EXPECT_EQ(site().get_Width(), 3000);
  EXPECT_EQ(site().get_Height(), 2500);
}

TEST_P(ContainerConformance, PointerAndIconAreKept) {
  site().put_MousePointer(MousePointerValue::Hourglass);
  EXPECT_EQ(site().get_MousePointer(), MousePointerValue::Hourglass);
  auto icon = std::make_shared<Picture>(32, 32);
  site().putref_MouseIcon(icon);
  EXPECT_EQ(site().get_MouseIcon(), icon);
  site().putref_MouseIcon(nullptr);
  EXPECT_FALSE(site().get_MouseIcon());
}

TEST_P(ContainerConformance, PropertyChangesAreRecordedInOrder) {
  site().PropertyChanged(u"Cols");
  site().PropertyChanged(u"Font");
  // A repeated name must be recorded again, not merged with the earlier one.
  site().PropertyChanged(u"Cols");
  EXPECT_EQ(backend->propertyChanges(*probe), (std::vector<String>{u"Cols", u"Font", u"Cols"}));
}

// --- children -----------------------------------------------------------------

TEST_P(ContainerConformance, LaterChildrenStackAboveAndZOrderRestacks) {
  auto order = backend->stacking(*probe);
  // Text1, Frame1, Text2 inside the frame, Combo1(0) and Label1; the menu is not among them.
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order.front(), &probe->Text1);
  EXPECT_EQ(order.back(), &probe->Label1);
  // The list runs from bottom to top: ZOrder(0) moves a child to its end, ZOrder(1) to its start.
  probe->Text1.ZOrder(0);
  EXPECT_EQ(backend->stacking(*probe).back(), &probe->Text1);
  probe->Text1.ZOrder(1);
  EXPECT_EQ(backend->stacking(*probe).front(), &probe->Text1);
  // Restacking moves the child, so the count is still five.
  EXPECT_EQ(backend->stacking(*probe).size(), 5u);
}

TEST_P(ContainerConformance, LoadMakesAHiddenCopyOfTheFirstElementsDesign) {
  ComboBox& first = probe->Combo1(0);
  // The first element is changed before the load to tell its design from its present state: the
  // copy must have Left 1680 and the text Combo1, not 5000 and "changed".
  first.put_Left(5000);
  first.put_Text(u"changed");
  EXPECT_EQ(testing::errorOf([&] { probe->Combo1(1); }), ErrorNumber::ControlArrayElementMissing);
  ComboBox& second = probe->Combo1.Load(1);
  EXPECT_EQ(&probe->Combo1(1), &second);
  EXPECT_EQ(second.index(), 1);
  EXPECT_EQ(second.get_Visible(), False);
  EXPECT_EQ(second.get_Left(), 1680);
  EXPECT_EQ(second.get_Text(), u"Combo1");
  EXPECT_EQ(probe->Combo1.UBound(), 1);
  EXPECT_EQ(backend->stacking(*probe).back(), &second);
}

TEST_P(ContainerConformance, LoadingAnExistingElementIsRefused) {
  probe->Combo1.Load(1);
  EXPECT_EQ(testing::errorOf([&] { probe->Combo1.Load(1); }), ErrorNumber::ObjectAlreadyLoaded);
  // Element 0 exists from the design, so loading it is refused though no Load ever made it.
  EXPECT_EQ(testing::errorOf([&] { probe->Combo1.Load(0); }), ErrorNumber::ObjectAlreadyLoaded);
  EXPECT_EQ(probe->Combo1.Count(), 2);
}

TEST_P(ContainerConformance, AnAutoSizeLabelMeasuresWithRealGlyphs) {
  // Both captions have three letters, so a width worked out from the number of characters would
  // come out equal and fail the comparison.
  probe->Label1.put_Caption(u"WWW");
  Single wide = probe->Label1.get_Width();
  probe->Label1.put_Caption(u"iii");
  EXPECT_GT(wide, probe->Label1.get_Width());
  probe->Label1.put_Caption(u"");
  EXPECT_EQ(probe->Label1.get_Width(), 0);
  // With no text the width is zero, but the label keeps a height.
  EXPECT_GT(probe->Label1.get_Height(), 0);
}

// --- focus ------------------------------------------------------------------------

TEST_P(ContainerConformance, AFocusRequestThatFailsRaises5AndLeavesTheFocus) {
  // Gives the focus a known holder, so that a failed request can be seen to leave it there.
  probe->Text1.SetFocus();
  ComboBox& combo = probe->Combo1(0);
  // With a countdown of 0 the very next request fails. The fault is then used up, and the second
  // SetFocus below succeeds.
  faults.failFocus(combo, {.countdown = 0, .error = ErrorNumber::InvalidCall});
  EXPECT_EQ(testing::errorOf([&] { combo.SetFocus(); }), ErrorNumber::InvalidCall);
  EXPECT_EQ(backend->focused(), &probe->Text1);
  combo.SetFocus();
  EXPECT_EQ(backend->focused(), &combo);
}

// A text box, one inside a frame, a combo box and an element loaded later:
// each window's focus request reaches the wrapper the control was given.
TEST_P(ContainerConformance, EveryWindowsFocusRequestPassesThroughTheWrapper) {
  // Load leaves the element hidden, and a hidden window cannot take the focus, so it is shown
  // first.
  probe->Combo1.Load(1).put_Visible(True);
  struct Case {
    const char* name;
    Window& window;
    Window& focusedBefore;
  };
  // Each case starts with the focus on a different window from the one under test; otherwise a
  // failed request could not be told from a successful one.
  const Case cases[] = {{"Text1", probe->Text1, probe->Text2},
                        {"Text2 in Frame1", probe->Text2, probe->Text1},
                        {"Combo1(0)", probe->Combo1(0), probe->Text1},
                        {"Combo1(1) loaded", probe->Combo1(1), probe->Text1}};
  for (const Case& c : cases) {
    c.focusedBefore.SetFocus();
    faults.failFocus(c.window, {.countdown = 0, .error = ErrorNumber::InvalidCall});
    EXPECT_EQ(testing::errorOf([&] { c.window.SetFocus(); }), ErrorNumber::InvalidCall) << c.name;
    EXPECT_EQ(backend->focused(), &c.focusedBefore) << c.name;
    c.window.SetFocus();
    EXPECT_EQ(backend->focused(), &c.window) << c.name;
  }
}

TEST_P(ContainerConformance, HiddenOrDisabledWindowsCannotTakeTheFocus) {
  probe->Text1.SetFocus();
  probe->Combo1(0).put_Visible(False);
  EXPECT_EQ(testing::errorOf([&] { probe->Combo1(0).SetFocus(); }), ErrorNumber::InvalidCall);
  // Each obstacle is removed before the next is set, so that a refusal has one cause.
  probe->Combo1(0).put_Visible(True);
  probe->Combo1(0).put_Enabled(False);
  EXPECT_EQ(testing::errorOf([&] { probe->Combo1(0).SetFocus(); }), ErrorNumber::InvalidCall);
  // Text2 stays visible in its own right; its hidden frame is what makes it refuse.
  probe->Frame1.put_Visible(False);
  EXPECT_EQ(testing::errorOf([&] { probe->Text2.SetFocus(); }), ErrorNumber::InvalidCall);
  EXPECT_EQ(backend->focused(), &probe->Text1);
  probe->Frame1.put_Visible(True);
  probe->Frame1.put_Enabled(False);  // a container disabled, its child shown and enabled
  EXPECT_EQ(testing::errorOf([&] { probe->Text2.SetFocus(); }), ErrorNumber::InvalidCall);
  EXPECT_EQ(backend->focused(), &probe->Text1);
  probe->Frame1.put_Enabled(True);
  probe->Text2.SetFocus();
  EXPECT_EQ(backend->focused(), &probe->Text2);
}

TEST_P(ContainerConformance, HidingTheFocusedWindowOrItsContainerTakesTheFocusAway) {
  probe->Text1.SetFocus();
  probe->Text1.put_Visible(False);
  // The focus is expected to go to no window at all, not to pass to another child.
  EXPECT_EQ(backend->focused(), nullptr);
  probe->Text2.SetFocus();
  probe->Frame1.put_Visible(False);
  EXPECT_EQ(backend->focused(), nullptr);
}

// --- keys and the message pump -----------------------------------------------------

TEST_P(ContainerConformance, SendKeysIsQueuedUntilThePump) {
  probe->Text1.put_Text(u"abc");
  probe->Text1.SetFocus();
  site().SendKeys(u"{END}x");
  // Still 0: {END} has not moved the caret, which shows that the keys are waiting.
  EXPECT_EQ(probe->Text1.get_SelStart(), 0);
  EXPECT_EQ(probe->Text1.get_Text(), u"abc");
  EXPECT_TRUE(probe->log.empty());
  site().DoEvents();
  // {END} puts the caret at 3, behind "abc"; x goes in there and moves it to 4.
  EXPECT_EQ(probe->Text1.get_Text(), u"abcx");
  EXPECT_EQ(probe->Text1.get_SelStart(), 4);
  // 35 is the End key. The typed x adds no KeyDown entry.
  EXPECT_EQ(probe->log, (std::vector<std::string>{"Text1 KeyDown 35"}));
}

TEST_P(ContainerConformance, KeystrokesGoToTheWindowFocusedWhenTheyAreDelivered) {
  probe->Text1.SetFocus();
  site().SendKeys(u"ok");
  probe->Combo1(0).put_Text(u"");
  // The focus moves between sending and pumping, so the text must arrive in the combo box although
  // Text1 had the focus when it was sent.
  probe->Combo1(0).SetFocus();
  site().DoEvents();
  EXPECT_EQ(probe->Combo1(0).get_Text(), u"ok");
  EXPECT_EQ(probe->Text1.get_Text(), u"");
}

TEST_P(ContainerConformance, AnUnreadableKeyScriptRaises5AndQueuesNothing) {
  probe->Text1.SetFocus();
  // The readable "a" before the bad key must not be queued either, so the script has to be read to
  // its end before anything is.
  EXPECT_EQ(testing::errorOf([&] { site().SendKeys(u"a{NOSUCHKEY}"); }), ErrorNumber::InvalidCall);
  site().DoEvents();
  EXPECT_EQ(probe->Text1.get_Text(), u"");
}

TEST_P(ContainerConformance, DoEventsRunsHandlersThatReenterIt) {
  probe->Text1.put_Text(u"abc");
  probe->Text1.SetFocus();
  probe->onText1KeyDown = [this](Integer& code) {
    // {HOME} comes through this same hook; without the return it would send another {HOME} from
    // inside the nested pump, and so on without end.
    if (code != KeyCode::End) return;
    site().SendKeys(u"{HOME}");
    site().DoEvents();
    probe->log.push_back("caret " + std::to_string(probe->Text1.get_SelStart()));
  };
  site().SendKeys(u"{END}");
  site().DoEvents();
  // The hook runs before End has moved the caret. The nested pump delivers Home (36) and leaves
  // the caret at 0; only then does End take effect, which is why the caret finishes at 3.
  EXPECT_EQ(probe->log, (std::vector<std::string>{"Text1 KeyDown 35", "Text1 KeyDown 36", "caret 0"}));
  EXPECT_EQ(probe->Text1.get_SelStart(), 3);
}

// --- popup menu ---------------------------------------------------------------------

TEST_P(ContainerConformance, PopupRaisesTheMenusClickThenTheChosenItems) {
  // The answer is an item's name, not its caption, and must be set before PopupMenu asks for it.
  backend->answerNextPopup(u"select");
  site().PopupMenu(probe->copy);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"copy Click", "select Click"}));
}

TEST_P(ContainerConformance, ADismissedPopupRaisesOnlyTheMenusClick) {
  backend->answerNextPopup(String());
  site().PopupMenu(probe->copy);
  backend->answerNextPopup(u"salin");
  site().PopupMenu(probe->copy);
  site().PopupMenu(probe->copy);  // the answer served one popup
  EXPECT_EQ(probe->log, (std::vector<std::string>{"copy Click", "copy Click", "salin Click", "copy Click"}));
}

// The menu's own Click runs before its items are shown, so what it changes
// in them holds for this popup.
TEST_P(ContainerConformance, TheMenusClickRunsBeforeItsItemsAreShown) {
  // Replaces the probe's own handler, so it has to write the log entry itself.
  probe->copy.Click = [this] {
    probe->log.push_back("copy Click");
    probe->copy.item(u"select")->put_Enabled(False);
  };
  backend->answerNextPopup(u"select");
  site().PopupMenu(probe->copy);
  // The answer names select, but the item was disabled by the time the popup looked, so no "select
  // Click" follows.
  EXPECT_EQ(probe->log, (std::vector<std::string>{"copy Click"}));
}

TEST_P(ContainerConformance, ADisabledItemCannotBeChosen) {
  probe->copy.item(u"select")->put_Enabled(False);
  backend->answerNextPopup(u"select");
  site().PopupMenu(probe->copy);
  EXPECT_EQ(probe->log, (std::vector<std::string>{"copy Click"}));
}

// --- system services -----------------------------------------------------------------

TEST_P(ContainerConformance, TheClipboardHoldsPlainText) {
  Clipboard& clipboard = site().clipboard();
  clipboard.SetText(u"old");
  // Cleared after text was set, so the empty result comes from Clear and not from a clipboard that
  // held nothing.
  clipboard.Clear();
  EXPECT_EQ(clipboard.GetText(), u"");
  clipboard.SetText(u"a\tb\r\nc\td");
  // The clipboard is fetched from the site again, and tabs and line breaks must come back
  // unchanged.
  EXPECT_EQ(site().clipboard().GetText(), u"a\tb\r\nc\td");
}

TEST_P(ContainerConformance, MessageBoxesAreShownAndAnswered) {
  site().MsgBox(u"Invalid Row value");
  site().MsgBox(u"Thank you");
  // The texts are kept in the order shown, and both calls return without anyone at the screen.
  EXPECT_EQ(backend->messageBoxes(), (std::vector<String>{u"Invalid Row value", u"Thank you"}));
}

TEST_P(ContainerConformance, FileChannelsReachTheRealFileSystem) {
  TempDir dir;
  String path = fromPathBytes((dir / "layout.dat").string());
  FileChannels& files = site().files();
  Integer channel = files.FreeFile();
  files.Open(channel, path, 128);
  // The text is exactly as long as the record length of 128 given to Open.
  files.PutRecord(channel, 1, std::string(128, 'x'));
  // Closed before the file is looked for and deleted, so no open channel is involved in either.
  files.Close(channel);
  EXPECT_TRUE(files.FileExists(path));
  files.Kill(path);
  EXPECT_FALSE(files.FileExists(path));
}

}  // namespace korvel::testing
