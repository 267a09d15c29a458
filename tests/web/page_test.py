"""The page in Debian's headless Chromium: the form, its listing and errors
against the command-line front end, the output box over the whole range, the
copy bound, the browser's decimal separator, keyboard use, dialogs, the
accessibility tree, and the layout at the form's stored geometry.

    page_test.py PAGE CLI [SCREENSHOT_DIR]

Ends with a line 'N passed, N failed, N skipped'."""

import os
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

ROOT = Path(__file__).resolve().parents[2]
sys.path[:0] = [str(ROOT / "tests/web"), str(ROOT / "web")]
from assemble import core_texts  # noqa: E402
from browser import BrowserTest  # noqa: E402

PAGE = CLI = SCREENSHOTS = None
FIELDS = ["EditLoLevel", "EditHiLevel", "EditCR", "EditDivision", "EditMult"]
CLI_OPTIONS = ["--lo", "--hi", "--cr", "--div", "--mult"]
TAB_ORDER = FIELDS + ["Button1", "Memo1"]
LAST_LEVEL_LINE = "Nível 2147483647: XP indeterminado"


def cli(fields):
    """Standard output lines and error box text of tallyforge-cli."""
    result = subprocess.run(
        [CLI] + [f"{option}={text}" for option, text in zip(CLI_OPTIONS, fields)],
        capture_output=True, text=True, env={**os.environ, "LC_ALL": "C.UTF-8"}, check=False)
    error = result.stderr.removeprefix("tallyforge-cli: ").removesuffix("\n")
    return result.stdout.splitlines(), error


def shared_text(name):
    """A text the page shares with the window, as the core built beside the
    page has it."""
    return core_texts(Path(PAGE).parent / "tallyforge_core.js")["product"][name]


class PageTest(BrowserTest):
    def setUp(self):
        self.browser.open()

    # Helpers: the page as a user sees and works it.

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def focused(self):
        """The control that has the focus: the output box when its reader
        has it."""
        return self.script("const a = document.activeElement;"
                           "return a.closest('.memo') ? a.closest('.memo').id : a.id")

    def wait_for(self, read, done):
        return self.browser.wait_for(read, done)

    def assertEventually(self, read, expected):
        """Waits, bounded, until read() gives `expected`, then compares: every
        check after an action waits for the state it checks."""
        self.assertEqual(self.wait_for(read, lambda value: value == expected), expected)

    def active_id(self):
        return self.driver.switch_to.active_element.get_attribute("id")

    def line_count(self):
        return self.script("return Form1.Memo1.box.lineCount()")

    def cursor(self):
        return self.script("return Form1.Memo1.selection.cursor")

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def fill(self, fields):
        for name, text in zip(FIELDS, fields):
            self.script("arguments[0].value = arguments[1]", self.element(name), text)

    def press_button(self, fields=None):
        if fields is not None:
            self.fill(fields)
        self.element("Button1").click()

    def keys(self, *keys, held=()):
        """Types keys, with the modifier keys `held` down meanwhile."""
        chain = ActionChains(self.driver)
        for key in held:
            chain.key_down(key)
        chain.send_keys(*keys)
        for key in held:
            chain.key_up(key)
        chain.perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def visible_lines(self):
        """(index, text) of every line in the box's DOM."""
        return [(int(i), t) for i, t in self.script(
            "return [...document.querySelectorAll('#Memo1 .memo-line')]"
            ".map((line) => [line.dataset.line, line.textContent])")]

    def fully_visible_lines(self):
        return [text for _, text in self.whole_lines()]

    def whole_lines(self, box="Memo1"):
        """(index, text) of the lines a user sees whole in the box: the box
        may hold more lines than it shows, below its bottom edge."""
        return [(int(i), t) for i, t in self.script(
            "const box = document.querySelector(`#${arguments[0]} .memo-lines`);"
            "return [...box.querySelectorAll('.memo-line')].filter((line) => line.offsetTop + line.offsetHeight"
            " <= box.clientHeight).map((line) => [line.dataset.line, line.textContent])", box)]

    def caret_in_view(self):
        """Whether the caret is drawn wholly inside the box, on its line."""
        return self.script(
            "const box = document.querySelector('#Memo1 .memo-lines');"
            "const caret = box.querySelector('.caret');"
            "const line = box.querySelector(`[data-line='${Form1.Memo1.selection.cursor.line}']`);"
            "return !!caret && !!line && caret.offsetTop >= 0"
            " && caret.offsetTop + caret.offsetHeight <= box.clientHeight"
            " && caret.offsetTop >= line.offsetTop && caret.offsetTop < line.offsetTop + line.offsetHeight")

    def page_through(self, key, limit=1000):
        """Presses `key` (Page Up or Down) until the view stops moving; gives
        every line seen whole on the way, by index, and whether the caret was
        in view after each press."""
        seen = dict(self.whole_lines())
        caret_shown = [self.caret_in_view()]
        top = self.script("return Form1.Memo1.top")
        for _ in range(limit):
            self.keys(key)
            moved = self.browser.wait_for(lambda: self.script("return Form1.Memo1.top"),
                                  lambda now, before=top: now != before, seconds=1)
            seen.update(self.whole_lines())
            caret_shown.append(self.caret_in_view())
            if moved == top:
                break
            top = moved
        return seen, all(caret_shown)

    def all_lines_by_paging(self):
        """Every line of the box as read a page at a time with Page Down (None
        for a line never seen whole), and whether the caret stayed in view."""
        self.element("Memo1").click()
        self.chord(Keys.CONTROL, Keys.HOME)
        self.assertEventually(self.cursor, {"line": 0, "column": 0})
        seen, caret_shown = self.page_through(Keys.PAGE_DOWN)
        return [seen.get(i) for i in range(self.line_count())], caret_shown

    def dialog(self):
        return self.script(
            "const d = document.getElementById('MessageBox');"
            "return d.open ? {text: d.querySelector('#MessageText').textContent,"
            " caption: d.querySelector('#MessageCaption').textContent,"
            " kind: d.dataset.kind, role: d.getAttribute('role')} : null")

    def copy(self):
        """What Ctrl+C in the focused box puts on the clipboard, read from the
        copy event as it leaves the page."""
        self.script(
            "window.copied = null;"
            "if (!window.watchingCopies) { window.watchingCopies = true;"
            " window.addEventListener('copy', (event) => {"
            "  window.copied = event.clipboardData.getData('text/plain'); }); }")
        self.chord(Keys.CONTROL, "c")
        return self.copied()

    def copied(self):
        copied = self.wait_for(lambda: self.script("return window.copied"),
                               lambda text: text is not None)
        self.assertIsNotNone(copied, "no copy event")
        return copied

    def clipboard_after_copy(self):
        """The clipboard once a copy made in pieces has been written."""
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        WebDriverWait(self.driver, 120).until(lambda driver: driver.execute_script(
            "return document.getElementById('Notice').textContent.endsWith('linhas copiadas.')"))
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, (error) => done(String(error)))")

    # Tests.

    def test_defaults(self):
        self.assertEqual([self.element(n).get_attribute("value") for n in FIELDS], ["1"] * 5)
        self.assertEqual(self.driver.title, "Runecairn3.0 Tallyforge 1.1")
        self.press_button()
        self.assertEventually(self.visible_lines, [(0, "Níveis 1-3: 300 XP"), (1, "")])

    def test_listings_match_cli(self):
        cases = {
            "cr5": ["1", "20", "5", "1", "1"],
            "hex": ["  $A", "0x1e", "x14", "$10", "-3"],
            "scientific": ["1000000000", "1000000000", "1000000007", "1", "-2562047"],
            "long": ["1", "300", "150", "7", "3"],
        }
        for name, fields in cases.items():
            with self.subTest(name):
                expected = cli(fields)[0]
                self.press_button(fields)
                self.assertEventually(self.line_count, len(expected))
                self.assertEqual(self.all_lines_by_paging(), (expected, True))

    def test_errors(self):
        long_text = "9" * 300 + "x" + "8" * 300
        cases = {
            # name: fields, lines kept
            "empty": (["1", "1", "1", "1", ""], 0),
            "zeroDivisor": (["1", "20", "20", "0", "1"], 10),
            "invalidOp": (["1000000000", "1000000000", "1000000007", "1", "2562048"], 0),
            "markup": (["<b>1</b>", "1", "1", "1", "1"], 0),
            "long": ([long_text, "1", "1", "1", "1"], 0),
        }
        for name, (fields, kept) in cases.items():
            with self.subTest(name):
                self.press_button(fields)
                expected_lines, error = cli(fields)
                self.assertEventually(self.dialog, {
                    "text": error, "caption": "Tallyforge", "kind": "error",
                    "role": "alertdialog"})
                self.assertEventually(self.active_id, "OkButton")
                self.keys(Keys.ENTER)
                self.assertEventually(self.dialog, None)
                self.assertEqual(len(expected_lines), kept)
                self.assertEventually(lambda: [t for _, t in self.visible_lines()][:kept],
                                      expected_lines)
        # Still usable after the error box: a corrected field lists normally.
        self.press_button(["1", "1", "1", "1", "1"])
        self.assertEventually(lambda: self.visible_lines()[0], (0, "Níveis 1-3: 300 XP"))

    def test_whole_range(self):
        self.press_button(["1", "2147483647", "1", "1", "1"])
        self.assertEventually(self.line_count, 2147483645)
        self.assertLess(len(self.visible_lines()), 20)
        self.element("Memo1").click()
        self.chord(Keys.CONTROL, Keys.END)
        self.assertEventually(lambda: self.fully_visible_lines()[-2:], [LAST_LEVEL_LINE, ""])
        self.assertEventually(self.cursor, {"line": 2147483645, "column": 0})
        # Up moves by rows on screen: the last line takes two.
        self.assertEqual(self.script(
            "const lines = document.querySelectorAll('#Memo1 .memo-line');"
            "return lines[lines.length - 2].offsetHeight / Form1.Memo1.rowHeight()"), 2)
        second_row = len("Nível 2147483647: XP ")
        # Home and End keep to the row; a wrapped row ends before its space.
        for key, line, col in [(Keys.UP, 2147483644, second_row), (Keys.UP, 2147483644, 0),
                               (Keys.UP, 2147483643, second_row), (Keys.HOME, 2147483643, second_row),
                               (Keys.END, 2147483643, len(LAST_LEVEL_LINE)),
                               (Keys.HOME, 2147483643, second_row), (Keys.UP, 2147483643, 0), (Keys.END, 2147483643, second_row - 1),
                               (Keys.HOME, 2147483643, 0)]:
            self.keys(key)
            self.assertEventually(self.cursor, {"line": line, "column": col})
        self.chord(Keys.CONTROL, Keys.END)
        self.assertEventually(self.cursor, {"line": 2147483645, "column": 0})
        # Page Up from the end shows the lines just above the old top, the
        # last of them whole at the bottom: none skipped, none twice.
        top = self.visible_lines()[0][0]
        self.keys(Keys.PAGE_UP)
        self.assertEventually(lambda: self.whole_lines()[-1][0], top - 1)
        # The scroll bar's thumb sits at the bottom of its track.
        self.assertEventually(lambda: self.script(
            "const t = document.querySelector('#Memo1 .memo-thumb');"
            "return Math.abs(t.offsetTop + t.offsetHeight - t.parentElement.clientHeight) < 1"), True)

    def test_scroll_bar_and_wheel(self):
        self.press_button(["1", "2147483647", "1", "1", "1"])
        self.assertEventually(self.line_count, 2147483645)
        thumb = self.element("Memo1").find_element(By.CLASS_NAME, "memo-thumb")
        ActionChains(self.driver).click_and_hold(thumb).move_by_offset(0, 200).release().perform()
        self.assertEventually(lambda: self.fully_visible_lines()[-2:], [LAST_LEVEL_LINE, ""])
        self.script("Form1.Memo1.setTop(1000);"
                    "document.querySelector('#Memo1 .memo-lines').dispatchEvent("
                    "new WheelEvent('wheel', {deltaY: 100, bubbles: true, cancelable: true}))")
        self.assertEventually(lambda: self.visible_lines()[0][0], 1003)
        # An arrow steps a line; the track turns a page, passing no line by.
        arrows = self.element("Memo1").find_elements(By.CLASS_NAME, "memo-arrow")
        arrows[1].click()
        self.assertEventually(lambda: self.script("return Form1.Memo1.top"), 1004)
        arrows[0].click()
        self.assertEventually(lambda: self.script("return Form1.Memo1.top"), 1003)
        track = self.element("Memo1").find_element(By.CLASS_NAME, "memo-track")
        for name, below in [("down", True), ("up", False)]:
            with self.subTest(name):
                whole = [i for i, _ in self.whole_lines()]
                top = whole[0]
                thumb_rect = thumb.rect
                y = thumb_rect["y"] + thumb_rect["height"] + 5 if below else thumb_rect["y"] - 5
                ActionChains(self.driver).move_to_element_with_offset(
                    track, 0, int(y - track.rect["y"] - track.rect["height"] / 2)).click().perform()
                moved = self.wait_for(lambda: self.script("return Form1.Memo1.top"),
                                      lambda now: now != top)
                if below:
                    self.assertTrue(top < moved <= whole[-1] + 1, (top, moved, whole))
                else:
                    self.assertTrue(moved < top <= self.whole_lines()[-1][0] + 1, (moved, top))

    def test_copy_bound(self):
        message = shared_text("tooLargeToCopy")
        cases = {
            # name: highest level, lines a select-all copies, refused
            "atOnce": ("10002", 10000, False),
            "inPieces": ("10003", 10001, False),
            "atLimit": ("1000002", 1000000, False),
            "overLimit": ("1000003", 1000001, True),
            "wholeRange": ("2147483647", 2147483645, True),
        }
        for name, (highest, lines, refused) in cases.items():
            with self.subTest(name):
                self.press_button(["1", highest, "1", "1", "1"])
                self.assertEventually(self.line_count, lines)
                self.element("Memo1").click()
                self.chord(Keys.CONTROL, "a")
                self.assertEventually(lambda: self.script("return Form1.Memo1.copiedLineCount()"),
                                      lines)
                text = self.copy()
                if refused:
                    grouped = f"{lines:,}".replace(",", ".")
                    shown = self.wait_for(self.dialog, lambda dialog: dialog is not None)
                    self.assertIsNotNone(shown, "no message box")
                    self.assertEqual(shown["text"], message.replace(
                        "%1", grouped).replace("%2", "1.000.000"))
                    self.assertEqual((shown["kind"], text), ("warning", ""))
                    self.keys(Keys.ESCAPE)
                    self.assertEventually(self.dialog, None)
                else:
                    if lines > 10000:
                        text = self.clipboard_after_copy()
                    self.assertIsNone(self.dialog())
                    self.assertEqual(text.count("\n"), lines)
                    self.assertTrue(text.startswith("Níveis 1-3: 300 XP\nNível 4: 300 XP\n"))
                    self.assertTrue(text.endswith(f"Nível {highest}: XP indeterminado\n"))

    def test_selection_and_copy(self):
        self.press_button(["1", "20", "5", "1", "1"])
        self.assertEventually(self.line_count, 18)
        memo = self.element("Memo1")
        memo.click()
        self.chord(Keys.CONTROL, Keys.HOME)
        cases = {
            # name: keys after Ctrl+Home, then keys with Shift held (and Ctrl), copied text
            "twoLines": ([], [Keys.DOWN, Keys.DOWN], False, "Níveis 1-3: 1800 XP\nNível 4: 1600 XP\n"),
            "word": ([Keys.DOWN], [Keys.RIGHT], True, "Nível "),
            "lineEnd": ([Keys.DOWN, Keys.DOWN] + [Keys.RIGHT] * 6, [Keys.END], False, "5: 1500 XP"),
            "pageDown": ([], [Keys.PAGE_DOWN], False, None),
        }
        for name, (moves, selecting, control, expected) in cases.items():
            with self.subTest(name):
                self.chord(Keys.CONTROL, Keys.HOME)
                if moves:
                    self.keys(*moves)
                self.keys(*selecting, held=(Keys.SHIFT, Keys.CONTROL) if control else (Keys.SHIFT,))
                # The copy event comes after the keys before it have been handled.
                copied = self.copy()
                if expected is None:
                    # A page selects every line up to the one the caret is
                    # on, which keeps its row on screen: the top one.
                    cursor = self.cursor()["line"]
                    expected = "".join(line + "\n" for line in cli(["1", "20", "5", "1", "1"])[0][:cursor])
                    self.assertEqual((cursor, self.script("return Form1.Memo1.top")), (8, 8))
                self.assertEqual(copied, expected)
        # With the mouse: from the start of the first line to the middle of
        # the "4" in the second.
        self.chord(Keys.CONTROL, Keys.HOME)
        line = "return document.querySelectorAll('#Memo1 .memo-line')[arguments[0]]"
        start = self.script(line + ".getBoundingClientRect()", 0)
        click = ActionBuilder(self.driver)
        click.pointer_action.move_to_location(int(start["x"]) + 1, int(start["y"] + start["height"] / 2))
        click.pointer_action.click()
        click.perform()
        probe = self.script(
            "const text = document.querySelectorAll('#Memo1 .memo-line')[1].firstChild;"
            "const r = document.createRange(); r.setStart(text, 6); r.setEnd(text, 7);"
            "return r.getBoundingClientRect()")
        drag = ActionBuilder(self.driver)
        drag.pointer_action.move_to_location(int(start["x"]) + 1, int(start["y"] + start["height"] / 2))
        drag.pointer_action.pointer_down()
        drag.pointer_action.move_to_location(int(probe["x"] + probe["width"] / 2) + 1,
                                             int(probe["y"] + probe["height"] / 2))
        drag.pointer_action.pointer_up()
        drag.perform()
        self.assertEqual(self.copy(), "Níveis 1-3: 1800 XP\nNível 4")
        # A double click selects the word under it.
        for offset, word in [(13, "1800"), (1, "Níveis")]:
            with self.subTest(double_click=word):
                self.chord(Keys.CONTROL, Keys.HOME)
                probe = self.script(
                    "const text = document.querySelectorAll('#Memo1 .memo-line')[0].firstChild;"
                    "const r = document.createRange(); r.setStart(text, arguments[0]);"
                    "r.setEnd(text, arguments[0] + 1); return r.getBoundingClientRect()", offset)
                point = ActionBuilder(self.driver)
                point.pointer_action.move_to_location(int(probe["x"] + probe["width"] / 2),
                                                      int(probe["y"] + probe["height"] / 2))
                point.perform()
                ActionChains(self.driver).double_click().perform()
                self.assertEqual(self.copy(), word)
        # The box's own menu: "Selecionar tudo", then "Copiar".
        ActionChains(self.driver).context_click(memo).perform()
        self.assertEventually(self.element("SelectAllAction").is_displayed, True)
        self.element("SelectAllAction").click()
        self.assertEventually(lambda: self.script("return Form1.Memo1.copiedLineCount()"), 18)
        ActionChains(self.driver).context_click(memo).perform()
        self.assertEventually(self.element("CopyAction").is_displayed, True)
        self.script("window.copied = null")
        self.element("CopyAction").click()
        self.assertEqual(self.copied(),
                         "".join(line + "\n" for line in cli(["1", "20", "5", "1", "1"])[0]))
        self.assertEventually(self.element("CopyAction").is_displayed, False)

    def test_drag_beyond_the_box_scrolls(self):
        self.press_button(["1", "300", "150", "7", "3"])
        lines = self.element("Memo1").find_element(By.CLASS_NAME, "memo-lines").rect
        x = int(lines["x"] + 10)
        drag = ActionBuilder(self.driver)
        drag.pointer_action.move_to_location(x, int(lines["y"] + 5))
        drag.pointer_action.pointer_down()
        drag.pointer_action.move_to_location(x, int(lines["y"] + lines["height"] + 20))
        drag.pointer_action.pause(1)
        drag.pointer_action.pointer_up()
        drag.perform()
        # The view went on down while the mouse was held below it, and the
        # selection with it, from where the drag began to the bottom row.
        top = self.script("return Form1.Memo1.top")
        self.assertGreater(top, 3)
        selection = self.script("return Form1.Memo1.selection")
        self.assertEqual(selection["anchor"]["line"], 0)
        self.assertEqual(selection["cursor"]["line"], self.whole_lines()[-1][0])
        # Released, it stays.
        self.assertEqual(self.script(
            "return new Promise((done) => setTimeout(() => done(Form1.Memo1.top), 200))"), top)

    def test_caret_kept_in_view(self):
        # Lines of one row and of two, so the caret crosses wrapped rows and
        # the view scrolls by lines of either height.
        self.press_button(["9990", "10060", "10030", "1", "1"])
        self.element("Memo1").click()
        self.chord(Keys.CONTROL, Keys.HOME)
        for key, presses in [(Keys.DOWN, 40), (Keys.UP, 40), (Keys.PAGE_DOWN, 3)]:
            with self.subTest(key):
                left = []
                for press in range(presses):
                    self.keys(key)
                    if not self.caret_in_view():
                        left.append((press, self.cursor(), self.script("return Form1.Memo1.top")))
                self.assertEqual(left, [])
        # Ctrl+End shows the empty last line and Ctrl+Home the first.
        for key, line in [(Keys.END, self.line_count()), (Keys.HOME, 0)]:
            self.chord(Keys.CONTROL, key)
            self.assertEventually(self.cursor, {"line": line, "column": 0})
            self.assertTrue(self.caret_in_view())

    def test_decimal_separator(self):
        fields = ["1000000000", "1000000000", "1000000007", "1", "2000"]
        for locale, line in {"pt-BR": "Nível 1000000000: 7,2E15 XP",
                             "en-US": "Nível 1000000000: 7.2E15 XP"}.items():
            with self.subTest(locale):
                self.browser.open(locale=locale)
                self.press_button(fields)
                self.assertEventually(lambda: self.visible_lines()[0], (0, line))

    def test_keyboard(self):
        active = lambda: self.driver.switch_to.active_element
        self.assertEventually(self.active_id, "EditLoLevel")
        self.assertEqual(self.script("return [arguments[0].selectionStart, arguments[0].selectionEnd]",
                                     active()), [0, 1])
        self.fill(["12", "345", "6789", "$10", "x"])
        for name in TAB_ORDER[1:]:
            with self.subTest(name):
                self.keys(Keys.TAB)
                self.assertEventually(self.focused, name)
                if name in FIELDS:
                    value = active().get_attribute("value")
                    self.assertEventually(lambda: self.script(
                        "return [arguments[0].selectionStart, arguments[0].selectionEnd]",
                        active()), [0, len(value)])
        self.fill(["1", "1", "1", "1", "1"])
        self.element("EditMult").click()
        self.assertEventually(self.active_id, "EditMult")
        self.keys(Keys.ENTER)
        self.assertEqual(self.visible_lines(), [(0, "")])
        for key in [Keys.ENTER, " "]:
            with self.subTest(key):
                self.browser.open()
                self.keys(Keys.TAB * 5)
                self.assertEventually(self.active_id, "Button1")
                self.keys(key)
                self.assertEventually(lambda: self.visible_lines()[0], (0, "Níveis 1-3: 300 XP"))

    def test_field_length_limit(self):
        """The core's limit and message, while typing and pasting: an edit that
        would go beyond the limit is not made, whole, and the notice says so."""
        limit, message = shared_text("maxFieldLength"), shared_text("fieldTooLong")
        field = self.element("EditCR")
        value = lambda: self.script("return arguments[0].value", field)
        notice = lambda: self.script("const n = document.getElementById('Notice');"
                                     "return n.hidden ? '' : n.textContent")
        self.script("arguments[0].value = '9'.repeat(arguments[1] - 2); arguments[0].focus();"
                    "arguments[0].setSelectionRange(arguments[1], arguments[1])", field, limit)
        self.keys("12")
        self.assertEqual(len(value()), limit, "exactly the limit is taken")
        self.assertEqual(notice(), "")
        self.keys("3")
        self.assertEqual(value(), "9" * (limit - 2) + "12")
        self.assertEventually(notice, message)
        # A paste replacing two characters: three are refused, two fit.
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        for pasted, kept in [("456", "9" * (limit - 2) + "12"), ("45", "45" + "9" * (limit - 4) + "12")]:
            with self.subTest(pasted):
                self.script("arguments[0].setSelectionRange(0, 2)", field)
                self.driver.execute_async_script(
                    "navigator.clipboard.writeText(arguments[0]).then(arguments[1], arguments[1])", pasted)
                self.chord(Keys.CONTROL, "v")
                self.assertEventually(value, kept)

    def test_menu_dialogs_by_keyboard(self):
        cases = {
            # name: keys in the open menu, text, key that closes
            "Ajuda": ([Keys.ENTER], shared_text("help"), Keys.ESCAPE),
            "Sobre": ([Keys.DOWN, Keys.ENTER], shared_text("about"), Keys.ENTER),
        }
        for name, (keys, text, close) in cases.items():
            with self.subTest(name):
                self.assertEventually(self.active_id, "EditLoLevel")
                # F10 opens "?" with "Ajuda" active, as in a window.
                self.keys(Keys.F10)
                self.assertEventually(self.active_id, "Ajuda1")
                self.keys(*keys)
                self.assertEventually(self.dialog, {"text": text, "caption": "Tallyforge",
                                                    "kind": "information", "role": "dialog"})
                self.keys(close)
                self.assertEventually(self.dialog, None)
                self.assertEventually(self.active_id, "EditLoLevel")
                self.assertEqual(self.visible_lines(), [(0, "")])
        # F10 then Esc (or F10 again) leaves the focus where it was.
        self.press_button(["1", "20", "5", "1", "1"])
        for start in ["EditCR", "Button1", "Memo1"]:
            for leave in [Keys.ESCAPE, Keys.F10]:
                with self.subTest(f"{start} {leave!r}"):
                    self.element(start).click()
                    self.assertEventually(self.focused, start)
                    self.keys(Keys.F10)
                    self.assertEventually(self.active_id, "Ajuda1")
                    self.keys(leave)
                    self.assertEventually(lambda: (self.focused(), self.element("Sobre1Menu").is_displayed()),
                                          (start, False))

    def test_accessibility_tree(self):
        def tree():
            nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
            return {(n.get("role", {}).get("value"), n.get("name", {}).get("value"))
                    for n in nodes if not n.get("ignored")}

        self.press_button(["1", "5", "1", "1", "1"])
        # The accessibility tree follows the page a frame or more later.
        named = self.wait_for(tree, lambda nodes: ("StaticText", "Níveis 1-3: 300 XP") in nodes)
        # While a dialog is open, the rest of the page is out of reach.
        self.element("Sobre1").click()
        self.assertEventually(self.element("Ajuda1").is_displayed, True)
        self.element("Ajuda1").click()
        in_dialog = self.wait_for(tree, lambda nodes: ("dialog", "Tallyforge") in nodes
                                  and ("button", "GERAR!") not in nodes)
        self.assertIn(("dialog", "Tallyforge"), in_dialog)
        self.assertNotIn(("button", "GERAR!"), in_dialog)
        for role, name in [("textbox", "Menor Nível"), ("textbox", "Maior Nível"),
                           ("textbox", "Nível de Desafio"), ("textbox", "Dividir por"),
                           ("textbox", "Multiplicar por"), ("button", "GERAR!"),
                           ("textbox", "Resultado"),
                           ("StaticText", "Níveis 1-3: 300 XP"), ("menuitem", "?")]:
            with self.subTest(f"{role} {name}"):
                self.assertIn((role, name), named)

    def test_desktop_geometry(self):
        ui = ElementTree.parse(ROOT / "ui/unit1.ui").getroot()
        client = self.element("ClientWidget").rect
        for widget in ui.iter("widget"):
            rect = widget.find("property[@name='geometry']/rect")
            name = widget.get("name")
            if rect is None or widget.get("class") in ("QMainWindow", "QWidget"):
                continue
            with self.subTest(name):
                x, y, w, h = (int(rect.find(k).text) for k in ("x", "y", "width", "height"))
                shown = self.element(name).rect
                self.assertEqual((shown["x"] - client["x"], shown["y"] - client["y"]), (x, y))
                if widget.get("class") == "QLabel":
                    # As wide as its whole caption, and ending before the
                    # edit boxes at x 96, as the window's labels do.
                    label = self.element(name)
                    width = self.driver.execute_script(
                        "return arguments[0].scrollWidth", label)
                    self.assertLessEqual(width, shown["width"])
                    self.assertLess(x + shown["width"], 96)
                    self.assertEqual(shown["height"], h)
                else:
                    self.assertEqual((shown["width"], shown["height"]), (w, h))

    def test_phone_and_dark_layouts(self):
        cases = {
            "desktop": dict(),
            "desktop-dark": dict(dark=True),
            "phone": dict(viewport=(390, 844)),
        }
        backgrounds = {}
        for name, options in cases.items():
            with self.subTest(name):
                self.browser.open(**options)
                self.press_button(["1", "20", "5", "1", "1"])
                self.assertEventually(lambda: self.visible_lines()[0], (0, "Níveis 1-3: 1800 XP"))
                backgrounds[name] = self.script(
                    "return getComputedStyle(document.getElementById('Memo1')).backgroundColor")
                if "viewport" in options:
                    width = options["viewport"][0]
                    self.assertEqual(self.script("return document.documentElement.scrollWidth"), width)
                    for field in FIELDS + ["Button1"]:
                        self.assertGreaterEqual(self.element(field).rect["height"], 44)
                    memo = self.element("Memo1").rect
                    self.assertGreater(memo["width"], width * 0.9)
                if SCREENSHOTS:
                    self.driver.save_screenshot(str(Path(SCREENSHOTS) / f"{name}.png"))
        self.assertNotEqual(backgrounds["desktop"], backgrounds["desktop-dark"])


class CountingResult(unittest.TextTestResult):
    """Counts each subtest as a case of its own."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.passed = 0

    def addSubTest(self, test, subtest, outcome):
        super().addSubTest(test, subtest, outcome)
        if outcome is None:
            self.passed += 1

    def addSuccess(self, test):
        super().addSuccess(test)
        self.passed += 1


def main():
    global PAGE, CLI, SCREENSHOTS
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, CLI = sys.argv[1], sys.argv[2]
    SCREENSHOTS = sys.argv[3] if len(sys.argv) > 3 else None
    PageTest.page = PAGE
    if SCREENSHOTS:
        Path(SCREENSHOTS).mkdir(parents=True, exist_ok=True)
    # The tests of reach_test.py build on this module's PageTest, as run here.
    sys.modules.setdefault("page_test", sys.modules[__name__])
    import reach_test  # noqa: E402
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(PageTest)
    suite.addTests(reach_test.ReachTest(name) for name in sorted(vars(reach_test.ReachTest))
                   if name.startswith("test_"))
    result = unittest.TextTestRunner(resultclass=CountingResult, verbosity=2).run(suite)
    failed = len(result.failures) + len(result.errors)
    print(f"{result.passed} passed, {failed} failed, {len(result.skipped)} skipped")
    sys.exit(0 if failed == 0 and result.testsRun > 0 else 1)


if __name__ == "__main__":
    main()
