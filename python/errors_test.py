"""Failures as korvel.Error with the platform's number and description: the
late-bound layer's own, the controls', the registry's and the database's."""

import pytest

import korvel


def grid_of(form):
    grid = korvel.create("Korvel.VerazerOvoz", form)
    grid.Rows = 3
    grid.Cols = 3
    return grid


@pytest.mark.parametrize(
    "act, number, description",
    [
        (lambda g: g.Nope, 438, "Object doesn't support this property or method"),
        (lambda g: setattr(g, "Nope", 1), 438, "Object doesn't support this property or method"),
        (lambda g: g.PositionLeft, 438, "Object doesn't support this property or method"),  # let only
        (lambda g: g.TextMatrix[1], 450, "Wrong number of arguments or invalid property assignment"),
        (lambda g: g.Clear(1), 450, "Wrong number of arguments or invalid property assignment"),
        (lambda g: setattr(g, "Rows", "many"), 13, "Type mismatch"),
        (lambda g: setattr(g, "Rows", [3]), 13, "Type mismatch: a Python list has no automation value"),
        (lambda g: setattr(g, "Rows", 2**40), 6, "Overflow"),
        (lambda g: setattr(g, "Rows", 2**70), 6, "Overflow"),
        (lambda g: setattr(g, "Rows", -1), 380, "Invalid property value"),
        (lambda g: g.TextMatrix[9, 9], 381, "Invalid property array index"),
        (lambda g: korvel.create("Korvel.Nope", g.form), 429,
         "ActiveX component can't create object: the component has no class Korvel.Nope"),
    ],
)
def test_failures_carry_the_number_and_description(form, act, number, description):
    with pytest.raises(korvel.Error) as raised:
        act(grid_of(form))
    assert (raised.value.number, raised.value.description) == (number, description)
    assert str(raised.value) == f"{description} ({number})"


def test_a_missing_member_is_also_an_attribute_error(form):
    grid = grid_of(form)
    assert not hasattr(grid, "Nope")
    assert getattr(grid, "Nope", "absent") == "absent"


def test_the_databases_failures(people, tmp_path):
    with pytest.raises(korvel.Error) as missing:
        korvel.open_database(tmp_path / "absent.db")
    assert missing.value.number == 53
    with pytest.raises(korvel.Error) as refused:
        korvel.open_database(people).OpenRecordset("SELECT * FROM nowhere")
    assert (refused.value.number, refused.value.description) == (3001, "no such table: nowhere")
