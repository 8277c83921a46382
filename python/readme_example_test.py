"""The README's Python example runs as it stands, so it cannot drift, and runs
again in the same folder."""

import os
import pathlib
import re


def test_the_readmes_example_runs(tmp_path, monkeypatch):
    readme = pathlib.Path(os.environ["KORVEL_SOURCE_DIR"]) / "README.md"
    section = readme.read_text(encoding="utf-8").split("\n## Python\n", 1)[1]
    example = re.search(r"```python\n(.*?)```", section, re.S).group(1)
    monkeypatch.chdir(tmp_path)
    for run in range(2):  # and again in the same folder, as a user runs a script twice
        exec(compile(example, str(readme), "exec"), {})
        assert (tmp_path / "people.xls").stat().st_size > 0
        assert (tmp_path / "people.xlsx").stat().st_size > 0
