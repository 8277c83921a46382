"""Korvel's grid controls for Python scripts, late-bound on a headless form or,
where the Qt backend is built, in a window (WindowForm).

    import korvel
    grid = korvel.create("Korvel.VerazerOvoz")
    grid.Rows = 4
    grid.TextMatrix[1, 2] = "Zoë"

A control's properties and methods are its attributes, by their names in any
case. A property with indexes reads and writes through square brackets. Values
pass as str, int, float, bool and None (Empty; Null also reads as None; set to
a property that takes an object, None is Nothing); the library's objects
(fonts, pictures, databases, recordsets, controls) pass as themselves.

By-reference arguments travel in a Ref: a method's argument given as Ref(v)
comes back holding what the member left there, and every argument of an event
reaches the sink's method as a Ref whose value the sink may change. A Ref
holds a plain value, never another Ref. Arguments are positional; a file name
may be a str or any path-like object.

A failing call raises Error, carrying the platform's number and description.
What a sink raises enters the control as an error (an Error with its number,
any other exception as 440 naming its type and text); where the control does
not trap it, the call that raised the event raises the sink's exception as it
was.

A recordset (Database.OpenRecordset) has RecordCount, EOF, Fields and
MoveNext, and iterates as tuples of its records' values; save_xlsx and
csv_text export a control's grid as the command-line tool does.
"""


class Error(Exception):
    """A failure with the platform's error number and its description.

    An event sink may raise one too: it reaches the control as a typed
    handler's error with that number would.
    """

    def __init__(self, number, description):
        super().__init__(number, description)
        self.number = number
        self.description = description

    def __str__(self):
        return f"{self.description} ({self.number})"


class MemberNotFound(Error, AttributeError):
    """Error 438: the object has no such property or method. Being an
    AttributeError too, hasattr() and getattr() with a default work."""


from korvel._korvel import (  # noqa: E402  (the extension raises the classes above)
    Control,
    Database,
    Driver,
    Field,
    Fields,
    Form,
    Object,
    Recordset,
    Ref,
    create,
    csv_text,
    open_database,
    save_xlsx,
)

from korvel import _korvel  # noqa: E402

__all__ = [
    "Control",
    "Database",
    "Driver",
    "Error",
    "Field",
    "Fields",
    "Form",
    "MemberNotFound",
    "Object",
    "Recordset",
    "Ref",
    "create",
    "csv_text",
    "open_database",
    "save_xlsx",
]

if hasattr(_korvel, "WindowForm"):  # built where the Qt backend is
    from korvel._korvel import WindowForm  # noqa: E402

    __all__.append("WindowForm")
