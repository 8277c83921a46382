// User input on both controls with host calls re-entering them: clicks,
// double clicks, mouse moves, keys, typing, scrolling, line resizing and popup
// choices through the headless driver, mixed with late-bound host calls made
// at once, posted to run inside the next message pump (so inside the
// handlers' yields when a handler pumps), or made by the host's event
// handlers. Only a korvel::Error may leave a step, and after each the grids
// keep their current cells and scroll positions inside their lines.
#include <cstdint>
#include <optional>

#include "fuzz/host_scene.h"

using namespace korvel;
using namespace korvel::fuzz;

namespace {

constexpr Integer kKeys[] = {KeyCode::Return, KeyCode::Escape,   KeyCode::Up,   KeyCode::Down,
                             KeyCode::Left,   KeyCode::Right,    KeyCode::Home, KeyCode::End,
                             KeyCode::PageUp, KeyCode::PageDown, KeyCode::Tab,  KeyCode::Delete,
                             KeyCode::Back,   Integer(' '),      Integer('A'),  Integer(113)};

// The host's handlers of both controls' events: an armed handler makes its
// late-bound call, or posts it, when the next event is raised.
class Host : public VerazerOvozEvents, public TesselEvents {
 public:
  explicit Host(Scene& scene) : scene_(scene) {
    scene.grid.setEvents(this);
    scene.records.setEvents(this);
  }
  ~Host() override {
    scene_.grid.setEvents(nullptr);
    scene_.records.setEvents(nullptr);
  }

  void arm(LateCall call, bool post) {
    armed_.emplace(std::move(call));
    post_ = post;
  }

  void EnterCell(String&, OLE_COLOR&, OLE_COLOR&, Long&, Long&) override { react(); }
  void MouseOver(Long&, Long&, String&) override { react(); }
  void LeaveCell(Long&, Long&) override { react(); }
  void Click() override { react(); }
  void EnterCell(Long&, Long&, String&) override { react(); }
  void DblClick() override { react(); }
  void LeaveCell() override { react(); }
  void RowColChange() override { react(); }
  void CellComboBoxClick(Long&, String&) override { react(); }
  void CellComboBoxChange(Long&) override { react(); }
  void CellCheckBoxClick(Long&, Integer&) override { react(); }

 private:
  void react() {
    if (!armed_) return;
    LateCall call = std::move(*armed_);
    armed_.reset();
    if (post_) {
      scene_.form.post([this, call]() mutable { call.run(scene_); });
    } else {
      call.run(scene_);
    }
  }

  Scene& scene_;
  std::optional<LateCall> armed_;
  bool post_ = false;
};

FlexGrid& anyGrid(FuzzInput& in, Scene& scene) { return in.flag() ? scene.grid.grid() : scene.records.grid(); }

Single anyPosition(FuzzInput& in) { return Single(in.inRange(-200, 8000)); }

// A line size in twips: mostly one a person could drag to, now and then any.
Long anySize(FuzzInput& in) { return in.byte() < 230 ? in.inRange(-2, 6000) : in.raw<Long>(); }

// Gives both controls something to show: cells, an editor, typed columns.
void setUp(FuzzInput& in, Scene& scene) {
  VerazerOvoz& grid = scene.grid;
  grid.put_Cols(in.inRange(2, 8));
  grid.put_Rows(in.inRange(2, 40));
  for (Long r = 0; r < grid.get_Rows(); ++r)
    for (Long c = 0; c < grid.get_Cols(); ++c) grid.put_TextMatrix(r, c, in.text(6));
  grid.put_EditData(Boolean::from(in.flag()));
  grid.put_SortOnHeader(Boolean::from(in.flag()));
  grid.put_ShowGridToolTip(Boolean::from(in.flag()));

  Tessel& records = scene.records;
  records.put_Cols(5);
  records.ColType(2, TesselColType::eCombobox);
  records.ComboBoxAddItem(2, u"Oslo");
  records.ComboBoxAddItem(2, u"Brno");
  records.ColType(3, TesselColType::eCheckbox);
  records.put_EditEnable(Boolean::from(in.flag()));
  records.put_AutoFixCol(Boolean::from(in.flag()));
  records.SortOnHeaderClick(Boolean::from(in.flag()), in.inRange(0, 8));
  if (in.flag()) records.Show_Record(u"SELECT id, city, notes, balance FROM customers WHERE id < 12");
}

void act(FuzzInput& in, Scene& scene, headless::Driver& user, Host& host) {
  switch (in.inRange(0, 14)) {
    case 0: {
      FlexGrid& g = anyGrid(in, scene);
      Long row = in.number(), col = in.number();
      Integer button = Integer(1 << in.inRange(0, 2));
      user.clickCell(g, row, col, button);
      return;
    }
    case 1: {
      FlexGrid& g = anyGrid(in, scene);
      Single x = anyPosition(in), y = anyPosition(in);
      user.clickAt(g, x, y, Integer(1 << in.inRange(0, 2)));
      return;
    }
    case 2: {
      FlexGrid& g = anyGrid(in, scene);
      Single x = anyPosition(in), y = anyPosition(in);
      user.moveMouse(g, x, y, Integer(in.inRange(0, 4)));
      return;
    }
    case 3: {
      FlexGrid& g = anyGrid(in, scene);
      Long row = in.number(), col = in.number();
      user.doubleClickCell(g, row, col);
      return;
    }
    case 4: {
      Integer key = kKeys[in.inRange(0, Long(std::size(kKeys)) - 1)];
      user.pressKey(key, Integer(in.inRange(0, 7)));
      return;
    }
    case 5: {
      Window* windows[] = {&scene.grid.grid(), &scene.records.grid(), &scene.grid.editor(), &scene.records.editor()};
      Window& window = *windows[in.inRange(0, 3)];
      Integer key = kKeys[in.inRange(0, Long(std::size(kKeys)) - 1)];
      user.pressKey(window, key, 0);
      return;
    }
    case 6: user.type(in.text(8)); return;
    case 7: {
      FlexGrid& g = anyGrid(in, scene);
      Long top = in.number(), left = in.number();
      user.scroll(g, top, left);
      return;
    }
    case 8: {
      FlexGrid& g = anyGrid(in, scene);
      Long col = in.number(), width = anySize(in);
      user.resizeCol(g, col, width);
      return;
    }
    case 9: {
      FlexGrid& g = anyGrid(in, scene);
      Long row = in.number(), height = anySize(in);
      user.resizeRow(g, row, height);
      return;
    }
    case 10: {
      const char16_t* items[] = {u"select", u"salin", u"sep", u"nothing"};
      if (in.flag()) user.chooseNextPopupItem(items[in.inRange(0, 3)]);
      else user.dismissNextPopup();
      return;
    }
    case 11: {
      UserControl& control = in.flag() ? static_cast<UserControl&>(scene.grid) : scene.records;
      Single width = Single(in.inRange(-100, 9000)), height = Single(in.inRange(-100, 9000));
      user.resize(control, width, height);
      return;
    }
    case 12: {
      // Posted without a pump: it runs at the next one, inside a handler's yield if one comes first.
      LateCall call(in, scene);
      scene.form.post([&scene, call]() mutable { call.run(scene); });
      return;
    }
    case 13: LateCall(in, scene).run(scene); return;
    default: {
      bool post = in.flag();
      host.arm(LateCall(in, scene), post);
      return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  Scene scene;
  headless::Driver user(scene.form);
  Host host(scene);
  mustComplete([&] { setUp(in, scene); }, "setting the controls up");
  scene.check();
  for (int steps = 0; steps < 48 && !in.done(); ++steps) {
    completes([&] { act(in, scene, user, host); });
    scene.check();
  }
  completes([&] { user.pumpMessages(); });
  scene.check();
  return 0;
}
