"""The guide's window example runs as it stands, after the example before it."""

import os
import pathlib
import re


def test_the_guides_window_example_runs(tmp_path, monkeypatch):
    guide = pathlib.Path(os.environ["KORVEL_SOURCE_DIR"]) / "docs" / "python.md"
    first, window = re.findall(r"```python\n(.*?)```", guide.read_text(encoding="utf-8"), re.S)
    monkeypatch.chdir(tmp_path)
    scope = {}
    exec(compile(first, str(guide), "exec"), scope)
    exec(compile(window, str(guide), "exec"), scope)
    assert (tmp_path / "people.png").stat().st_size > 0
