"""Shared fixtures of the module's tests: a form and a small SQLite file."""

import sqlite3

import pytest

import korvel


@pytest.fixture
def form():
    return korvel.Form()


@pytest.fixture
def people(tmp_path):
    """An SQLite file of one table: people (name, age) Zoë 31, Ålf 7, Bo 50."""
    path = tmp_path / "people.db"
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE people (name TEXT, age INTEGER)")
        db.executemany("INSERT INTO people VALUES (?, ?)", [("Zoë", 31), ("Ålf", 7), ("Bo", 50)])
    return path
