"""Events to Python sinks: by-reference arguments and errors go back to the
control as a typed handler's would, and unadvising stops delivery at once."""

import pytest

import korvel


@pytest.fixture
def grid(form):
    grid = korvel.create("Korvel.VerazerOvoz", form)
    grid.Rows = 4
    grid.Cols = 3
    grid.EditData = True
    return grid


class OnLeave:
    def __init__(self, action):
        self.action = action

    def LeaveCell(self, *cell):  # the record grid's LeaveCell has no arguments
        self.action(*cell)


def assign(value):
    def action(row, col):
        row.value = value

    return action


def fail(number, description):
    def action(*cell):
        raise korvel.Error(number, description)

    return action


def raise_lookup(*cell):
    raise LookupError("from the sink")


# The enhanced grid's exit handler shows every error in a message box but
# passes over 91, so what reaches it is seen there.
@pytest.mark.parametrize(
    "action, shown",
    [
        (assign(7), []),
        (assign("7"), []),
        (assign("seven"), ["Type mismatch"]),
        (fail(380, "Not that cell"), ["Not that cell"]),
        (fail(91, "Nothing there"), []),
        (raise_lookup, ["The event sink of LeaveCell raised LookupError: from the sink"]),
    ],
)
def test_what_a_sink_leaves_or_raises_reaches_the_control(form, grid, action, shown):
    grid.advise(OnLeave(action))
    form.driver.click_cell(grid, 2, 1)
    assert form.message_boxes == shown


# The record grid does not trap its LeaveCell: the script's call raises what
# the sink raised, as it was, traceback and all.
@pytest.mark.parametrize(
    "action, raised",
    [
        (raise_lookup, LookupError),
        (fail(380, "Not that cell"), korvel.Error),
    ],
)
def test_an_untrapped_sink_exception_reaches_the_scripts_call_as_raised(form, action, raised):
    records = korvel.create("Korvel.Tessel", form)
    records.Rows = 4
    records.advise(OnLeave(action))
    with pytest.raises(raised) as error:
        records.Row = 2
    assert error.traceback[-1].name in ("raise_lookup", "action")
    assert form.message_boxes == []


def test_sinks_hear_in_advise_order_and_unadvise_stops_delivery_at_once(form, grid):
    heard = []
    cookies = {}

    class Sink:
        def __init__(self, name):
            self.name = name

        def LeaveCell(self, PreviousRow, PreviousCol):
            heard.append((self.name, "LeaveCell"))
            if self.name == "first":
                grid.unadvise(cookies["second"])

        def EnterCell(self, Text, CellBackColor, CellForeColor, row, Column):
            heard.append((self.name, "EnterCell"))

    cookies["first"] = grid.advise(Sink("first"))
    cookies["second"] = grid.advise(Sink("second"))
    form.driver.click_cell(grid, 2, 1)
    assert heard == [("first", "LeaveCell"), ("first", "EnterCell")]
    with pytest.raises(korvel.Error) as raised:
        grid.unadvise(cookies["second"])
    assert raised.value.number == 5


@pytest.mark.parametrize("sink", [None, 5, object()])
def test_a_sink_that_could_hear_nothing_is_refused_at_once(grid, sink):
    with pytest.raises(TypeError, match=r"^advise\(\) takes an object with a method named after an event"):
        grid.advise(sink)
