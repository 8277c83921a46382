"""A script shows a table far larger than the grid's window in virtual mode,
reads any record, sorts it on the database and exports it."""

import sqlite3

import korvel


def test_a_large_table_in_virtual_mode(form, tmp_path):
    path = tmp_path / "many.db"
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE t (id INTEGER, name TEXT)")
        db.executemany("INSERT INTO t VALUES (?, ?)", ((i, "name %d" % (i % 97)) for i in range(1, 50001)))
    database = korvel.open_database(path)

    grid = korvel.create("Korvel.VerazerOvoz", form)
    grid.virtual_rows().ShowVirtual(database, "SELECT id, name FROM t ORDER BY id")
    assert grid.Rows == 50001
    assert grid.TextMatrix[49999, 1] == "49999"
    assert grid.TextMatrix[2, 2] == "name 2"

    records = korvel.create("Korvel.Tessel", form)
    records.DataName = database
    records.virtual_rows().ShowVirtual("SELECT id FROM t")
    assert records.TotalRecord == 50000
    assert records.TextMatrix[0, 0] == "No."
    assert records.TextMatrix[50000, 0] == " 50000"
    records.Sort = 2
    assert records.TextMatrix[1, 1] == "50000"

    page = tmp_path / "all.html"
    grid.SaveAllToHtml(str(page))
    assert page.stat().st_size > 50000 * 20
