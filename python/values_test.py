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


def test_a_ref_holds_a_plain_value_never_another_ref(form):
    ref = korvel.Ref()
    with pytest.raises(TypeError, match="never another Ref"):
        ref.value = ref
    with pytest.raises(TypeError, match="never another Ref"):
        korvel.Ref(korvel.Ref(1))
    assert ref.value is None
    grid = korvel.create("Korvel.VerazerOvoz", form)
    grid.Rows = korvel.Ref(5)
    assert grid.Rows == 5


class PathLike:
    """A path-like object of the script's own, as os.PathLike describes."""

    def __init__(self, path):
        self.path = path

    def __fspath__(self):
        return str(self.path)


@pytest.mark.parametrize("as_path", [lambda p: p, PathLike], ids=["pathlib", "own"])
@pytest.mark.parametrize(
    "write",
    [
        lambda grid, path: grid.SaveAllToExcel(path),
        lambda grid, path: grid.SaveSelectionToExcel(path, 0, 0, 1, 1),
        lambda grid, path: grid.SaveAllToHtml(path),
        lambda grid, path: grid.SaveSelectionToHtml(path, 0, 0, 1, 1),
        lambda grid, path: grid.SaveColLayout(path),
        lambda grid, path: korvel.save_xlsx(grid, path),
    ],
    ids=["SaveAllToExcel", "SaveSelectionToExcel", "SaveAllToHtml", "SaveSelectionToHtml", "SaveColLayout",
         "save_xlsx"],
)
def test_a_file_name_may_be_any_path_like(form, tmp_path, as_path, write):
    grid = korvel.create("Korvel.VerazerOvoz", form)
    path = tmp_path / "grid ✓.out"
    write(grid, as_path(path))
    assert path.stat().st_size > 0


def test_a_layout_is_read_back_from_a_path(form, tmp_path):
    grid = korvel.create("Korvel.VerazerOvoz", form)
    path = tmp_path / "layout"
    grid.SaveColLayout(path)
    assert grid.LayoutChanged(path) is False
    grid.RestoreColLayout(PathLike(path))


@pytest.mark.parametrize(
    "act, named",
    [
        (lambda grid, db: setattr(grid, "Tag", "a\ud800"), "the value of Tag"),
        (lambda grid, db: grid.TextMatrix.__setitem__((1, 1), "\udc80"), "the value of TextMatrix"),
        (lambda grid, db: grid.TextMatrix["\udc80", 1], "index 1 of TextMatrix"),
        (lambda grid, db: grid.SaveAllToExcel("\udcff.xls"), "argument 1 of SaveAllToExcel"),
        (lambda grid, db: db.Execute("SELECT '\ud800'"), "sql"),
        (lambda grid, db: korvel.open_database("\udcff.db"), "path"),
    ],
)
def test_a_lone_surrogate_is_refused_naming_the_argument(form, people, act, named):
    grid = korvel.create("Korvel.VerazerOvoz", form)
    with pytest.raises(UnicodeEncodeError) as raised:
        act(grid, korvel.open_database(people))
    assert str(raised.value).endswith("surrogates not allowed in " + named)


def test_arguments_are_positional_and_indexed_properties_are_not_sequences(form):
    grid = korvel.create("Korvel.VerazerOvoz", form)
    with pytest.raises(TypeError, match=r"^SaveAllToExcel\(\) takes its arguments by position, not by keyword"):
        grid.SaveAllToExcel(FileName="grid.xls")
    for iterate in (list, iter):
        with pytest.raises(TypeError, match="^TextMatrix is an indexed property, not iterable"):
            iterate(grid.TextMatrix)
