"""Controls in a window on the Qt backend: the same late binding, events and
errors as on the headless form, the event loop run and pumped, and the
window's picture written."""

import struct
import zlib

import pytest

import korvel


@pytest.fixture
def window():
    return korvel.WindowForm(unattended=True)


def png_pixels(path):
    """The width, height and pixels (bytes per pixel each) of an 8-bit RGB or
    RGBA PNG file, with the standard library only."""
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    chunks, at = {}, 8
    while at < len(data):
        (length,), kind = struct.unpack(">I", data[at : at + 4]), data[at + 4 : at + 8]
        chunks[kind] = chunks.get(kind, b"") + data[at + 8 : at + 8 + length]
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert depth == 8 and colour in (2, 6)
    size = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(chunks[b"IDAT"]), width * size
    rows, above = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - size] if x >= size else 0
            b, c = above[x], above[x - size] if x >= size else 0
            p = a + b - c
            paeth = min((abs(p - a), 0, a), (abs(p - b), 1, b), (abs(p - c), 2, c))[2]
            line[x] = (line[x] + (0, a, b, (a + b) // 2, paeth)[kind]) & 0xFF
        rows.append(bytes(line))
        above = line
    pixels = {row[x : x + size] for row in rows for x in range(0, stride, size)}
    return width, height, pixels


class Leaving:
    def __init__(self):
        self.left = []

    def LeaveCell(self, PreviousRow, PreviousCol):
        self.left.append((PreviousRow.value, PreviousCol.value))


def test_a_bound_grid_in_a_window_hears_events_and_is_drawn(window, people, tmp_path):
    grid = korvel.create("Korvel.VerazerOvoz", window)
    assert grid.form is window
    grid.RecordSet = korvel.open_database(people).OpenRecordset("SELECT name, age FROM people ORDER BY rowid")
    assert (grid.Rows, grid.TextMatrix[1, 1], grid.TextMatrix[3, 2]) == (4, "Zoë", "50")

    host = Leaving()
    grid.advise(host)
    before = (grid.row, grid.col)
    grid.row = 3
    assert host.left == [before] and grid.row == 3
    with pytest.raises(korvel.Error) as error:
        grid.TextMatrix[9, 1]
    assert error.value.number == 381

    window.show()
    window.pump_messages()
    picture = tmp_path / "grid.png"
    window.screenshot(picture)
    width, height, pixels = png_pixels(picture)
    assert width > 100 and height > 100 and len(pixels) > 2


def test_controls_sit_side_by_side_in_a_window_that_holds_them(window, tmp_path):
    widths = []
    for name in ("Korvel.VerazerOvoz", "Korvel.Tessel"):
        korvel.create(name, window)
        window.screenshot(tmp_path / "form.png")
        widths.append(png_pixels(tmp_path / "form.png")[0])
    assert widths[1] > widths[0]


def test_run_ends_when_the_window_closes_and_posted_work_runs_in_the_loop(window):
    ran = []
    window.post(lambda: ran.append("posted"))
    window.post(window.close)
    window.run()
    assert ran == ["posted"]


def test_an_error_no_handler_trapped_is_raised_by_the_pump(window, tmp_path):
    def fail():
        raise korvel.Error(380, "Invalid property value")

    window.post(fail)
    with pytest.raises(korvel.Error) as error:
        window.pump_messages()
    assert (error.value.number, error.value.description) == (380, "Invalid property value")
    with pytest.raises(korvel.Error) as error:
        window.screenshot(tmp_path / "no such folder" / "grid.png")
    assert error.value.number == 75


@pytest.mark.parametrize("fn", [5, None])
def test_post_refuses_what_cannot_be_called_at_once(window, fn):
    with pytest.raises(TypeError, match=r"^post\(\) takes a callable"):
        window.post(fn)


class RaisingOnLeave:
    def LeaveCell(self):
        raise LookupError("from the sink")


def raise_in_posted_work():
    raise LookupError("from the posted work")


# Nothing a posted call raises passes through Qt's event handling: the loop
# is left, and run or pump_messages raises it, traceback and all, once the
# loop has unwound; what was queued after it stays queued.
@pytest.mark.parametrize("enter", ["run", "pump_messages"])
@pytest.mark.parametrize("raiser", ["posted work", "a sink it triggers"])
def test_what_posted_work_raises_is_raised_once_the_loop_has_unwound(window, enter, raiser):
    if raiser == "posted work":
        work, frame = raise_in_posted_work, "raise_in_posted_work"
    else:
        records = korvel.create("Korvel.Tessel", window)
        records.Rows = 4
        records.advise(RaisingOnLeave())
        work, frame = (lambda: setattr(records, "Row", 2)), "LeaveCell"
    after = []
    window.post(work)
    window.post(lambda: after.append("ran"))
    with pytest.raises(LookupError) as raised:
        getattr(window, enter)()
    assert raised.traceback[-1].name == frame
    assert window.message_boxes == []
    window.post(window.close)
    window.run()
    assert after == ["ran"]
