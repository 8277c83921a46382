/*
 * Tests how events travel from a control, or straight from an EventRelay, through a connection
 * point to late-bound sinks and back. A Recorder logs what reaches it and then lets its handler
 * change arguments, unadvise or drop the object, so the log shows the order of delivery and what
 * each sink received. The record grid tests drive a real control on a headless form; the relay
 * test uses bare typed variables, and the last one only a connection point.
 */
#include <gtest/gtest.h>

#include <functional>

#include "korvel/grid/VerazerOvoz.h"
#include "korvel/library/connection_point.h"
#include "korvel/platform/base/text.h"
#include "korvel/platform/headless/form.h"
#include "korvel/recordgrid/Tessel.h"
#include "korvel/server/class_registry.h"
#include "korvel/server/event_relay.h"
#include "testing/expect_error.h"

namespace korvel {
namespace {

using library::Arguments;

// A host's sink: records each event as "Name id: args" and runs a handler.
class Recorder : public library::EventSink {
 public:
  // Holds the log by reference, so several recorders can share one and show their relative order;
  // the log must outlive them.
  explicit Recorder(std::vector<std::string>& log, std::string tag = "") : log_(log), tag_(std::move(tag)) {}
  std::function<void(StringView name, Arguments& args)> handler;

  void Invoke(Long dispid, StringView name, Arguments& args) override {
    std::string entry = tag_ + toUtf8(name) + " " + std::to_string(dispid) + ":";
    for (const auto& a : args) entry += " " + toUtf8(a.toString());
    log_.push_back(entry);
    // Runs after the entry is logged, so the entry shows the arguments as they arrived, not as
    // this handler leaves them.
    if (handler) handler(name, args);
  }

 private:
  std::vector<std::string>& log_;
  std::string tag_;
};

struct RecordGrid {
  // The form is declared before created, so it exists when the control is placed on it and
  // outlives it.
  RecordGrid() : created(server::CreateControl(u"Korvel.Tessel", form.newPlacement())) {
    created.object->put(u"Rows", {}, Long(5));
    created.object->put(u"Cols", {}, Long(4));
  }
  headless::Form form;
  headless::Driver driver{form};
  server::CreatedControl created;
};

TEST(LateBoundEvents, EachEventComesWithItsIdNameAndArguments) {
  RecordGrid host;
  std::vector<std::string> log;
  host.created.object->Advise(std::make_shared<Recorder>(log));
  host.driver.clickCell(host.created.grid, 2, 3);
  host.driver.doubleClickCell(host.created.grid, 2, 3);
  // The double click adds no cell events, because the first click already made 2, 3 the current
  // cell. EnterCell's entry ends in a space because its third argument is empty text.
  EXPECT_EQ(log, (std::vector<std::string>{"LeaveCell 4:", "RowColChange 5:", "EnterCell 2: 2 3 ", "Click 1:",
                                           "Click 1:", "DblClick 3:"}));
  EXPECT_EQ(host.created.object->Events().size(), 8u);
}

TEST(LateBoundEvents, SinksHearEachEventInTurnAndSeeWhatTheOnesBeforeThemLeft) {
  RecordGrid host;
  std::vector<std::string> log;
  auto first = std::make_shared<Recorder>(log, "first ");
  first->handler = [](StringView name, Arguments& args) {
    if (name == u"EnterCell") args[2] = u"from the first";
  };
  host.created.object->Advise(first);
  host.created.object->Advise(std::make_shared<Recorder>(log, "second "));
  host.created.object->put(u"row", {}, Long(3));
  // Both sinks get one event before the next is raised, and the second finds the text the first
  // put into args[2].
  EXPECT_EQ(log, (std::vector<std::string>{"first LeaveCell 4:", "second LeaveCell 4:", "first RowColChange 5:",
                                           "second RowColChange 5:", "first EnterCell 2: 3 1 ",
                                           "second EnterCell 2: 3 1 from the first"}));
}

TEST(LateBoundEvents, UnadviseStopsDeliveryAtOnceAlsoFromInsideAHandler) {
  RecordGrid host;
  library::LateBound& late = *host.created.object;
  std::vector<std::string> log;
  auto first = std::make_shared<Recorder>(log, "first ");
  auto second = std::make_shared<Recorder>(log, "second ");
  Long firstCookie = late.Advise(first);
  Long secondCookie = late.Advise(second);
  // The first sink unadvises the second, then itself, within one event.
  first->handler = [&](StringView name, Arguments&) {
    if (name != u"LeaveCell") return;
    // The second sink is removed while LeaveCell is still being delivered, before its own turn, so
    // it logs nothing at all.
    late.Unadvise(secondCookie);
    late.Unadvise(firstCookie);
  };
  late.put(u"row", {}, Long(3));
  // The first sink misses RowColChange and EnterCell of the same move, having unadvised itself
  // during LeaveCell.
  EXPECT_EQ(log, std::vector<std::string>{"first LeaveCell 4:"});
  EXPECT_KORVEL_ERROR(late.Unadvise(firstCookie), ErrorNumber::InvalidCall);
  late.put(u"row", {}, Long(2));
  EXPECT_EQ(log.size(), 1u);
}

TEST(LateBoundEvents, ASinkMayLetGoOfTheLastReferenceInsideAHandler) {
  RecordGrid host;
  std::vector<std::string> log;
  library::LateBoundRef object = host.created.object;
  // Leaves the local object as the only reference the test holds, so the handler's reset drops the
  // last one in the middle of a delivery.
  host.created.object.reset();
  auto sink = std::make_shared<Recorder>(log);
  sink->handler = [&](StringView, Arguments&) { object.reset(); };
  object->Advise(sink);
  host.driver.clickCell(host.created.grid, 3, 2);
  EXPECT_EQ(log, std::vector<std::string>{"LeaveCell 4:"});  // the control's sink went with the object
  EXPECT_EQ(object, nullptr);
  // The control finishes the move to row 3 although its late-bound object went away during the
  // first event.
  EXPECT_EQ(host.created.grid.get_Row(), 3);
}

// What a sink leaves in the arguments reaches the control's typed
// arguments, as a typed handler's changes would.
TEST(EventRelay, WritesTheSinksValuesBackIntoTheTypedArguments) {
  library::ConnectionPoint sinks;
  // The relay keeps references to the table and to sinks, so sinks is declared first. With no
  // holder set, there is nothing for it to keep alive.
  server::EventRelay relay(VerazerOvozEventTable(), sinks);
  std::vector<std::string> log;
  auto sink = std::make_shared<Recorder>(log);
  sinks.advise(sink);

  sink->handler = [](StringView, Arguments& args) {
    args[0] = Long(7);
    args[1] = u"9";  // converted to the argument's type
  };
  Long row = 1, col = 2;
  relay.raise(u"LeaveCell", row, col);
  // LeaveCell is 5 in this control's table but 4 in the record grid's: ids belong to a class.
  EXPECT_EQ(log, std::vector<std::string>{"LeaveCell 5: 1 2"});
  EXPECT_EQ(row, 7);
  EXPECT_EQ(col, 9);

  sink->handler = [](StringView, Arguments& args) {
    args[0] = u"Zoë";
    args[1] = Long(0xFF);
    args[2] = u"many";  // no colour: nothing is written back
  };
  String text = u"cell";
  OLE_COLOR back = 1, fore = 2;
  Long r = 3, c = 4;
  // The text and the first colour would convert, but the second colour fails while the tuple of
  // new values is still being built, so no variable has been assigned yet.
  EXPECT_KORVEL_ERROR(relay.raise(u"EnterCell", text, back, fore, r, c), ErrorNumber::TypeMismatch);
  EXPECT_EQ(text, u"cell");
  EXPECT_EQ(back, 1u);

  // One argument is left where two went out; the relay checks the count before it reads any of
  // them back.
  sink->handler = [](StringView, Arguments& args) { args.pop_back(); };
  EXPECT_KORVEL_ERROR(relay.raise(u"LeaveCell", row, col), library::WrongArgumentCount);
}

TEST(ConnectionPoint, RefusesANullSinkAndAnUnknownCookie) {
  library::ConnectionPoint sinks;
  EXPECT_KORVEL_ERROR(sinks.advise(nullptr), ErrorNumber::ObjectNotSet);
  EXPECT_KORVEL_ERROR(sinks.unadvise(1), ErrorNumber::InvalidCall);
}

}  // namespace
}  // namespace korvel
