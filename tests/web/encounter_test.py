"""The "Encontro" view of the page in Debian's headless Chromium: the worked
examples end to end (against `tallyforge-cli encontro` when the CLI has it),
errors that keep what was typed, the browser's storage, keyboard use, labels
and the layouts of desktops and phones.

    encounter_test.py PAGE CLI [SCREENSHOT_DIR]

Ends with a line 'N passed, N failed, N skipped'."""

import json
import os
import subprocess
import sys
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/web"))
from browser import BrowserTest  # noqa: E402
from page_test import CountingResult  # noqa: E402

PAGE = CLI = SCREENSHOTS = None
WAIT_SECONDS = 10
STORAGE_KEY = "tallyforge.encounter"
# Level 12 against the starting foe of rating 1: more than 7 apart.
UNDETERMINED_TWELVE = "Personagem 1 (nível 12): XP indeterminado (1 oponente)"
# The page's script has a class of that name, so the element is asked for.
MESSAGE_OPEN = "return document.getElementById('MessageBox').open"
# Selects a field's text, lets go of Ctrl and types over it.
RETYPE = (Keys.CONTROL, "a", Keys.NULL)

# name: party, foe rows (quantity, rating), lines (D = party size, M = 1)
EXAMPLES = {
    "mixedParty": (["5", "5", "6", "4"], [("2", "4"), ("1", "6")], [
        "Personagem 1 (nível 5): 1062 XP", "Personagem 2 (nível 5): 1062 XP",
        "Personagem 3 (nível 6): 900 XP", "Personagem 4 (nível 4): 1200 XP"]),
    "halves": (["3", "3", "3", "3"], [("4", "1/2")],
               [f"Personagem {i} (nível 3): 150 XP" for i in range(1, 5)]),
    "undeterminedFoe": (["12", "3"], [("1", "4"), ("1", "12")], [
        "Personagem 1 (nível 12): 1800 XP + XP indeterminado (1 oponente)",
        "Personagem 2 (nível 3): 675 XP + XP indeterminado (1 oponente)"]),
    "single": (["1"], [("1", "1")], ["Personagem 1 (nível 1): 300 XP"]),
    "levelFourRule": (["4", "4"], [("1", "9")],
                      [f"Personagem {i} (nível 4): 3200 XP" for i in (1, 2)]),
    "third": (["7"], [("1", "1/3")], ["Personagem 1 (nível 7): 87 XP"]),
    "rulesExampleRoundsDown": (["3", "4", "4", "5"], [("2", "2"), ("1", "3")], [
        "Personagem 1 (nível 3): 525 XP", "Personagem 2 (nível 4): 500 XP",
        "Personagem 3 (nível 4): 500 XP", "Personagem 4 (nível 5): 437 XP"]),
    "allUndetermined": (["20", "20", "20"], [("3", "1")],
                        [f"Personagem {i} (nível 20): XP indeterminado (3 oponentes)" for i in (1, 2, 3)]),
}

# name: party, foes, divisor, multiplier, the error box's text
ERRORS = {
    "level": (["5", "x"], [("1", "4")], "", "1",
              "Personagem 2: o nível 'x' não é um número inteiro válido."),
    "fraction": (["5"], [("1", "4"), ("2", "3/2")], "", "1",
                 "Oponente 2: o Nível de Desafio '3/2' não é um número inteiro nem uma fração p/q"
                 " com 1\u00a0≤\u00a0p\u00a0<\u00a0q\u00a0≤\u00a010."),
    "zeroDivisor": (["5"], [("1", "4")], "0", "1",
                    "Dividir por: '0' não é um número inteiro maior que zero."),
    "noParty": ([], [("1", "4")], "", "1", "Grupo: nenhum personagem."),
    "multiplier": (["5"], [("1", "4")], "", "<b>", "Multiplicar por: '<b>' não é um número inteiro válido."),
    "pastedMegabyte": (["5", "9" * 1_000_000 + "x"], [("1", "4")], "", "1",
                       "Personagem 2: o nível '" + "9" * 40 + "…' não é um número inteiro válido."),
}

# name: where the focus goes once the error box is closed, the entry the
# error names (an empty party: the button that adds to it).
ERROR_FOCUS = {"level": "Party2Level", "fraction": "Foe2Rating", "zeroDivisor": "EditEncounterDivision",
               "noParty": "AddCharacter", "multiplier": "EditEncounterMult", "pastedMegabyte": "Party2Level"}

# name: viewport, touch screen
LAYOUTS = {
    "desktop": (None, False),
    "phone-320": ((320, 640), True),
    "phone-360": ((360, 740), True),
    "landscape-740x360": ((740, 360), True),
}


def cli_encounter(party, foes, divisor="", multiplier="1"):
    """Lines and error of `tallyforge-cli encontro`, or None when the CLI
    has no such command."""
    arguments = [CLI, "encontro", f"--grupo={','.join(party)}",
                 f"--oponentes={','.join(f'{q}:{r}' for q, r in foes)}", f"--mult={multiplier}"]
    if divisor:
        arguments.append(f"--div={divisor}")
    result = subprocess.run(arguments, capture_output=True, text=True, check=False,
                            env={**os.environ, "LC_ALL": "C.UTF-8"})
    if "encontro" in result.stderr and result.returncode == 2 and not result.stdout:
        return None
    return result.stdout.splitlines(), result.stderr.removeprefix("tallyforge-cli: ").strip()


class EncounterTest(BrowserTest):
    def setUp(self):
        self.open_page()
        self.script("localStorage.clear()")
        self.open_page()

    # Helpers: the page as a user sees and works it.

    def open_page(self, **options):
        self.browser.open(**options)

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def wait(self, condition, message):
        return WebDriverWait(self.driver, WAIT_SECONDS).until(lambda _: condition(), message)

    def keys(self, *keys):
        self.driver.switch_to.active_element.send_keys(*keys)

    def active_id(self):
        """The control with the focus; an output box when anything in it has it."""
        return self.script("const a = document.activeElement;"
                           "return a.closest('.memo') ? a.closest('.memo').id : a.id")

    def open_view_by_keyboard(self):
        # F10 opens "?" on "Ajuda", as in the window; Left walks the menu
        # bar to "Encontro", open on its command.
        self.keys(Keys.F10)
        self.wait(lambda: self.active_id() == "Ajuda1", "F10 did not open '?'")
        self.keys(Keys.ARROW_LEFT)
        self.wait(lambda: self.active_id() == "Encontro2", "Left did not reach 'Encontro'")
        self.keys(Keys.ENTER)
        self.wait(lambda: self.script("return FormEncontro.open"), "the view did not open")

    def open_view(self):
        # A click as a script gives it, so that the phones' emulated screens
        # get it where the button is.
        self.script("Encontro1.click(); Encontro2.click()")
        self.wait(lambda: self.script("return FormEncontro.open"), "the view did not open")

    def enter(self, party, foes, divisor="", multiplier="1"):
        """Puts the texts in the view's fields as its rows show them."""
        self.script("Form1.encounter.show(arguments[0])", {
            "party": party, "foes": [list(foe) for foe in foes], "divisor": divisor,
            "multiplier": multiplier})

    def entered(self):
        return self.script("return Form1.encounter.state()")

    def shown_lines(self, count):
        """The first `count` lines of the view's box, once it shows them."""
        read = ("return [...document.querySelectorAll('#MemoEncontro .memo-line')]"
                ".map((line) => line.textContent).slice(0, arguments[0])")
        self.wait(lambda: len(self.script(read, count)) == count and self.script(read, count)[0],
                  "the box shows no lines")
        return self.script(read, count)

    def calculate(self):
        self.element("ButtonCalcular").click()

    def dialog_text(self):
        self.wait(lambda: self.script(MESSAGE_OPEN), "no message box")
        return self.script("return document.getElementById('MessageText').textContent")

    def stored(self):
        return json.loads(self.script("return localStorage.getItem(arguments[0])", STORAGE_KEY) or "null")

    # Tests.

    def test_examples(self):
        self.open_view()
        has_cli = cli_encounter(["1"], [("1", "1")]) is not None
        for name, (party, foes, lines) in EXAMPLES.items():
            with self.subTest(name):
                self.enter(party, foes)
                self.calculate()
                self.assertEqual(self.shown_lines(len(party)), lines)
                self.assertEqual(self.script("return Form1.encounter.MemoEncontro.box.lineCount()"), len(party))
                # A screen reader is told the result, as after "GERAR!".
                count = f"{len(party)} {'linha' if len(party) == 1 else 'linhas'}"
                self.assertEqual(self.script("return Announcement.textContent").rstrip("\u00a0"),
                                 f"{lines[0]}; {count}")
                if has_cli:
                    self.assertEqual(cli_encounter(party, foes), (lines, ""))

    def difficulty_lines(self):
        return self.script("return [...document.querySelectorAll('#EncounterDifficulty p')]"
                           ".map((line) => line.textContent)")

    def test_difficulty_follows_typing(self):
        """The three lines before a fight follow the fields as they are typed,
        with no button; a screen reader hears the band only when it changes."""
        self.open_view()
        self.enter(["5", "5", "5", "5"], [("4", "1/2"), ("2", "1"), ("1", "3")])
        separator = self.script("return Form1.encounter.separator()")
        self.assertEqual(self.difficulty_lines(), [
            f"Nível do encontro: 6 (6{separator}2)", f"Nível do grupo: 5 (5{separator}0)",
            "Dificuldade: Muito difícil (+1)"])
        self.script("Announcement.textContent = ''")
        # Same band, other figures: nothing said.
        self.element("Party1Level").send_keys(*RETYPE, "6")
        self.wait(lambda: self.difficulty_lines()[1].startswith("Nível do grupo: 5 (5"), "no new party level")
        self.assertEqual(self.script("return Announcement.textContent"), "")
        self.element("Foe3Rating").send_keys(*RETYPE, "1/2")
        self.wait(lambda: self.difficulty_lines()[2] == "Dificuldade: Desafiador (0)", "the band did not follow")
        self.assertEqual(self.script("return Announcement.textContent"), "Dificuldade: Desafiador (0)")

    def test_rows_by_hand(self):
        """The first example typed row by row, rows added and removed with
        the keyboard, as a user builds it."""
        self.open_view_by_keyboard()
        self.assertEqual(self.active_id(), "Party1Level")
        self.keys(*RETYPE, "5")
        for level in ["5", "6", "9", "4"]:
            self.element("AddCharacter").send_keys(Keys.ENTER)
            self.wait(lambda: self.active_id().endswith("Level"), "no new character")
            self.keys(*RETYPE, level)
        # The fourth character, "9", goes again: the row last worked in is the
        # one "Remover personagem" takes; the fifth takes its name and place.
        self.keys(Keys.ARROW_UP)
        self.wait(lambda: self.active_id() == "Party4Level", "Up did not reach the row above")
        self.keys(Keys.TAB, Keys.TAB)
        self.wait(lambda: self.active_id() == "RemoveCharacter", "Tab did not reach 'Remover'")
        self.keys(Keys.ENTER)
        self.wait(lambda: self.script("return Party4Level.value") == "4", "the row was not removed")
        self.assertEqual(self.script("return document.querySelector('#PartyRows .current').textContent"),
                         "Personagem 4")
        self.element("Foe1Quantity").send_keys(*RETYPE, "2")
        self.element("Foe1Rating").send_keys(*RETYPE, "4")
        self.element("AddFoe").send_keys(Keys.ENTER)
        self.wait(lambda: self.active_id() == "Foe2Quantity", "no new foe")
        self.element("Foe2Rating").send_keys(*RETYPE, "6")
        self.element("ButtonCalcular").send_keys(" ")
        self.assertEqual(self.shown_lines(4), EXAMPLES["mixedParty"][2])

    def test_errors_keep_what_was_entered(self):
        self.open_view()
        has_cli = cli_encounter(["1"], [("1", "1")]) is not None
        for name, (party, foes, divisor, multiplier, text) in ERRORS.items():
            with self.subTest(name):
                # One argument of a command line holds at most 128 KB.
                if has_cli and name != "pastedMegabyte":
                    self.assertEqual(cli_encounter(party, foes, divisor, multiplier), ([], text))
                self.enter(party, foes, divisor, multiplier)
                self.calculate()
                self.assertEqual(self.dialog_text(), text)
                self.assertEqual(self.script("return document.getElementById('MessageBox').dataset.kind"), "error")
                self.keys(Keys.ENTER)
                self.wait(lambda: not self.script(MESSAGE_OPEN), "the message box stayed")
                self.wait(lambda: self.active_id() == ERROR_FOCUS[name],
                          f"the focus did not go to {ERROR_FOCUS[name]} but to {self.active_id()}")
                self.assertEqual(self.entered(), {
                    "party": party, "foes": [list(foe) for foe in foes], "divisor": divisor,
                    "multiplier": multiplier})
                self.assertTrue(self.script("return FormEncontro.open"))

    def test_keyboard_and_one_instance(self):
        self.open_view_by_keyboard()
        order = ["Party1Level", "AddCharacter", "RemoveCharacter", "Foe1Quantity", "Foe1Rating",
                 "AddFoe", "RemoveFoe", "EditEncounterDivision", "EditEncounterMult",
                 "ButtonCalcular", "EncounterRecord", "MemoEncontro"]
        for name in order[1:]:
            with self.subTest(name):
                self.keys(Keys.TAB)
                self.wait(lambda: self.active_id() == name, f"Tab did not reach {name}")
        # Esc closes it; the focus goes back to the form.
        self.keys(Keys.ESCAPE)
        self.wait(lambda: not self.script("return FormEncontro.open"), "Esc did not close the view")
        self.assertEqual(self.active_id(), "EditLoLevel")
        # Reopening while open brings the one view forward.
        self.open_view()
        self.element("EditHiLevel").click()
        self.open_view()
        self.assertEqual(self.script("return document.querySelectorAll('dialog.encounter[open]').length"), 1)
        self.assertEqual(self.active_id(), "Party1Level")
        # Left and Right walk the menu bar, as in a window: F10 opens "?",
        # Right goes round to "Campanha", open on its first item, on to
        # "Encontro", and Left back to "Campanha".
        self.keys(Keys.F10)
        self.wait(lambda: self.active_id() == "Ajuda1", "F10 did not open '?'")
        self.keys(Keys.ARROW_RIGHT)
        self.wait(lambda: self.active_id() == "Campanha3", "Right did not reach 'Campanha'")
        self.keys(Keys.ARROW_RIGHT)
        self.wait(lambda: self.active_id() == "Encontro2", "Right did not reach 'Encontro'")
        self.keys(Keys.ARROW_LEFT)
        self.wait(lambda: self.active_id() == "Campanha3", "Left did not reach 'Campanha'")

    def test_labels(self):
        self.open_view()
        self.enter(["5", "6"], [("2", "4")])
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        named = {(n.get("role", {}).get("value"), n.get("name", {}).get("value"))
                 for n in nodes if not n.get("ignored")}
        self.assertEqual(self.element("Encontro2").get_attribute("textContent"), "Calcular XP do encontro…")
        for role, name in [("menuitem", "Encontro"),
                           ("dialog", "Encontro"), ("group", "Grupo"), ("group", "Oponentes"),
                           ("textbox", "Personagem 1, Nível"), ("textbox", "Personagem 2, Nível"),
                           ("button", "Remover personagem"), ("button", "Adicionar personagem"),
                           ("textbox", "Oponente 1, Quantidade"), ("textbox", "Oponente 1, Nível de Desafio"),
                           ("button", "Adicionar oponente"), ("button", "Remover oponente"),
                           ("textbox", "Dividir por"), ("textbox", "Multiplicar por"),
                           ("button", "CALCULAR"), ("textbox", "Resultado do encontro")]:
            with self.subTest(f"{role} {name}"):
                self.assertIn((role, name), named)
        # "Remover personagem" tells which row it takes: the last one worked in.
        describes = "return document.getElementById(RemoveCharacter.getAttribute('aria-describedby')).textContent"
        self.assertEqual(self.script(describes), "Personagem 1")
        self.element("Party1Level").click()
        self.keys(Keys.ARROW_DOWN)
        self.wait(lambda: self.script(describes) == "Personagem 2", "the current row did not follow the focus")
        # Every field and button of the view has a name.
        self.assertEqual(self.script(
            "return [...FormEncontro.querySelectorAll('input, button')]"
            ".filter((e) => !e.labels?.length && !e.getAttribute('aria-label')"
            " && !e.getAttribute('aria-labelledby') && !e.textContent.trim()).map((e) => e.id)"), [])

    def test_storage_round_trip(self):
        self.open_view()
        party, foes = EXAMPLES["mixedParty"][:2]
        self.enter(party, foes, "3", "2")
        self.calculate()
        # What is typed afterwards is kept too, without "CALCULAR".
        self.element("Party4Level").send_keys("0")
        expected = {"party": party[:3] + ["40"], "foes": [list(f) for f in foes], "divisor": "3",
                    "multiplier": "2"}
        self.assertEqual(self.stored(), expected)
        self.open_page()
        self.open_view()
        self.assertEqual(self.entered(), expected)

    def test_bad_storage_is_ignored(self):
        start = {"party": ["1"], "foes": [["1", "1"]], "divisor": "", "multiplier": "1"}
        cases = {
            "notJson": "{party",
            "null": "null",
            "wrongTypes": json.dumps({"party": [5], "foes": [], "divisor": "", "multiplier": "1"}),
            "shortFoe": json.dumps({"party": ["1"], "foes": [["1"]], "divisor": "", "multiplier": "1"}),
            "tooLarge": json.dumps({"party": ["1"] * 10001, "foes": [], "divisor": "", "multiplier": "1"}),
        }
        for name, text in cases.items():
            with self.subTest(name):
                self.script("localStorage.setItem(arguments[0], arguments[1])", STORAGE_KEY, text)
                self.open_page()
                self.open_view()
                self.assertEqual(self.entered(), start)
                self.element("Party1Level").send_keys("2")
                self.calculate()
                self.assertEqual(self.shown_lines(1), [UNDETERMINED_TWELVE])
                self.assertEqual(self.stored()["party"], ["12"])

    def test_storage_unavailable(self):
        # Storage that throws on every use, as a browser with it turned off does.
        script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "Object.defineProperty(window, 'localStorage', { get() {"
            " throw new DOMException('storage is off', 'SecurityError'); } });")})
        try:
            self.open_page()
            self.open_view()
            self.element("Party1Level").send_keys("2")
            self.calculate()
            self.assertEqual(self.shown_lines(1), [UNDETERMINED_TWELVE])
            self.assertFalse(self.script(MESSAGE_OPEN))
            self.assertEqual(self.entered()["party"], ["12"])
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": script["identifier"]})

    def test_layouts(self):
        for name, (viewport, touch) in LAYOUTS.items():
            with self.subTest(name):
                self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch})
                try:
                    self.open_page(viewport=viewport)
                    self.open_view()
                    self.enter(*EXAMPLES["mixedParty"][:2])
                    self.calculate()
                    self.shown_lines(4)
                    width = viewport[0] if viewport else self.script("return innerWidth")
                    # Nothing of the view leaves the screen or its own width,
                    # and it needs no more width than the screen's.
                    self.assertLessEqual(self.script("return FormEncontro.getBoundingClientRect().right"),
                                         self.script("return innerWidth"))
                    self.assertEqual(self.script(
                        "const view = FormEncontro; view.style.width = arguments[0] + 'px';"
                        "const wide = [...view.querySelectorAll('*')].filter((e) =>"
                        " e.getBoundingClientRect().right > view.getBoundingClientRect().right + 0.5)"
                        ".map((e) => e.id || e.className);"
                        "view.style.width = ''; return wide", min(width, 440)), [])
                    # The output box's scroll bar is the main form's, sized there.
                    small = self.script(
                        "return [...FormEncontro.querySelectorAll('input, button:not(.memo *)')].filter((e) =>"
                        " e.offsetParent && (e.offsetHeight < 24 || e.offsetWidth < 24)).map((e) => e.id)")
                    self.assertEqual(small, [])
                    if SCREENSHOTS:
                        self.driver.save_screenshot(str(Path(SCREENSHOTS) / f"encounter-{name}.png"))
                finally:
                    self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})


def main():
    global PAGE, CLI, SCREENSHOTS
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, CLI = sys.argv[1], sys.argv[2]
    SCREENSHOTS = sys.argv[3] if len(sys.argv) > 3 else None
    EncounterTest.page = PAGE
    if SCREENSHOTS:
        Path(SCREENSHOTS).mkdir(parents=True, exist_ok=True)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(EncounterTest)
    result = unittest.TextTestRunner(resultclass=CountingResult, verbosity=2).run(suite)
    failed = len(result.failures) + len(result.errors)
    print(f"{result.passed} passed, {failed} failed, {len(result.skipped)} skipped")
    sys.exit(0 if failed == 0 and result.testsRun > 0 else 1)


if __name__ == "__main__":
    main()
