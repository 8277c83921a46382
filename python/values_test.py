"""Values between Python and the controls: Python's own types both ways,
objects as themselves, and Ref for a by-reference argument."""

import pytest

import korvel


@pytest.mark.parametrize(
    "prog_id, name, value, read",
    [
        ("Korvel.Tessel", "Tag", "Zoë ✓", "Zoë ✓"),
        ("Korvel.Tessel", "Tag", None, ""),  # None passes as Empty
        ("Korvel.VerazerOvoz", "Rows", 7, 7),
        ("Korvel.VerazerOvoz", "Rows", 7.0, 7),
        ("Korvel.VerazerOvoz", "RowHeightMin", 360.0, 360.0),
        ("Korvel.VerazerOvoz", "EditData", True, True),
        ("Korvel.VerazerOvoz", "EditData", 0, False),
    ],
)
def test_values_go_in_and_come_out_as_pythons_own(form, prog_id, name, value, read):
    control = korvel.create(prog_id, form)
    setattr(control, name, value)
    got = getattr(control, name)
    assert got == read and type(got) is type(read)


def test_names_are_found_in_any_case_and_indexes_go_in_brackets(form):
    grid = korvel.create("Korvel.VerazerOvoz", form)
    grid.rows = 3
    grid.cols = 3
    grid.TextMatrix[1, 2] = "Zoë"
    grid.RowHeight[1] = 600
    assert (grid.ROWS, grid.textmatrix[1, 2], grid.RowHeight[1]) == (3, "Zoë", 600)
    records = korvel.create("Korvel.Tessel", form)
    records.Cols = 3
    records.HideCol[1] = True
    assert records.HideCol[1] is True


def test_objects_pass_as_themselves_and_none_as_nothing(form, people):
    grid = korvel.create("Korvel.VerazerOvoz", form)
    other = korvel.create("Korvel.VerazerOvoz", form)
    other.FontFixed = grid.Font  # set by reference
    assert other.FontFixed.Name == grid.Font.Name == "MS Sans Serif"
    grid.RecordSet = korvel.open_database(people).OpenRecordset("SELECT name FROM people")
    assert grid.TextMatrix[1, 1] == "Zoë"
    grid.RecordSet = None  # Nothing unbinds and keeps the cells
    assert grid.TextMatrix[1, 1] == "Zoë"


def test_a_ref_argument_comes_back_as_the_member_left_it(form):
    grid = korvel.create("Korvel.VerazerOvoz", form)
    grid.Rows = 3
    grid.Cols = 3
    col = korvel.Ref("2")
    grid.RenumberGrid(col)
    assert col.value == 2, "the member's own Long, written back"
    assert [grid.TextMatrix[r, 2] for r in range(3)] == ["No.", " 1", " 2"]
