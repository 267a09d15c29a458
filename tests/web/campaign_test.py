"""The "Campanha" view of the page in Debian's headless Chromium: commands
recorded and undone, a refusal that records nothing, the journal kept in
IndexedDB across a reload and shared by two tabs, memory only where the
browser has no IndexedDB, export and import (byte for byte the command line's
export of the same journal when the CLI has `campanha`), a journal of 10,000
entries, keyboard, labels, axe-core and the layouts of desktops and phones.

    campaign_test.py PAGE CLI [SCREENSHOT_DIR]

Ends with a line 'N passed, N failed, N skipped'."""

import json
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/web"))
from browser import BrowserTest  # noqa: E402
from page_test import CountingResult  # noqa: E402

PAGE = CLI = SCREENSHOTS = None
AXE = ROOT / "tests/web/node_modules/axe-core/axe.min.js"
MESSAGE_OPEN = "return document.getElementById('MessageBox').open"
# Every download the page starts, kept as text for the test to read.
CAPTURE_DOWNLOADS = """
window.downloads = [];
const click = HTMLAnchorElement.prototype.click;
HTMLAnchorElement.prototype.click = function () {
    if (this.download) {
        const name = this.download;
        fetch(this.href).then((r) => r.text()).then((text) => window.downloads.push({ name, text }));
        return;
    }
    click.call(this);
};"""
# A browser without IndexedDB, as some private windows are.
NO_INDEXED_DB = ("Object.defineProperty(window, 'indexedDB', { get() {"
                 " throw new DOMException('no storage', 'SecurityError'); } });")

# The export of a campaign of 8 characters and 10,000 entries, each after the
# joins a story award of 1 XP to all, made by the page's own core: the award
# entry is made once and kept under each number, rather than recorded 9,992
# times.
LARGE_CAMPAIGN = """
const core = Form1.campaign.core;
const campaign = new core.Campaign();
const names = ['A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'];
for (const name of names) {
    campaign.addEntries(campaign.decide({ command: 'join', fields: [{ key: 'name', text: name }] },
        '2026-01-01').entries);
}
const award = campaign.decide({ command: 'storyAward', fields: [{ key: 'xp', text: '1' },
    { key: 'recipients', options: names, checked: names.map(() => true) }] }, '2026-01-02').entries[0].text;
const entries = [];
for (let number = names.length + 1; number <= 10000; ++number) {
    entries.push({ number, text: award });
}
campaign.addEntries(entries);
return campaign.exportAs('json');"""

# name: viewport, touch screen, dark
LAYOUTS = {
    "desktop": (None, False, False),
    "dark": (None, False, True),
    "phone-320": ((320, 640), True, False),
    "phone-360": ((360, 740), True, False),
    "landscape-740x360": ((740, 360), True, False),
}


def cli_campaign(path, *arguments):
    """Exit status, standard output and error of `tallyforge-cli campanha`,
    or None when the CLI has no such command. The outputs are decoded with
    their line ends as written: the CSV's are CRLF."""
    result = subprocess.run([CLI, "campanha", f"--arquivo={path}", *arguments], capture_output=True,
                            check=False, env={**os.environ, "LC_ALL": "C.UTF-8"})
    stdout, stderr = result.stdout.decode(), result.stderr.decode()
    if result.returncode == 2 and "campanha" in stderr:
        return None
    return result.returncode, stdout, stderr


class CampaignTest(BrowserTest):
    def setUp(self):
        self.open_page()
        self.delete_database()
        self.open_page()

    # Helpers: the page as a user sees and works it.

    def delete_database(self):
        """Deletes the page's database, once no tab holds it open."""
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const request = indexedDB.deleteDatabase('tallyforge-campanha');"
            "request.onsuccess = request.onerror = () => done(true);")

    def open_page(self, **options):
        self.browser.open(**options)

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def wait(self, read, expected, message=""):
        """Waits until read() gives `expected`, then compares."""
        self.assertEqual(self.browser.wait_for(read, lambda value: value == expected), expected, message)

    def keys(self, *keys):
        self.driver.switch_to.active_element.send_keys(*keys)

    def open_view(self):
        self.script("Campanha1.click(); Campanha2.click()")
        self.wait(lambda: self.script(
            "return FormCampanha.open && Form1.campaignView !== null"
            " && Form1.campaign.journal !== null && Form1.campaign.shownOnce === true"), True,
            "the view did not open")

    def characters(self):
        return self.script("return [...CampaignCharacters.rows].map((r) =>"
                           " [...r.cells].map((c) => c.textContent))")

    def entry_count(self):
        return self.script("return Form1.campaign.campaign.entryCount()")

    def stored_count(self):
        """How many entries the browser keeps, all campaigns together."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const open = indexedDB.open('tallyforge-campanha');"
            "open.onsuccess = () => { const db = open.result;"
            " const count = db.transaction('diario').objectStore('diario').count();"
            " count.onsuccess = () => { db.close(); done(count.result); }; };"
            "open.onerror = () => done(-1);")

    def command(self, name, fields=None, checks=None):
        """Opens the form of command `name` with its button, fills its text
        fields and choices by key, unticks the names `checks` lists false,
        and presses "Registrar"."""
        count = self.entry_count()
        self.element(f"Campaign{name[0].upper()}{name[1:]}").click()
        self.wait(lambda: self.script("return !CampaignForm.hidden"), True)
        for key, value in (fields or {}).items():
            self.script("const f = document.getElementById(arguments[0]); f.value = arguments[1];"
                        "f.dispatchEvent(new Event('input', { bubbles: true }))",
                        f"CampaignField{key[0].upper()}{key[1:]}", value)
        for label, ticked in (checks or {}).items():
            self.script("const box = [...CampaignForm.querySelectorAll('label')].find((l) =>"
                        " l.textContent === arguments[0]).control; box.checked = arguments[1]", label, ticked)
        self.element("CampaignRecord").click()
        return count

    def recorded(self, count):
        self.wait(lambda: self.entry_count(), count + 1, "nothing was recorded")

    def undo_selected(self, key=False):
        """Opens the undo of the selected entry ("Desfazer", or Delete in
        the journal), waits for its preview, and confirms it."""
        if key:
            self.keys(Keys.DELETE)
        else:
            self.element("CampaignUndo").click()
        self.wait(lambda: self.script("return !CampaignForm.hidden && CampaignPreview.children.length > 1"), True,
                  "the undo's form did not open with its preview")
        self.element("CampaignRecord").click()

    def dialog_text(self):
        self.wait(lambda: self.script(MESSAGE_OPEN), True, "no message box")
        return self.script("return MessageText.textContent")

    def close_dialog(self):
        self.keys(Keys.ENTER)
        self.wait(lambda: self.script(MESSAGE_OPEN), False)

    def party(self):
        """Ana at 0 XP and Bruno at level 3."""
        self.recorded(self.command("join", {"name": "Ana"}))
        self.recorded(self.command("join", {"name": "Bruno", "xp": "", "level": "3"}))

    def exported(self, button):
        self.script(CAPTURE_DOWNLOADS)
        self.element(button).click()
        self.wait(lambda: self.script("return window.downloads.length"), 1, "nothing was downloaded")
        return self.script("return window.downloads[0]")

    def axe_violations(self):
        """What axe-core finds wrong in the page as it is: [id, impact, elements]."""
        self.script(AXE.read_text(encoding="utf-8"))
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document).then((r) => done(r.violations.map((v) =>"
            " [v.id, v.impact, v.nodes.map((n) => n.target.join(' '))])), (e) => done(String(e)))")

    # Tests.

    def test_record_and_undo(self):
        self.open_view()
        self.party()
        self.assertEqual([row[:3] for row in self.characters()], [["Ana", "1", "0"], ["Bruno", "3", "3000"]])
        # 5,000 XP lift Ana one level only: she keeps 2,999 and 2,001 are withheld.
        count = self.command("storyAward", {"xp": "5000", "note": "Fim do arco"}, {"Bruno": False})
        self.recorded(count)
        self.assertEqual(self.characters()[0][:3], ["Ana", "2", "2999"])
        announced = self.browser.wait_for(lambda: self.script("return Announcement.textContent"),
                                          lambda text: "2001" in text or "2.001" in text)
        self.assertRegex(announced, "2[.]?001")
        # The newest entry is first and selected; "Desfazer" takes it.
        self.assertEqual(self.script("return CampaignJournal.getAttribute('aria-activedescendant')"),
                         "JournalEntry3")
        self.undo_selected()
        self.recorded(count + 1)
        self.assertEqual(self.characters()[0][:3], ["Ana", "1", "0"])
        self.assertIn("undone", self.script("return JournalEntry3.className"))
        self.assertEqual(self.stored_count(), 4)

    def test_level_adjustment_as_the_cli(self):
        self.open_view()
        count = self.entry_count()
        self.element("CampaignJoin").click()
        self.wait(lambda: self.script("return !CampaignForm.hidden"), True)
        self.assertEqual(self.script("return CampaignFieldAdjustment.labels[0].textContent"),
                         "Ajuste de nível:")
        for key, value in {"Name": "Drow", "Level": "3", "Adjustment": "2"}.items():
            self.script("const f = document.getElementById(arguments[0]); f.value = arguments[1];"
                        "f.dispatchEvent(new Event('input', { bubbles: true }))",
                        f"CampaignField{key}", value)
        if SCREENSHOTS:
            self.driver.save_screenshot(str(Path(SCREENSHOTS) / "campaign-join-adjustment.png"))
        self.element("CampaignRecord").click()
        self.recorded(count)
        self.assertEqual(self.characters()[0][:3], ["Drow", "3 (NEP 5)", "10000"])
        if SCREENSHOTS:
            self.driver.save_screenshot(str(Path(SCREENSHOTS) / "campaign-party-adjustment.png"))
        with tempfile.TemporaryDirectory() as folder:
            answer = cli_campaign(Path(folder) / "c.sqlite", "personagem", "--nome=Drow",
                                  "--ajuste=2", "--nivel=3")
            if answer is None:
                self.skipTest("the CLI has no 'campanha'")
            line = answer[1].splitlines()[2].strip()
        self.assertEqual(line, "Drow: entra na campanha com 10000 XP, nível 3 (NEP 5)")
        self.assertIn(line, self.script("return JournalEntry1.textContent"))

    def test_preview_records_nothing(self):
        """A form shows what it would record as it is filled; unticking a
        name is said with the new preview; nothing is kept until
        "Registrar"."""
        self.open_view()
        self.party()
        self.element("CampaignStoryAward").click()
        self.wait(lambda: self.script("return !CampaignForm.hidden"), True)
        self.element("CampaignFieldXp").send_keys("5000")
        self.wait(lambda: bool(self.script("return /2\\.?001/.test(CampaignPreview.textContent)")), True,
                  "the preview does not show the withheld XP")
        self.script("[...CampaignForm.querySelectorAll('label')].find((l) => l.textContent === 'Bruno').click()")
        announced = self.browser.wait_for(lambda: self.script("return Announcement.textContent"),
                                          lambda text: text.startswith("Bruno: "))
        self.assertTrue(announced.startswith(f"Bruno: {self.script('return Form1.texts.campaign.unticked')}."),
                        announced)
        self.assertNotIn("Bruno", self.script("return CampaignPreview.textContent"))
        self.assertEqual(self.stored_count(), 2)
        # A refusal is previewed as such, and the form stays open.
        self.script("CampaignFieldXp.value = ''; CampaignFieldXp.dispatchEvent(new Event('input', { bubbles: true }))")
        self.wait(lambda: self.script("return CampaignPreview.classList.contains('refused')"), True)
        self.assertEqual(self.entry_count(), 2)

    def test_refusal_records_nothing(self):
        self.open_view()
        self.party()
        count = self.command("cost", {"name": "Bruno", "xp": "1"})
        # Bruno has exactly the XP of his level: he may spend nothing.
        text = self.dialog_text()
        self.assertIn("'Bruno'", text)
        self.close_dialog()
        self.assertEqual(self.entry_count(), count)
        self.assertEqual(self.stored_count(), count)
        # One character, one name: the core's rule, utf8proc and all, in the page.
        self.recorded(self.command("join", {"name": "E\u0301lan"}))
        self.assertEqual(self.characters()[-1][0], "\u00c9lan")
        self.command("join", {"name": "\u200b"})
        self.assertIn("(U+200B)", self.dialog_text())
        self.close_dialog()
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "c.sqlite"
            if cli_campaign(path, "personagem", "--nome=Bruno", "--nivel=3") is None:
                self.skipTest("the CLI has no 'campanha'")
            self.assertEqual(cli_campaign(path, "custo", "--nome=Bruno", "--xp=1")[2],
                             f"tallyforge-cli: {text}\n")

    def test_kept_across_reload_and_tabs(self):
        self.open_view()
        self.party()
        self.open_page()
        self.open_view()
        self.wait(lambda: [row[0] for row in self.characters()], ["Ana", "Bruno"])
        # A second tab records while this one, not told, still shows two
        # entries: its next command reads the other's entry in the same
        # transaction and neither is lost.
        first = self.driver.current_window_handle
        self.script("Form1.campaign.channel?.close(); Form1.campaign.channel = null")
        self.driver.switch_to.new_window("tab")
        try:
            self.driver.get(Path(PAGE).resolve().as_uri())
            self.wait(lambda: self.script("return document.documentElement.dataset.ready"), "true")
            self.open_view()
            self.recorded(self.command("join", {"name": "Carla"}))
        finally:
            self.driver.close()
            self.driver.switch_to.window(first)
        self.assertEqual(self.entry_count(), 2)
        self.command("join", {"name": "Davi"})
        self.wait(lambda: self.entry_count(), 4, "nothing was recorded")
        self.assertEqual([row[0] for row in self.characters()], ["Ana", "Bruno", "Carla", "Davi"])
        self.assertEqual(self.stored_count(), 4)

    def test_memory_only_without_indexed_db(self):
        script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": NO_INDEXED_DB})
        try:
            self.open_page()
            self.open_view()
            self.assertTrue(self.element("CampaignNotice").is_displayed())
            self.party()
            self.open_page()
            self.open_view()
            self.assertEqual(self.characters(), [])
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": script["identifier"]})
        self.open_page()
        self.open_view()
        self.assertFalse(self.element("CampaignNotice").is_displayed())

    def test_export_import_round_trip(self):
        self.open_view()
        self.party()
        self.recorded(self.command("encounter", {"foes": "2:2, 3", "note": "Ponte, \"a\"\nnoite"}))
        self.recorded(self.command("levelLoss", {"name": "Bruno"}))
        exported = self.exported("CampaignExportJson")
        self.assertEqual(exported["name"], "campanha.json")
        csv = self.exported("CampaignExportCsv")["text"]
        self.assertTrue(csv.startswith("número,data,tipo,nota,personagem,ajuste,nível antes,XP ganho"), csv[:80])
        # Into an emptied campaign, and out again byte for byte.
        self.delete_database()
        self.open_page()
        self.open_view()
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "campanha.json"
            path.write_text(exported["text"], encoding="utf-8")
            self.element("CampaignImportFile").send_keys(str(path))
            self.wait(lambda: self.entry_count(), 4)
            self.assertEqual(self.exported("CampaignExportJson")["text"], exported["text"])
            # A file whose totals disagree with its entries is refused whole.
            self.delete_database()
            self.open_page()
            self.open_view()
            document = json.loads(exported["text"])
            document["personagens"][0]["xp"] += 1
            path.write_text(json.dumps(document, ensure_ascii=False), encoding="utf-8")
            self.element("CampaignImportFile").send_keys(str(path))
            self.assertTrue(self.dialog_text())
            self.close_dialog()
            self.assertEqual(self.stored_count(), 0)
            # The same journal exported by the command line is the same bytes.
            cli_file = Path(folder) / "c.sqlite"
            path.write_text(exported["text"], encoding="utf-8")
            if cli_campaign(cli_file, "importar", str(path)) is None:
                self.skipTest("the CLI has no 'campanha'")
            self.assertEqual(cli_campaign(cli_file, "exportar", "--formato=json")[1], exported["text"])
            self.assertEqual(cli_campaign(cli_file, "exportar", "--formato=csv")[1], csv)

    def test_encounter_records_in_campaign(self):
        """With a campaign open, the encounter view's party is its active
        characters; "Registrar na campanha" fills the campaign's encounter
        form with the fight, and what CALCULAR lists is what is recorded."""
        self.open_view()
        self.party()
        self.script("Encontro1.click(); Encontro2.click()")
        self.wait(lambda: self.script("return FormEncontro.open"), True)
        party = "return [...PartyRows.children].map((r) => [r.firstChild.textContent," \
                " r.querySelector('input').value, r.querySelector('input').readOnly])"
        self.wait(lambda: self.script(party), [["Ana", "1", True], ["Bruno", "3", True]])
        self.assertTrue(self.script("return AddCharacter.disabled && RemoveCharacter.disabled"))
        self.script("Foe1Quantity.value = '2'; Foe1Rating.value = '3';"
                    " Foe1Rating.dispatchEvent(new Event('input', { bubbles: true }))")
        # The view worked in is in front: real clicks reach it.
        self.element("ButtonCalcular").click()
        listed = self.browser.wait_for(lambda: self.script(
            "return [...document.querySelectorAll('#MemoEncontro .memo-line')].map((l) => l.textContent)"),
            lambda lines: len(lines) >= 2)
        self.element("EncounterRecord").click()
        self.wait(lambda: self.script("return !CampaignForm.hidden"), True)
        self.assertEqual(self.script("return CampaignFieldFoes.value"), "2:3")
        # How hard the fight is for those present (levels 1 and 3), before it is recorded.
        difficulty = "return [...CampaignPreview.querySelectorAll('.difficulty-line')].map((l) => l.textContent)"
        lines = self.browser.wait_for(lambda: self.script(difficulty), lambda lines: len(lines) == 3)
        self.assertEqual(lines[0], "Nível do encontro: 5 (5,0)".replace(",", self.script(
            "return (1.5).toLocaleString().charAt(1)")))
        self.assertTrue(lines[2].startswith("Dificuldade: Avassalador"), lines)
        count = self.entry_count()
        self.element("CampaignRecord").click()
        self.recorded(count)
        gained = [int(row[2]) - start for row, start in zip(self.characters(), (0, 3000))]
        self.assertEqual([int("".join(ch for ch in line.split(":")[-1] if ch.isdigit())) for line in listed[:2]],
                         gained, listed)

    def test_keyboard_and_labels(self):
        self.open_view()
        self.party()
        self.recorded(self.command("storyAward", {"xp": "10"}))
        journal = self.element("CampaignJournal")
        journal.click()
        self.keys(Keys.END)
        self.wait(lambda: journal.get_attribute("aria-activedescendant"), "JournalEntry1")
        self.keys(Keys.HOME)
        self.wait(lambda: journal.get_attribute("aria-activedescendant"), "JournalEntry3")
        self.keys(Keys.ARROW_DOWN)
        self.wait(lambda: journal.get_attribute("aria-activedescendant"), "JournalEntry2")
        # Every control of the view has a name, and Esc closes it.
        self.element("CampaignCost").click()
        self.assertEqual(self.script(
            "return [...FormCampanha.querySelectorAll('input:not([type=file]), button, select')]"
            ".filter((e) => !e.labels?.length && !e.getAttribute('aria-label')"
            " && !e.getAttribute('aria-labelledby') && !e.textContent.trim()).map((e) => e.id)"), [])
        self.keys(Keys.ESCAPE)
        self.wait(lambda: self.script("return CampaignForm.hidden"), True)
        self.keys(Keys.ESCAPE)
        self.wait(lambda: self.script("return FormCampanha.open"), False)

    def test_ten_thousand_entries(self):
        """A journal of 10,000 entries, imported and opened again: the
        journal holds an element only for the entries in sight."""
        self.open_view()
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "campanha.json"
            path.write_text(self.script(LARGE_CAMPAIGN), encoding="utf-8")
            self.element("CampaignImportFile").send_keys(str(path))
            self.wait(lambda: self.entry_count(), 10_000, "the import did not finish")
        self.open_page()
        self.open_view()
        self.wait(lambda: self.entry_count(), 10_000)
        self.assertEqual(self.characters()[0][:3], ["A", "4", "9992"])
        options = "return CampaignJournal.querySelectorAll('[role=option]').length"
        self.assertLess(self.script(options), 60)
        self.element("CampaignJournal").click()
        self.keys(Keys.END)
        self.wait(lambda: self.element("CampaignJournal").get_attribute("aria-activedescendant"), "JournalEntry1")
        self.assertLess(self.script(options), 60)

    def test_layouts_and_axe(self):
        for name, (viewport, touch, dark) in LAYOUTS.items():
            with self.subTest(name):
                self.open_page(viewport=viewport, touch=touch, dark=dark)
                self.open_view()
                if not self.characters():
                    self.party()
                self.element("CampaignEncounter").click()
                width = self.script("return innerWidth")
                self.assertLessEqual(self.script("return FormCampanha.getBoundingClientRect().right"), width)
                wide = self.script("return [...FormCampanha.querySelectorAll('*')].filter((e) =>"
                                   " e.getBoundingClientRect().right > innerWidth + 0.5).map((e) => e.id || e.className)")
                self.assertEqual(wide, [])
                if touch:
                    small = self.script(
                        "return [...FormCampanha.querySelectorAll('input:not([type=file]), button, select')]"
                        ".filter((e) => e.offsetParent && e.type !== 'checkbox'"
                        " && (e.offsetHeight < 44 || e.offsetWidth < 44)).map((e) => e.id)")
                    self.assertEqual(small, [])
                if SCREENSHOTS:
                    self.driver.save_screenshot(str(Path(SCREENSHOTS) / f"campaign-{name}.png"))
                if AXE.exists():
                    self.assertEqual(self.axe_violations(), [])


def main():
    global PAGE, CLI, SCREENSHOTS
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, CLI = sys.argv[1], sys.argv[2]
    SCREENSHOTS = sys.argv[3] if len(sys.argv) > 3 else None
    CampaignTest.page = PAGE
    if SCREENSHOTS:
        Path(SCREENSHOTS).mkdir(parents=True, exist_ok=True)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(CampaignTest)
    result = unittest.TextTestRunner(resultclass=CountingResult, verbosity=2).run(suite)
    failed = len(result.failures) + len(result.errors)
    print(f"{result.passed} passed, {failed} failed, {len(result.skipped)} skipped")
    sys.exit(0 if failed == 0 and result.testsRun > 0 else 1)


if __name__ == "__main__":
    main()
