"""A script's whole errand: records into the record grid from an SQLite file,
a cell of the enhanced grid edited as a user would, the cell events heard in
Python, and the grid exported to a worksheet that a real reader reads back."""

import xlrd

import korvel


class CellEvents:
    def __init__(self):
        self.seen = []

    def EnterCell(self, Text, CellBackColor, CellForeColor, row, Column):
        self.seen.append(("EnterCell", row.value, Column.value, Text.value))

    def LeaveCell(self, PreviousRow, PreviousCol):
        self.seen.append(("LeaveCell", PreviousRow.value, PreviousCol.value))


def test_records_load_a_cell_is_edited_and_the_grid_exports(form, people, tmp_path):
    records = korvel.create("Korvel.Tessel", form)
    records.DataName = korvel.open_database(people)
    records.Show_Record("SELECT name, age FROM people ORDER BY age")
    assert records.TotalRecord == 3
    assert [records.TextMatrix[r, 1] for r in (1, 2, 3)] == ["Ålf", "Zoë", "Bo"]

    grid = korvel.create("Korvel.VerazerOvoz", form)
    grid.RecordSet = records.DataName.OpenRecordset("SELECT name, age FROM people ORDER BY rowid")
    grid.EditData = True
    host = CellEvents()
    grid.advise(host)

    user = form.driver
    user.click_cell(grid, 2, 1)
    user.type("!")
    user.press_key(13)
    user.click_cell(grid, 3, 2)
    assert grid.TextMatrix[2, 1] == "Ålf!"
    assert host.seen == [
        ("LeaveCell", 0, 1),
        ("EnterCell", 2, 1, "Ålf"),
        ("LeaveCell", 2, 1),
        ("EnterCell", 3, 2, "50"),
    ]

    path = tmp_path / "people.xls"
    grid.SaveAllToExcel(str(path))
    sheet = xlrd.open_workbook(str(path)).sheet_by_index(0)
    cells = [[sheet.cell_value(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]
    assert cells == [["", "name", "age"], ["", "Zoë", "31"], ["", "Ålf!", "7"], ["", "Bo", "50"]]
