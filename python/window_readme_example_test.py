"""The README's window example runs as it stands, after the example before it."""

import os
import pathlib
import re


def test_the_readmes_window_example_runs(tmp_path, monkeypatch):
    readme = pathlib.Path(os.environ["KORVEL_SOURCE_DIR"]) / "README.md"
    section = readme.read_text(encoding="utf-8").split("\n## Python\n", 1)[1].split("\n## ", 1)[0]
    first, window = re.findall(r"```python\n(.*?)```", section, re.S)
    monkeypatch.chdir(tmp_path)
    scope = {}
    exec(compile(first, str(readme), "exec"), scope)
    exec(compile(window, str(readme), "exec"), scope)
    assert (tmp_path / "people.png").stat().st_size > 0
