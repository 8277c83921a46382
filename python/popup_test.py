"""The driver's popups: a right click opens the enhanced grid's menu, and the
item the script chose for it runs."""

import korvel


def test_the_chosen_popup_item_runs(form):
    grid = korvel.create("Korvel.VerazerOvoz", form)
    grid.Rows = 2
    grid.Cols = 3
    grid.TextMatrix[1, 1] = "Zoë"
    grid.TextMatrix[1, 2] = "31"
    user = form.driver
    user.choose_next_popup_item("select")
    user.click_cell(grid, 1, 1, button=2)
    user.choose_next_popup_item("salin")
    user.click_cell(grid, 1, 1, button=2)
    assert form.popups == [("copy", ["Select &All", "-", "Copy"])] * 2
    assert form.clipboard == "\t\t\r\tZoë\t31"
