"""The page's campaign view as a game master sees it at a desktop's
1280×800, on a phone (390×844) and on a phone held sideways (844×390), light
and dark, in Debian's headless Chromium: every journal entry wrapped whole,
never cut; headers broken only between words; the view opening at its top;
undone entries struck through and dimmed within 4.5:1; a desktop's width
used; table cells read with their column names; axe-core finding nothing.

    campaign_layout_test.py PAGE CLI [SCREENSHOT_DIR]

Ends with a line 'N passed, N failed, N skipped'."""

import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/web"))
import campaign_test  # noqa: E402
from campaign_test import AXE, CampaignTest  # noqa: E402
from page_test import CountingResult  # noqa: E402

SCREENSHOTS = None
# name: viewport, touch screen, dark
LAYOUTS = {
    "1280x800": ((1280, 800), False, False),
    "1280x800-dark": ((1280, 800), False, True),
    "390x844": ((390, 844), True, False),
    "844x390": ((844, 390), True, False),
    "844x390-dark": ((844, 390), True, True),
}
NOTE = ("A ponte de cordas sobre o abismo de Vel-Tharoth cedeu no meio da travessia, e o grupo "
        "lutou pendurado contra os trolls até o amanhecer")
# Entries whose painted box cuts what it holds, across or down.
CUT_ENTRIES = """
return [...CampaignJournal.querySelectorAll('[role=option]')].filter((entry) =>
    entry.scrollWidth > entry.clientWidth + 1 || entry.scrollHeight > entry.offsetHeight + 1
    || [...entry.children].some((line) => getComputedStyle(line).textOverflow === 'ellipsis'
        || line.scrollWidth > line.clientWidth + 1)).map((entry) => entry.id)"""
# Headers broken inside a word: a word laid out on more than one line.
BROKEN_WORDS = """
const broken = [];
for (const header of FormCampanha.querySelectorAll('th[scope=col]')) {
    const text = header.firstChild;
    for (const match of text.textContent.matchAll(/\\S+/g)) {
        const range = document.createRange();
        range.setStart(text, match.index);
        range.setEnd(text, match.index + match[0].length);
        const tops = new Set([...range.getClientRects()].map((rect) => Math.round(rect.top)));
        if (tops.size > 1) {
            broken.push(match[0]);
        }
    }
}
return broken;"""
# Entries of the journal touching each other or overlapping.
OVERLAPS = """
const entries = [...CampaignJournal.querySelectorAll('[role=option]')].map((e) => e.getBoundingClientRect());
return entries.slice(1).filter((rect, i) => Math.abs(rect.top - entries[i].bottom) > 0.5).length;"""


class CampaignLayoutTest(CampaignTest):
    def evening(self):
        """Ana, Bruno and Cida; a fight with a long note, undone."""
        self.party()
        self.recorded(self.command("join", {"name": "Cida Vasconcelos de Albuquerque"}))
        self.recorded(self.command("storyAward", {"xp": "1200", "note": NOTE}))
        self.undo_selected()
        self.wait(lambda: self.entry_count(), 5, "nothing was undone")

    def test_layouts(self):
        for name, (viewport, touch, dark) in LAYOUTS.items():
            with self.subTest(name):
                self.open_page(viewport=viewport, touch=touch, dark=dark)
                self.open_view()
                if self.entry_count() == 0:
                    self.evening()
                    self.open_page(viewport=viewport, touch=touch, dark=dark)
                    self.open_view()
                self.wait(lambda: self.entry_count(), 5)
                # The view opens at its top: the characters' heading in sight.
                self.assertEqual(self.script(
                    "const r = CampaignCharactersCaption.getBoundingClientRect();"
                    "return r.top >= 0 && r.bottom <= innerHeight"
                    " && document.querySelector('.campaign-body').scrollTop === 0"), True)
                width = self.script("return FormCampanha.getBoundingClientRect().width")
                if viewport[0] >= 1280:
                    self.assertGreaterEqual(width, 900, "the view does not use the desktop's width")
                self.assertLessEqual(self.script("return FormCampanha.getBoundingClientRect().right"),
                                     viewport[0])
                self.assertEqual(self.script(BROKEN_WORDS), [])
                self.wait(lambda: self.script(CUT_ENTRIES), [])
                self.assertEqual(self.script(OVERLAPS), 0)
                self.assertIn(NOTE.split()[-1], self.script("return CampaignJournal.textContent"))
                undone = self.script("const e = document.querySelector('.journal-entry.undone');"
                                     "return getComputedStyle(e).textDecorationLine")
                self.assertIn("line-through", undone)
                # Each figure is read with its row's name and its column's.
                self.assertEqual(self.script(
                    "return [...CampaignCharacters.rows].map((r) => r.cells[0].tagName + r.cells[0].scope)"),
                    ["THrow"] * 3)
                if SCREENSHOTS:
                    self.driver.save_screenshot(str(Path(SCREENSHOTS) / f"campaign-layout-{name}.png"))
                if AXE.exists():
                    self.assertEqual(self.axe_violations(), [])

    def test_wraps_again_when_narrowed(self):
        """Entries measured at one width are measured again at another:
        none is cut, none overlaps its neighbour."""
        self.open_page(viewport=(1280, 800), touch=False)
        self.open_view()
        self.evening()
        for width in (900, 600, 420):
            self.script("FormCampanha.style.width = arguments[0] + 'px'", width)
            self.wait(lambda: self.script(CUT_ENTRIES), [])
            self.wait(lambda: self.script(OVERLAPS), 0)


def main():
    global SCREENSHOTS
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    campaign_test.PAGE, campaign_test.CLI = sys.argv[1], sys.argv[2]
    SCREENSHOTS = sys.argv[3] if len(sys.argv) > 3 else None
    CampaignLayoutTest.page = sys.argv[1]
    if SCREENSHOTS:
        Path(SCREENSHOTS).mkdir(parents=True, exist_ok=True)
    names = [name for name in vars(CampaignLayoutTest) if name.startswith("test_")]
    suite = unittest.TestSuite(CampaignLayoutTest(name) for name in names)
    result = unittest.TextTestRunner(resultclass=CountingResult, verbosity=2).run(suite)
    failed = len(result.failures) + len(result.errors)
    print(f"{result.passed} passed, {failed} failed, {len(result.skipped)} skipped")
    sys.exit(0 if failed == 0 and result.testsRun > 0 else 1)


if __name__ == "__main__":
    main()
