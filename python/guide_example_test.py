"""The guide's Python example runs as it stands, so it cannot drift, and runs
again in the same folder; the front page's Python is an excerpt of it."""

import os
import pathlib
import re

SOURCE = pathlib.Path(os.environ["KORVEL_SOURCE_DIR"])
GUIDE = SOURCE / "docs" / "python.md"


def python_blocks(page):
    return re.findall(r"```python\n(.*?)```", page.read_text(encoding="utf-8"), re.S)


def test_the_guides_example_runs(tmp_path, monkeypatch):
    example = python_blocks(GUIDE)[0]
    monkeypatch.chdir(tmp_path)
    for run in range(2):  # and again in the same folder, as a user runs a script twice
        exec(compile(example, str(GUIDE), "exec"), {})
        assert (tmp_path / "people.xls").stat().st_size > 0
        assert (tmp_path / "people.xlsx").stat().st_size > 0


def test_the_front_pages_python_is_the_guides():
    guide = python_blocks(GUIDE)
    excerpts = python_blocks(SOURCE / "README.md")
    assert excerpts
    for excerpt in excerpts:
        assert any(excerpt in block for block in guide), excerpt
