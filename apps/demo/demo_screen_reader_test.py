"""The demo form read from outside its process, as a screen reader reads it.

The test starts everything it needs and stops it again: an X server on a free
display, a private D-Bus session with the accessibility bus on it, the sample
database written by `korvel sample --db`, and korvel-demo over it. Over AT-SPI
it finds both grids by their role, reads a cell's text and its column header,
follows the current cell after a real key press and reads a check box's state
before and after a real click and after its Toggle action. It skips, saying why, only where the programs
or python3-pyatspi are missing.

Usage: demo_screen_reader_test.py KORVEL_DEMO KORVEL
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE for this test
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
DEADLINE = time.monotonic() + 90  # the whole test, well inside CTest's timeout


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(SKIP)


def die_with_parent():
    # A test killed by CTest's timeout takes its servers with it.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def wait_for(what, probe, timeout=30.0, every=0.2):
    """probe() until it returns something true; fails the test after timeout."""
    end = min(time.monotonic() + timeout, DEADLINE)
    last_error = None
    while time.monotonic() < end:
        try:
            value = probe()
            if value:
                return value
        except AssertionError:
            raise
        except Exception as error:  # the app may still be registering its objects
            last_error = error
        time.sleep(every)
    raise AssertionError(f"timed out waiting for {what}" + (f" (last: {last_error!r})" if last_error else ""))


class Processes:
    """Every process the test starts, each in a group of its own, stopped in reverse."""

    def __init__(self):
        self.started = []

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, start_new_session=True, preexec_fn=die_with_parent, **kwargs)
        self.started.append(process)
        return process

    def stop_all(self):
        for process in reversed(self.started):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for process in reversed(self.started):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
            # Whatever the group started (the accessibility bus, its registry) goes too.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def start_x_server(processes):
    """Xvfb on a display it finds free itself (-displayfd), as the C++ window
    tests start theirs, so runs in parallel never take the same one."""
    read_end, write_end = os.pipe()
    server = processes.start(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                              "-screen", "0", "1280x1024x24"],
                             pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()  # empty when the server gave up
    if not number or server.poll() is not None:
        raise AssertionError("no X server would start")
    display = f":{number}"
    answered = subprocess.run(["xdotool", "getdisplaygeometry"], env=dict(os.environ, DISPLAY=display),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10).returncode == 0
    if not answered:
        raise AssertionError(f"the X server on {display} does not answer")
    return display


def start_session_bus(processes, env):
    bus = processes.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        raise AssertionError("the session bus did not start")
    return address


def find_all(node, role, depth=0, found=None):
    """The accessibles of that role under node, not looking inside them."""
    found = [] if found is None else found
    if depth > 12:
        return found
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRole() == role:
            found.append(child)
        else:
            find_all(child, role, depth + 1, found)
    return found


def column_named(table, name):
    for c in range(table.nColumns):
        header = table.getColumnHeader(c)
        if header is not None and header.name == name:
            return c
    return None


def centre_of(accessible, pyatspi):
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + width // 2, y + height // 2


def focused_cell(table, column, pyatspi):
    for r in range(table.nRows):
        cell = table.getAccessibleAt(r, column)
        if cell.getState().contains(pyatspi.STATE_FOCUSED):
            return r
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    demo, korvel = sys.argv[1:]
    for program in ("Xvfb", "dbus-daemon", "xdotool"):
        if shutil.which(program) is None:
            skip(f"{program} is not installed (scripts/install-deps.sh installs it)")
    if not os.access(BUS_LAUNCHER, os.X_OK):
        skip(f"{BUS_LAUNCHER} is missing (at-spi2-core)")

    processes = Processes()
    try:
        with tempfile.TemporaryDirectory() as folder:
            env = dict(os.environ)
            for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
                env.pop(name, None)
            env["DISPLAY"] = start_x_server(processes)
            env["XDG_RUNTIME_DIR"] = folder
            env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(processes, env)
            processes.start([BUS_LAUNCHER, "--launch-immediately", "--a11y=1"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # The client side reads the same session and display.
            os.environ.update(env)
            try:
                import pyatspi
            except ImportError:
                skip("python3-pyatspi is not installed")

            database = os.path.join(folder, "sample.db")
            subprocess.run([korvel, "sample", "--db", database], check=True, env=env, stdout=subprocess.DEVNULL,
                           timeout=30)
            app_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb")
            app = processes.start([demo, "--db", database], env=app_env, stdout=subprocess.DEVNULL)

            def running():
                if app.poll() is not None:
                    raise AssertionError(f"korvel-demo ended with {app.returncode}")

            desktop = pyatspi.Registry.getDesktop(0)

            def demo_application():
                running()
                for i in range(desktop.childCount):
                    candidate = desktop.getChildAtIndex(i)
                    if candidate is not None and candidate.get_process_id() == app.pid:
                        return candidate
                return None

            application = wait_for("the demo on the accessibility bus", demo_application)

            def two_grids():
                running()
                tables = find_all(application, pyatspi.ROLE_TABLE)
                filled = [t for t in tables if t.queryTable().nRows > 0]
                return filled if len(filled) == 2 else None

            tables = [t.queryTable() for t in wait_for("both grids as tables", two_grids)]
            with_active = [t for t in tables if column_named(t, "Active") is not None]
            assert len(with_active) == 1, "the record grid adds the Active column"
            records = with_active[0]
            enhanced = tables[1] if tables[0] is records else tables[0]

            # A cell's text and its column's header, in both grids.
            for table in (records, enhanced):
                name_col = column_named(table, "name")
                assert name_col is not None, [table.getColumnHeader(c).name for c in range(table.nColumns)]
                first = table.getAccessibleAt(0, name_col)
                assert first.name == "Zoë Ångström", first.name
                assert first.getRole() == pyatspi.ROLE_TABLE_CELL, first.getRoleName()
                assert table.getColumnDescription(name_col) == "name"
                assert table.nRows == 20, table.nRows

            # The current cell after a key press: a person's click puts the
            # enhanced grid's current cell on a city, Down moves it a row.
            city = column_named(enhanced, "city")
            start = enhanced.getAccessibleAt(2, city)
            window = subprocess.run(["xdotool", "search", "--pid", str(app.pid), "--onlyvisible", "--name", "."],
                                    env=env, capture_output=True, text=True).stdout.split()
            assert window, "the demo's window"
            subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], env=env, check=True, timeout=10)
            x, y = centre_of(start, pyatspi)
            subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], env=env, check=True,
                           timeout=10)
            wait_for("the clicked cell to be the focused one", lambda: focused_cell(enhanced, city, pyatspi) == 2,
                     timeout=10)
            subprocess.run(["xdotool", "key", "Down"], env=env, check=True, timeout=10)
            wait_for("the current cell to move down", lambda: focused_cell(enhanced, city, pyatspi) == 3, timeout=10)
            now = enhanced.getAccessibleAt(3, city)
            assert now.name == "Sevilla", now.name
            assert not start.getState().contains(pyatspi.STATE_FOCUSED)

            # A check box's state, its change after a person's click, and its
            # Toggle action (Qt's bridge tells checked, not checkable).
            active = column_named(records, "Active")
            box = records.getAccessibleAt(0, active)
            action = box.queryAction()
            assert [action.getName(i) for i in range(action.nActions)] == ["Toggle"], "a check box toggles"
            assert not box.getState().contains(pyatspi.STATE_CHECKED), "the boxes start unchecked"
            x, y = centre_of(box, pyatspi)
            subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], env=env, check=True,
                           timeout=10)
            wait_for("the box to be checked", lambda: box.getState().contains(pyatspi.STATE_CHECKED), timeout=10)
            action.doAction(0)
            wait_for("the box to be unchecked", lambda: not box.getState().contains(pyatspi.STATE_CHECKED), timeout=10)
            print("read over AT-SPI: cells, column headers, the current cell after Down, a check box's state")
    finally:
        processes.stop_all()


if __name__ == "__main__":
    main()
