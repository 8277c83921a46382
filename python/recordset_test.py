"""A recordset from Python as DAO's are used from scripts: its count, end,
fields by position or name, stepping, and iteration as tuples."""

import pytest

import korvel


@pytest.fixture
def records(people):
    return korvel.open_database(people).OpenRecordset("SELECT name, age FROM people ORDER BY rowid")


def test_a_recordset_is_stepped_and_its_fields_read(records):
    assert (records.EOF, records.BOF, records.RecordCount, records.AbsolutePosition) == (False, False, 1, 0)
    fields = records.Fields
    assert (len(fields), fields.Count, [f.Name for f in fields]) == (2, 2, ["name", "age"])
    assert (fields[0].Value, fields["AGE"].Value, fields("name").Value) == ("Zoë", 31, "Zoë")
    records.MoveNext()
    assert (fields[0].Value, records.AbsolutePosition) == ("Ålf", 1)
    records.MoveLast()
    assert (records.RecordCount, fields[1].Value) == (3, 50)
    records.MoveNext()
    assert records.EOF
    with pytest.raises(korvel.Error) as raised:
        fields[0].Value
    assert raised.value.number == 3021
    with pytest.raises(korvel.Error) as raised:
        records.MoveNext()
    assert raised.value.number == 3021


def test_iteration_gives_each_record_from_the_current_one_as_a_tuple(records):
    records.MoveNext()
    assert list(records) == [("Ålf", 7), ("Bo", 50)]
    assert records.EOF and list(records) == []
    records.MoveFirst()
    assert [name for name, age in records if age > 10] == ["Zoë", "Bo"]


@pytest.mark.parametrize("key, number", [("nope", 3265), (2, 9), (-1, 9)])
def test_a_missing_field_is_refused(records, key, number):
    with pytest.raises(korvel.Error) as raised:
        records.Fields[key]
    assert raised.value.number == number
