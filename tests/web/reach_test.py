"""The page on phones, by touch and to screen readers: screens from 320 px
wide and 400 % zoom, touch targets, the touch keyboard, the result box as a
screen reader gets it, axe-core, dark contrast, paging, large copies, the
error box's whole message, and the keyboard's menus. Run by page_test.py."""

import json
import time
from pathlib import Path

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import page_test
from page_test import FIELDS, PageTest, cli

AXE = Path(__file__).resolve().parent / "node_modules/axe-core/axe.min.js"
WAIT = 30

SCREENS = {
    # name: open() options
    "phone-320": dict(viewport=(320, 640)),
    "phone-360": dict(viewport=(360, 740)),
    "phone-landscape": dict(viewport=(740, 360)),
    "phone-dark": dict(viewport=(360, 740), dark=True),
    # A 1280×600 window at 400 % zoom, with a mouse.
    "zoom-400": dict(viewport=(320, 150), touch=False),
}

# Sizes on screen: [id or text, left, top, right, bottom, width, height] of
# every control a user can see.
CONTROLS = """
return [...document.querySelectorAll('input, button, label, .memo, .memo-arrow, .memo-thumb')]
    .filter((e) => e.getClientRects().length && getComputedStyle(e).visibility !== 'hidden')
    .map((e) => { const r = e.getBoundingClientRect();
        return [e.id || e.textContent || e.className, r.left, r.top, r.right, r.bottom, r.width, r.height,
                e.scrollWidth > e.clientWidth + 1]; });
"""


def relative_luminance(rgb):
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    high, low = sorted((relative_luminance(a), relative_luminance(b)), reverse=True)
    return (high + 0.05) / (low + 0.05)


class ReachTest(PageTest):
    def wait_until(self, condition, message=""):
        return WebDriverWait(self.driver, WAIT).until(lambda driver: condition(), message)

    def color(self, element_id, selector, prop):
        value = self.script(
            "const e = arguments[0] ? document.getElementById(arguments[0])"
            " : document.querySelector(arguments[1]);"
            "return getComputedStyle(e)[arguments[2]]", element_id, selector, prop)
        return [int(float(v)) for v in value[value.index("(") + 1:value.index(")")].split(",")[:3]]

    def test_screens(self):
        for name, options in SCREENS.items():
            with self.subTest(name):
                self.browser.open(**options)
                width, height = options["viewport"]
                touch = options.get("touch", True)
                self.press_button(["1", "20", "5", "1", "1"])
                self.assertEqual(self.script("return document.documentElement.scrollWidth"), width)
                # Nothing to scroll when the page fits: not even a pixel.
                if options.get("touch", True):
                    self.assertLessEqual(self.script("return document.documentElement.scrollHeight"),
                                         height, "the page scrolls")
                for control, left, _, right, _, w, h, clipped in self.script(CONTROLS):
                    self.assertGreaterEqual(left, 0, control)
                    self.assertLessEqual(right, width, control)
                    self.assertFalse(clipped, f"{control} is cut")
                    if touch and not control.startswith("Label"):
                        least = 24 if control in ("\u25B2", "\u25BC", "memo-thumb") else 44
                        self.assertGreaterEqual(min(w, h), least, control)
                if page_test.SCREENSHOTS:
                    self.driver.save_screenshot(str(Path(page_test.SCREENSHOTS) / f"{name}.png"))
                # The help box fits too, its OK as large to touch.
                self.element("Sobre1").click()
                self.element("Ajuda1").click()
                box = self.element("MessageBox").rect
                self.assertGreaterEqual(box["x"], 0)
                self.assertLessEqual(box["x"] + box["width"], width)
                if touch:
                    self.assertGreaterEqual(self.element("OkButton").rect["height"], 44)
                if page_test.SCREENSHOTS:
                    self.driver.save_screenshot(str(Path(page_test.SCREENSHOTS) / f"{name}-help.png"))
                self.keys(Keys.ESCAPE)

    def test_dark_edges_and_thumb(self):
        for dark in (False, True):
            with self.subTest(dark=dark):
                self.browser.open(dark=dark)
                self.press_button(["1", "2147483647", "1", "1", "1"])
                thumb = self.color(None, "#Memo1 .memo-thumb", "backgroundColor")
                bar = self.color(None, "#Memo1 .memo-bar", "backgroundColor")
                border = self.color("EditCR", None, "borderTopColor")
                face = self.color("Form1", None, "backgroundColor")
                field = self.color("EditCR", None, "backgroundColor")
                for what, a, b in [("thumb", thumb, bar), ("field edge", border, face),
                                   ("field edge inside", border, field)]:
                    self.assertGreaterEqual(contrast(a, b), 3, what)
                self.assertGreaterEqual(
                    self.element("Memo1").find_element(By.CLASS_NAME, "memo-thumb").rect["height"], 24)
                # The error box's OK has an edge, and the encounter's hint reads.
                self.element("Sobre1").click()
                self.element("Ajuda1").click()
                ok_edge = self.color("OkButton", None, "borderTopColor")
                box_face = self.color("MessageBox", None, "backgroundColor")
                self.assertGreaterEqual(contrast(ok_edge, box_face), 3, "OK's edge")
                self.keys(Keys.ESCAPE)
                self.element("Encontro1").click()
                self.element("Encontro2").click()
                hint = self.script(
                    "return getComputedStyle(EditEncounterDivision, '::placeholder').color")
                hint = [int(float(v)) for v in hint[hint.index("(") + 1:hint.index(")")].split(",")[:3]]
                field = self.color("EditEncounterDivision", None, "backgroundColor")
                self.assertGreaterEqual(contrast(hint, field), 4.5, "the divisor's hint")

    def test_paging_never_skips_a_line(self):
        # Lines above taller than those of the current page once took the
        # page step from the current page: Page Up from the end never showed
        # levels 10019 to 10022.
        fields = ["9990", "10060", "10030", "1", "1"]
        expected = cli(fields)[0]
        for name, options in {"desktop": {}, "phone-360": SCREENS["phone-360"]}.items():
            with self.subTest(name):
                self.browser.open(**options)
                self.press_button(fields)
                self.element("Memo1").click()
                self.chord(Keys.CONTROL, Keys.END)
                # The last lines fill the box down to its bottom row.
                self.assertEqual(self.whole_lines()[-1], (len(expected), ""))
                self.assertLess(self.script(
                    "const box = document.querySelector('#Memo1 .memo-lines');"
                    "const last = [...box.querySelectorAll('.memo-line')].pop();"
                    "return box.clientHeight - (last.offsetTop + last.offsetHeight)"),
                    self.script("return Form1.Memo1.rowHeight()"))
                seen, caret_shown = self.page_through(Keys.PAGE_UP)
                self.assertEqual(self.script("return Form1.Memo1.top"), 0)
                self.assertEqual(([seen.get(i) for i in range(len(expected))], caret_shown), (expected, True))
                self.assertEqual(self.all_lines_by_paging(), (expected, True))

    def reader(self):
        return self.script(
            "const a = document.getElementById('Memo1Reader');"
            "return {value: a.value, start: a.selectionStart, end: a.selectionEnd,"
            " direction: a.selectionDirection, focused: document.activeElement === a}")

    def test_screen_reader_gets_lines_caret_and_selection(self):
        fields = ["1", "200", "5", "1", "1"]
        self.press_button(fields)
        lines = cli(fields)[0]
        self.assertEqual(self.script("return document.getElementById('Announcement').textContent"),
                         f"{lines[0]}; {len(lines)} linhas")
        # Counts of a thousand and more are grouped, as everywhere else.
        long_fields = ["1", "2000", "5", "1", "1"]
        self.press_button(long_fields)
        self.assertEqual(self.script("return document.getElementById('Announcement').textContent"),
                         f"{cli(long_fields)[0][0]}; 1.998 linhas")
        self.press_button(fields)
        self.element("Memo1").click()
        self.chord(Keys.CONTROL, Keys.HOME)
        self.keys(Keys.PAGE_DOWN, Keys.PAGE_DOWN, Keys.DOWN, Keys.RIGHT, Keys.RIGHT)
        # A page above and below the lines shown, whole or in part.
        shown = self.visible_lines()
        top, shown_last, cursor = shown[0][0], shown[-1][0], self.cursor()["line"]
        page = shown_last - top + 1
        first = max(0, min(top, cursor) - page)
        last = max(shown_last, cursor) + page
        text = "".join(line + "\n" for line in lines[first:last + 1])
        caret = sum(len(line) + 1 for line in lines[first:cursor]) + 2
        reader = self.reader()
        self.assertEqual((reader["value"], reader["start"], reader["end"], reader["focused"]),
                         (text, caret, caret, True))
        self.keys(Keys.LEFT, Keys.LEFT, held=[Keys.SHIFT])
        reader = self.reader()
        self.assertEqual((reader["start"], reader["end"], reader["direction"]),
                         (caret - 2, caret, "backward"))
        # What the accessibility tree gives: the lines, no scroll-bar arrows.
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        box = [n for n in nodes if n.get("name", {}).get("value") == "Resultado"]
        self.assertEqual([n["role"]["value"] for n in box], ["textbox"])
        self.assertEqual(box[0]["value"]["value"], text)
        self.assertNotIn("\u25B2", json.dumps([n.get("name") for n in nodes], ensure_ascii=False))
        # A screen reader's own caret move reaches the box.
        self.script("const a = document.getElementById('Memo1Reader');"
                    "a.setSelectionRange(arguments[0], arguments[0]);"
                    "a.dispatchEvent(new Event('select'))", len(lines[first]) + 1)
        self.assertEqual(self.script("return Form1.Memo1.selection.cursor"),
                         {"line": first + 1, "column": 0})
        # The same listing again is announced again.
        before = self.script("return document.getElementById('Announcement').textContent")
        self.press_button()
        self.assertNotEqual(self.script("return document.getElementById('Announcement').textContent"),
                            before)

    def test_touch_keyboard(self):
        # The visual viewport a phone leaves above its keyboard.
        self.browser.open(viewport=(360, 400))
        for name in FIELDS:
            with self.subTest(name):
                field = self.element(name)
                self.assertEqual(field.get_attribute("inputmode"), "numeric")
                self.assertEqual(field.get_attribute("enterkeyhint"),
                                 "go" if name == FIELDS[-1] else "next")
        self.fill(["1", "20", "5", "1", "1"])
        self.element(FIELDS[0]).click()
        for name in FIELDS[1:]:
            self.keys(Keys.ENTER)
            self.assertEventually(self.focused, name)
        self.keys(Keys.ENTER)
        self.assertEventually(lambda: self.visible_lines()[0], (0, "Níveis 1-3: 1800 XP"))
        self.assertNotIn(self.focused(), FIELDS)
        row = self.script("return Form1.Memo1.rowHeight()")
        top = self.element("Memo1").rect["y"] - self.script("return scrollY")
        self.assertGreaterEqual(top, 0)
        self.assertLessEqual(top + 3 * row, 400)

    def test_touch_scrolling_glides(self):
        self.browser.open(viewport=(360, 740))
        self.press_button(["1", "2147483647", "1", "1", "1"])
        lines = self.element("Memo1").find_element(By.CLASS_NAME, "memo-lines").rect
        x = int(lines["x"] + lines["width"] / 2)
        y = int(lines["y"] + lines["height"] * 0.8)
        self.script("document.querySelector('#Memo1 .memo-lines').addEventListener('pointerup',"
                    " () => { window.topAtLift = Form1.Memo1.top; })")
        # A flick: 250 px up in 50 ms, stamped with its own times, so that a
        # busy machine delivering it late does not slow it down.
        start = time.time()
        touch = lambda kind, points, at: self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": points, "timestamp": start + at})
        touch("touchStart", [{"x": x, "y": y}], 0)
        for step in range(1, 6):
            touch("touchMove", [{"x": x, "y": y - 50 * step}], 0.01 * step)
        touch("touchEnd", [], 0.06)
        lifted = self.wait_until(lambda: self.script("return window.topAtLift"))
        self.assertGreater(lifted, 0)
        # It glides on after the finger is lifted, then stops.
        self.wait_until(lambda: self.script("return Form1.Memo1.top") > lifted + 5, "no glide")
        self.wait_until(lambda: self.script(
            "const t = Form1.Memo1.top;"
            "return new Promise((done) => setTimeout(() => done(Form1.Memo1.top === t), 300))"),
            "the glide never stops")

    def test_press_before_the_core_is_ready(self):
        driver = self.driver
        # The core is made as the page asks, but handed over only once the
        # test lets it go.
        script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            let made = null;
            const held = new Promise((resolve) => { window.releaseCore = resolve; });
            Object.defineProperty(window, 'createTallyforgeCore', {
                get: () => (...settings) => {
                    const core = made(...settings);
                    return { ready: held.then(() => core.ready || core) };
                },
                set: (value) => { made = value; },
            });
        """})
        try:
            driver.get(self.browser.page.as_uri())
            self.fill(["1", "20", "5", "1", "1"])
            self.element("Button1").click()
            self.assertNotEqual(self.script("return document.documentElement.dataset.ready"), "true")
            self.script("window.releaseCore()")
            self.wait_until(lambda: self.script("return document.documentElement.dataset.ready") == "true")
            self.assertEqual(self.visible_lines()[0], (0, "Níveis 1-3: 1800 XP"))
        finally:
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                   {"identifier": script["identifier"]})

    def test_context_menus_by_keyboard(self):
        self.press_button(["1", "5", "1", "1", "1"])
        self.element("Memo1").click()
        active = lambda: self.driver.switch_to.active_element.get_attribute("id")
        # Nothing selected: "Copiar" is off, "Selecionar tudo" is where it starts.
        self.chord(Keys.SHIFT, Keys.F10)
        self.assertTrue(self.element("SelectAllAction").is_displayed())
        # The core's words, as the window's menu has them.
        self.assertEqual([self.element(name).text for name in ("CopyAction", "SelectAllAction")],
                         [page_test.shared_text("copyAction"), page_test.shared_text("selectAllAction")])
        self.assertEventually(active, "SelectAllAction")
        self.keys(Keys.ENTER)
        self.assertEventually(lambda: (self.element("SelectAllAction").is_displayed(), self.focused()),
                              (False, "Memo1"))
        self.chord(Keys.SHIFT, Keys.F10)
        self.assertEventually(active, "CopyAction")
        self.keys(Keys.DOWN)
        self.assertEventually(active, "SelectAllAction")
        self.keys(Keys.UP)
        self.assertEventually(active, "CopyAction")
        self.script("window.copied = null;"
                    "window.addEventListener('copy', (e) => { window.copied = e.clipboardData.getData('text/plain'); })")
        self.keys(Keys.ENTER)
        self.assertEventually(lambda: self.script("return window.copied"),
                         "".join(line + "\n" for line in cli(["1", "5", "1", "1", "1"])[0]))
        self.chord(Keys.SHIFT, Keys.F10)
        self.keys(Keys.ESCAPE)
        self.assertEventually(lambda: (self.element("CopyAction").is_displayed(), self.focused()),
                              (False, "Memo1"))
        # A field's own menu is the browser's, which Shift+F10 opens there:
        # the page leaves the key to it (headless Chromium opens no menu).
        self.script("window.keptFor = null; window.addEventListener('keydown', (e) => {"
                    " if (e.key === 'F10') window.keptFor = e.defaultPrevented ? 'page' : e.target.id; })")
        self.element("EditCR").click()
        self.chord(Keys.SHIFT, Keys.F10)
        self.assertEqual(self.script("return window.keptFor"), "EditCR")
        self.assertFalse(self.element("Sobre1Menu").is_displayed())

    def test_error_box_shows_the_whole_message(self):
        cases = {
            # name: the bad field's text
            "unbroken": "9" * 20000 + "x",
            "words": "12 " * 7000,
        }
        self.browser.open(viewport=(800, 600), touch=False)
        for name, text in cases.items():
            with self.subTest(name):
                self.press_button([text, "1", "1", "1", "1"])
                message = f"'{text}' is not a valid integer value."
                self.assertEventually(lambda: (self.dialog() or {}).get("text"), message)
                box = self.element("MessageBox").rect
                self.assertLessEqual(box["width"], 400 + 2)
                self.assertLessEqual(box["y"] + box["height"], 600)
                self.assertTrue(self.script(
                    "const b = document.querySelector('.message-body');"
                    "return b.scrollHeight > b.clientHeight && b.scrollWidth <= b.clientWidth"))
                self.assertEqual(self.element("OkButton").is_displayed(), True)
                self.assertEqual(self.copy(), message)
                self.keys(Keys.ESCAPE)

    def test_axe(self):
        if not AXE.exists():
            self.skipTest("axe-core is not installed (scripts/test-web installs it)")
        # Every rule of WCAG 2.2 up to AA (target sizes among them), with
        # axe-core's own best practices, the encounter view open or not.
        tags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]
        for name, (options, encounter) in {
                "desktop": ({}, False), "phone": (dict(viewport=(360, 740)), False),
                "dark": (dict(dark=True), False), "encounter": ({}, True),
                "encounter-phone-dark": (dict(viewport=(360, 740), dark=True), True)}.items():
            with self.subTest(name):
                self.browser.open(**options)
                self.press_button(["1", "20", "5", "1", "1"])
                if encounter:
                    self.element("Encontro1").click()
                    self.element("Encontro2").click()
                    self.element("ButtonCalcular").click()
                self.script(AXE.read_text(encoding="utf-8"))
                result = self.driver.execute_async_script(
                    "const done = arguments[arguments.length - 1];"
                    "axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}})"
                    ".then((r) => done(r.violations.map((v) =>"
                    " [v.id, v.impact, v.nodes.length])), (e) => done(String(e)))", tags)
                print(f"\naxe-core, {name}: {result or 'no violations'}")
                self.assertEqual(result, [])
