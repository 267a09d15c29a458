"""What a screen reader gets from the window over AT-SPI, asked as Orca asks.

Orca speaks a line as the text of the attribute runs that make it up, run by
run from the line's start; a run that does not reach past its offset loses
the line's last character. Every field and the output box must therefore
answer with runs that cover each offset. While an error box is up it is a
modal alert and the window's controls are not sensitive. In the encounter
window every table cell names its row and column headers, a cell's editor is
focused before its text arrives (Orca hears the text of a field not yet
focused as the bare value, and then never says the field's name), and a
finished result is announced as a notification, as it is after "GERAR!". In
the campaign window the party's numbers are read with their column.

Run through scripts/atspi-check, which provides the display and the buses.
"""
import ctypes
import ctypes.util
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT_S = 20
# How a form's preview is announced once the form rests.
PREVIEW = "Prévia: "
FIELDS = ["Menor Nível", "Maior Nível", "Nível de Desafio", "Dividir por", "Multiplicar por"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def wait_for(find, what):
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.05)
    raise SystemExit(f"FAIL: timed out waiting for {what}")


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def descendant(root, predicate):
    return pyatspi.findDescendant(root, predicate, True)


def named(root, name, role):
    return descendant(root, lambda o: o.name == name and o.getRole() == role)


def spoken_line(text, offset):
    """The line at `offset` as Orca puts it together from attribute runs."""
    line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
    pieces = []
    position = start
    while position < end:
        _attributes, run_start, run_end = text.getAttributes(position)
        if run_end <= position or run_start > position:
            # Orca gives up on the rest of the line here.
            break
        pieces.append(text.getText(position, min(run_end, end)))
        position = min(run_end, end)
    return line, "".join(pieces)


def check_text(obj, what):
    text = obj.queryText()
    count = text.characterCount
    check(count > 0, f"{what}: has text")
    for offset in range(count):
        _attributes, start, end = text.getAttributes(offset)
        if not start <= offset < end:
            check(False, f"{what}: offset {offset} lies in the run [{start}, {end})")
            return
    offset = 0
    while offset < count:
        line, spoken = spoken_line(text, offset)
        check(spoken == line, f"{what}: line {line!r} is spoken whole (got {spoken!r})")
        offset += max(1, len(line))


class Announcements:
    """The notifications shown (and so spoken by Orca) since listening began."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self._on_showing, "object:state-changed:showing")

    def _on_showing(self, event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION \
                and event.source.name:
            self.heard.append(event.source.name)

    def wait(self, what, previews=False):
        """The next announcement; a form's preview is skipped unless asked for."""
        def arrived():
            GLib.MainContext.default().iteration(False)
            if not previews:
                self.heard = [said for said in self.heard if not said.startswith(PREVIEW)]
            return self.heard
        wait_for(arrived, what)
        return self.heard.pop(0)


class FieldEvents:
    """What one field told a screen reader, in order: its focus and its text."""

    KINDS = ("object:state-changed:focused", "object:text-changed", "object:text-caret-moved",
             "object:text-selection-changed")

    def __init__(self, name):
        self.name = name
        self.heard = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self._on_event, kind)

    def _on_event(self, event):
        try:
            if event.source.name != self.name:
                return
        except Exception:  # the field may be gone by now
            return
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        self.heard.append(event.type)

    def wait_for(self, kinds, what):
        def arrived():
            GLib.MainContext.default().iteration(False)
            return all(any(heard.startswith(kind) for heard in self.heard) for kind in kinds)
        wait_for(arrived, what)
        for kind in self.KINDS:
            pyatspi.Registry.deregisterEventListener(self._on_event, kind)
        return self.heard


def check_cell(table, row, column, row_header, column_header, value):
    cell = table.queryTable().getAccessibleAt(row, column)
    where = f"cell ({row}, {column}) of {table.name}"
    check(cell is not None and cell.name == value, f"{where} reads {value!r}")
    check(cell.description == f"{row_header}, {column_header}",
          f"{where} describes itself by its headers (got {cell.description!r})")
    index = cell.getIndexInParent()
    check((table.queryTable().getRowAtIndex(index), table.queryTable().getColumnAtIndex(index))
          == (row, column), f"{where} is found at its row and column")
    headers = (table.queryTable().getRowHeader(row), table.queryTable().getColumnHeader(column))
    check([h.name if h else None for h in headers] == [row_header, column_header],
          f"{where} has the headers {row_header!r} and {column_header!r}")


def open_window(app, command_name, title):
    """Opens a window through its menu command, as a screen reader user does."""
    command = wait_for(lambda: descendant(app, lambda o: o.getRole() == pyatspi.ROLE_MENU_ITEM
                                          and o.name == command_name), command_name)
    command.queryAction().doAction(0)
    return wait_for(lambda: descendant(app, lambda o: o.getRole() == pyatspi.ROLE_FRAME
                                       and o.name == title), f"the window {title}")


def check_encounter(app, announcements):
    window = open_window(app, "Calcular XP do encontro…", "Encontro")
    editor = FieldEvents("Personagem 2, Nível")
    named(window, "Adicionar personagem", pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
    focused, inserted = "object:state-changed:focused", "object:text-changed:insert"
    heard = editor.wait_for([focused, inserted], "the new row's editor focused and filled")
    first = [next(i for i, kind in enumerate(heard) if kind.startswith(wanted))
             for wanted in (focused, inserted)]
    check(first[0] < first[1],
          f"the new row's editor is focused before its text arrives (got {heard})")
    party = wait_for(lambda: (lambda t: t if t and t.queryTable().nRows == 2 else None)(
        named(window, "Grupo", pyatspi.ROLE_TABLE)), "a second character")
    check_cell(party, 1, 0, "Personagem 2", "Nível", "1")
    foes = named(window, "Oponentes", pyatspi.ROLE_TABLE)
    check_cell(foes, 0, 1, "Oponente 1", "Nível de Desafio", "1")
    named(window, "CALCULAR", pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
    said = announcements.wait("the encounter's result announced")
    check(said == "Personagem 1 (nível 1): 150 XP; 2 linhas",
          f"the result is announced by its first line and line count (got {said!r})")

    focus = Focus()
    # Pressed from the button itself: the party table loses its current row
    # and must stay silent, or a screen reader leaves the button for it.
    remove = named(window, "Remover personagem", pyatspi.ROLE_PUSH_BUTTON)
    remove.queryComponent().grabFocus()
    wait_for(lambda: remove.getState().contains(pyatspi.STATE_FOCUSED), "the remove button focused")
    before = len(focus.since(0))
    remove.queryAction().doAction(0)
    wait_for(lambda: party.queryTable().nRows == 1, "the second character removed")
    # Nothing at all may claim it: the cell that does may be gone already.
    claimed = focus.since(before)
    check(not claimed, f"nothing claims the focus on removal (got {claimed})")


CONTROL_ROLES = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_TABLE,
                 pyatspi.ROLE_LIST, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_CHECK_BOX)


def controls(root):
    """The controls under `root`, tables whole (their cells are checked apart)."""
    for child in root:
        if child is None:
            continue
        if child.getRole() in CONTROL_ROLES:
            yield child
        if child.getRole() != pyatspi.ROLE_TABLE:
            yield from controls(child)


def check_named(root, what):
    unnamed = [c.getRoleName() for c in controls(root) if not c.name]
    check(not unnamed, f"every control of {what} is named (unnamed: {unnamed})")


def record_character(app, window, announcements, name):
    named(window, "Novo personagem…", pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
    form = wait_for(lambda: descendant(app, lambda o: o.getRole() == pyatspi.ROLE_DIALOG
                                       and o.name == "Novo personagem"), "the new character form")
    check_named(form, "the new character form")
    named(form, "Nome", pyatspi.ROLE_TEXT).queryEditableText().setTextContents(name)
    named(form, "Registrar", pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
    return announcements.wait(f"{name} recorded")


class Focus:
    """Every object that claimed the focus since listening began."""

    def __init__(self):
        self.claimed = []
        pyatspi.Registry.registerEventListener(self._on_focus, "object:state-changed:focused")

    def _on_focus(self, event):
        if event.detail1:
            try:
                self.claimed.append((event.source.getRoleName(), event.source.name))
            except Exception:  # gone by now, as a removed row's cell is
                self.claimed.append(("gone", ""))

    def since(self, before):
        # Every event queued so far, not just the first: the claim looked for
        # may sit behind the ones the press itself caused.
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        return self.claimed[before:]


def check_campaign(app, announcements):
    window = open_window(app, "Janela da campanha", "Campanha")
    check_named(window, "the campaign window")
    said = record_character(app, window, announcements, "Ana")
    check(said.startswith("Registrada a entrada 1.") and "Ana" in said,
          f"the new character is announced (got {said!r})")
    record_character(app, window, announcements, "Bruno")
    party = wait_for(lambda: (lambda t: t if t and t.queryTable().nRows == 2 else None)(
        named(window, "Personagens", pyatspi.ROLE_TABLE)), "two characters")
    check_cell(party, 1, 0, "Bruno", "Nome", "Bruno")
    # A number comes with its column: a bare "1" says neither level nor XP.
    check_cell(party, 1, 1, "Bruno", "Nível", "Nível: 1")
    journal = named(window, "Histórico", pyatspi.ROLE_TABLE)
    check_cell(journal, 0, 1, "2", "Resultado", "Bruno: entra na campanha com 0 XP, nível 1")

    focus = Focus()
    undo = named(window, "Desfazer", pyatspi.ROLE_PUSH_BUTTON)
    before = len(focus.since(0))
    undo.queryAction().doAction(0)
    form = wait_for(lambda: descendant(app, lambda o: o.getRole() == pyatspi.ROLE_DIALOG
                                       and o.name == "Desfazer entrada"), "the undo's form")
    check_named(form, "the undo's form")
    preview = named(form, "Prévia", pyatspi.ROLE_TEXT)
    shown = preview.queryText().getText(0, -1) if preview else ""
    check("desfazer a entrada 2" in shown and "Bruno" in shown,
          f"the undo's preview says what it changes (got {shown!r})")
    # Said once, when the form has settled: the entry it takes back first.
    said = announcements.wait("the undo's preview announced", previews=True)
    check(said.startswith(PREVIEW + "Entrada a desfazer: Entrada 2,") and "Bruno" in said,
          f"the undo's preview is announced (got {said!r})")
    check(named(form, "Cancelar", pyatspi.ROLE_PUSH_BUTTON) is not None, "the undo can be cancelled")
    named(form, "Confirmar", pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
    said = announcements.wait("the undo announced")
    check(said.startswith("Registrada a entrada 3."), f"the undo is announced (got {said!r})")
    # The focus goes back to the journal, on the undo just recorded, and
    # no other cell claims it on the way.
    claimed = [c for c in focus.since(before) if c[0] == "table cell"]
    check(claimed and all(name.startswith("Entrada 3,") for _role, name in claimed),
          f"the focus comes back to the journal's new entry (got {claimed})")


def sensitive(obj):
    return obj.getState().contains(pyatspi.STATE_SENSITIVE)


def display_ready():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if display:
        xlib.XCloseDisplay(display)
    return bool(display)


def main():
    wait_for(display_ready, "the virtual display")
    window = subprocess.Popen([sys.argv[1]])
    try:
        app = wait_for(lambda: application("Tallyforge") or window.poll() is not None,
                       "the window on the accessibility bus")
        if app is True:
            raise SystemExit(f"FAIL: the window exited with status {window.returncode}")
        fields = {name: wait_for(lambda n=name: named(app, n, pyatspi.ROLE_TEXT), name)
                  for name in FIELDS}
        button = named(app, "GERAR!", pyatspi.ROLE_PUSH_BUTTON)
        box = descendant(app, lambda o: o.name == "Resultado" and o.getRole() != pyatspi.ROLE_FILLER
                         and "Text" in pyatspi.listInterfaces(o))
        check(button is not None and box is not None, "the button and the output box are found")

        for name, text in zip(FIELDS, ["1", "20", "5", "1", "1"]):
            fields[name].queryEditableText().setTextContents(text)
        announcements = Announcements()
        button.queryAction().doAction(0)
        wait_for(lambda: box.queryText().characterCount > 0, "a listing in the output box")
        said = announcements.wait("the listing announced")
        check(said == "Níveis 1-3: 1800 XP; 18 linhas",
              f"the listing is announced by its first line and line count (got {said!r})")
        check_text(box, "the output box")
        check("Nível 20: XP indeterminado" in box.queryText().getText(0, -1),
              "the output box holds the last line whole")
        for name in FIELDS:
            check_text(fields[name], name)
        check(fields["Maior Nível"].queryText().getText(0, -1) == "20", "a field reads whole")

        # An error box: a modal alert, and the window behind it not sensitive.
        fields["Multiplicar por"].queryEditableText().setTextContents("x")
        button.queryAction().doAction(0)
        alert = wait_for(lambda: descendant(app, lambda o: o.getRole() == pyatspi.ROLE_ALERT),
                         "the error box")
        check(alert.getState().contains(pyatspi.STATE_MODAL), "the error box is modal")
        message = descendant(alert, lambda o: o.getRole() == pyatspi.ROLE_LABEL and "valid" in o.name)
        check(message is not None and message.name == "'x' is not a valid integer value.",
              "the error box's message is read whole")
        check(not sensitive(fields["Menor Nível"]) and not sensitive(button),
              "the window's controls are not sensitive under the box")
        ok = named(alert, "OK", pyatspi.ROLE_PUSH_BUTTON)
        ok.queryAction().doAction(0)
        wait_for(lambda: sensitive(button), "the window's controls to be sensitive again")
        check_encounter(app, announcements)
        check_campaign(app, announcements)
    finally:
        window.terminate()
        window.wait(timeout=TIMEOUT_S)
    if failures:
        print(f"0 passed, {len(failures)} failed")
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
