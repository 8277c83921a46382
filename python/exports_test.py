"""The grid exported from Python as the command-line tool exports it: an
.xlsx workbook that a real reader reads back, and the CSV text."""

import csv
import io

import openpyxl
import pytest

import korvel


@pytest.fixture
def grid(form, people):
    grid = korvel.create("Korvel.VerazerOvoz", form)
    grid.RecordSet = korvel.open_database(people).OpenRecordset("SELECT name, age FROM people ORDER BY rowid")
    grid.TextMatrix[3, 1] = 'Bo, "the" elder'
    return grid


def test_the_grid_saves_as_a_workbook(grid, tmp_path):
    path = tmp_path / "people.xlsx"
    korvel.save_xlsx(grid, path)
    rows = list(openpyxl.load_workbook(path).active.values)
    assert rows == [(None, "name", "age"), (None, "Zoë", 31), (None, "Ålf", 7), (None, 'Bo, "the" elder', 50)]


def test_the_grid_as_csv_text(grid):
    text = korvel.csv_text(grid)
    assert text.endswith("\r\n")
    assert list(csv.reader(io.StringIO(text, newline=""))) == [
        ["name", "age"], ["Zoë", "31"], ["Ålf", "7"], ['Bo, "the" elder', "50"]
    ]


def test_the_exports_refuse_what_they_cannot_take(grid, tmp_path):
    with pytest.raises(korvel.Error) as raised:
        korvel.save_xlsx(grid, tmp_path / "no such folder" / "people.xlsx")
    assert raised.value.number == 76
    with pytest.raises(TypeError):
        korvel.save_xlsx(grid, 5)
    with pytest.raises(TypeError):
        korvel.csv_text(korvel.open_database(tmp_path / "other.db", True))
