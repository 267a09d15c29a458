"""The page's campaigns in the browser's database, in Debian's headless
Chromium: several campaigns kept, switched, renamed and deleted (only once
the user has agreed, never one another tab changed meanwhile), the one open
coming back after a reload; the single campaign an older page kept, moved
into the new layout whole; a campaign kept by a newer version of the page
refused and left as it was; and "Desfazer" taking the entry the user
selected, whatever another window recorded meanwhile.

    campaign_storage_test.py PAGE CLI [SCREENSHOT_DIR]

Ends with a line 'N passed, N failed, N skipped'."""

import sys
import unittest
from pathlib import Path

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/web"))
import campaign_test  # noqa: E402
from campaign_test import CampaignTest  # noqa: E402
from page_test import CountingResult  # noqa: E402

# Makes the page's database as the first version of the page kept it (one
# campaign: `entries` under 1, 2, … and, when given, `header` under 0), or
# as `version` of a newer page, then answers true.
STORE = """
const [version, header, entries, done] = arguments;
const open = indexedDB.open('tallyforge-campanha', version);
open.onupgradeneeded = () => open.result.createObjectStore('entradas');
open.onsuccess = () => {
    const db = open.result;
    const transaction = db.transaction('entradas', 'readwrite');
    const store = transaction.objectStore('entradas');
    entries.forEach((text, index) => store.put(text, index + 1));
    if (header !== null) {
        store.put(header, 0);
    }
    transaction.oncomplete = () => { db.close(); done(true); };
};
open.onerror = () => done(String(open.error));"""
# The version of the page's database and every store's keys and values.
CONTENTS = """
const done = arguments[arguments.length - 1];
const open = indexedDB.open('tallyforge-campanha');
open.onsuccess = () => {
    const db = open.result;
    const names = [...db.objectStoreNames];
    const transaction = db.transaction(names);
    const contents = {};
    for (const name of names) {
        const store = transaction.objectStore(name);
        const keys = store.getAllKeys();
        const values = store.getAll();
        values.onsuccess = () => { contents[name] = [keys.result, values.result]; };
    }
    transaction.oncomplete = () => { db.close(); done([db.version, contents]); };
};
open.onerror = () => done(String(open.error));"""
# Entries made by the page's own core, as a journal keeps them: Ana and
# Bruno joined, then a story award of 100 XP to both.
ENTRIES = """
const campaign = new Form1.campaign.core.Campaign();
const made = [];
const add = (form) => {
    const entries = campaign.decide(form, '2026-01-01').entries;
    campaign.addEntries(entries);
    made.push(...entries.map((entry) => entry.text));
};
add({ command: 'join', fields: [{ key: 'name', text: 'Ana' }] });
add({ command: 'join', fields: [{ key: 'name', text: 'Bruno' }] });
add({ command: 'storyAward', fields: [{ key: 'xp', text: '100' },
    { key: 'recipients', options: ['Ana', 'Bruno'], checked: [true, true] }] });
campaign.free();
return made;"""


class CampaignStorageTest(CampaignTest):
    def text(self, key):
        return self.script("return Form1.texts.campaign[arguments[0]]", key)

    def campaign_names(self):
        return self.script("return [...CampaignChoice.options].map((o) => o.textContent)")

    def open_campaign(self):
        return self.script("return CampaignChoice.selectedOptions[0]?.textContent")

    def name_campaign(self, button, name):
        self.element(button).click()
        self.wait(lambda: self.script("return document.activeElement.id"), "CampaignNameInput")
        field = self.element("CampaignNameInput")
        field.clear()
        field.send_keys(name, Keys.ENTER)

    def test_newer_campaign_refused(self):
        cases = {"database version": (3, None), "stored format": (1, {"formato": 2, "campanha": "x"})}
        for name, (version, header) in cases.items():
            with self.subTest(name):
                self.delete_database()
                self.open_page()
                self.assertIs(self.driver.execute_async_script(STORE, version, header, ['{"futuro":true}']), True)
                before = self.driver.execute_async_script(CONTENTS)
                self.open_page()
                self.script("Campanha1.click(); Campanha2.click()")
                refusal = self.text("newerCampaign")
                self.assertEqual(self.dialog_text(), refusal)
                self.close_dialog()
                notice = self.element("CampaignNotice")
                self.assertTrue(notice.is_displayed())
                self.assertEqual(notice.text, refusal)
                # Neither a command nor a new campaign writes over it.
                self.command("join", {"name": "Ana"})
                self.assertEqual(self.dialog_text(), refusal)
                self.close_dialog()
                self.element("CampaignNew").click()
                self.assertEqual(self.dialog_text(), refusal)
                self.close_dialog()
                self.assertEqual(self.driver.execute_async_script(CONTENTS), before)

    def test_first_campaign_moved(self):
        """The one campaign an older page kept opens as the first of
        several, entries and identity kept; nothing of it is left behind."""
        self.open_view()
        entries = self.script(ENTRIES)
        for header in (None, {"formato": 1, "campanha": "antiga"}):
            with self.subTest("replaced once" if header else "never replaced"):
                self.delete_database()
                self.open_page()
                self.assertIs(self.driver.execute_async_script(STORE, 1, header, entries), True)
                self.open_page()
                self.open_view()
                self.wait(lambda: self.entry_count(), 3)
                self.assertEqual([row[:3] for row in self.characters()], [["Ana", "1", "100"], ["Bruno", "1", "100"]])
                self.assertEqual(self.campaign_names(), ["Campanha 1"])
                version, contents = self.driver.execute_async_script(CONTENTS)
                self.assertEqual((version, sorted(contents)), (2, ["campanhas", "diario"]))
                ids, records = contents["campanhas"]
                self.assertEqual([record["nome"] for record in records], ["Campanha 1"])
                if header:
                    self.assertEqual(ids, ["antiga"])
                self.assertEqual(contents["diario"], [[[ids[0], n] for n in (1, 2, 3)], entries])

    def test_several_campaigns(self):
        self.open_view()
        self.party()
        self.assertEqual(self.campaign_names(), ["Campanha 1"])
        # A new one, named, opens empty and is said.
        self.name_campaign("CampaignNew", "  Mesa de sexta ")
        self.wait(lambda: self.campaign_names(), ["Campanha 1", "Mesa de sexta"])
        self.assertEqual(self.open_campaign(), "Mesa de sexta")
        self.wait(lambda: self.entry_count(), 0)
        self.wait(lambda: self.script("return Announcement.textContent"), "Campanha aberta: Mesa de sexta, 0 entradas.")
        self.recorded(self.command("join", {"name": "Carla"}))
        # An empty name is refused with the core's words, and kept nothing.
        self.name_campaign("CampaignRename", " ")
        self.assertIn("Nome", self.dialog_text())
        self.close_dialog()
        self.element("CampaignNamingCancel").click()
        self.name_campaign("CampaignRename", "Mesa de sábado")
        self.wait(lambda: self.campaign_names(), ["Campanha 1", "Mesa de sábado"])
        # Switching shows the other campaign's book, and the one open comes back after a reload.
        Select(self.element("CampaignChoice")).select_by_visible_text("Campanha 1")
        self.wait(lambda: [row[0] for row in self.characters()], ["Ana", "Bruno"])
        self.open_page()
        self.open_view()
        self.wait(lambda: [row[0] for row in self.characters()], ["Ana", "Bruno"])
        self.assertEqual(self.open_campaign(), "Campanha 1")
        # Deleting asks first, Esc takes it back, the export is offered; then
        # the next campaign kept opens.
        self.element("CampaignDelete").click()
        self.wait(lambda: self.script("return document.activeElement.id"), "CampaignDeletingCancel")
        self.assertIn(self.text("deleteWarning"), self.element("CampaignDeleting").text)
        self.keys(Keys.ESCAPE)
        self.wait(lambda: self.script("return CampaignDeleting.hidden"), True)
        self.assertEqual(self.stored_count(), 3)
        self.element("CampaignDelete").click()
        self.wait(lambda: self.script("return document.activeElement.id"), "CampaignDeletingCancel")
        self.keys(Keys.SHIFT, Keys.TAB)
        self.keys(Keys.SHIFT, Keys.TAB)
        self.wait(lambda: self.script("return document.activeElement.id"), "CampaignDeletingExport")
        self.assertIn('"Bruno"', self.exported("CampaignDeletingExport")["text"])
        self.keys(Keys.TAB)
        self.keys(Keys.ENTER)
        self.wait(lambda: self.campaign_names(), ["Mesa de sábado"])
        self.wait(lambda: [row[0] for row in self.characters()], ["Carla"])
        self.wait(lambda: self.script("return Announcement.textContent"), "Campanha excluída: Campanha 1")
        self.assertEqual(self.stored_count(), 1)

    def test_deleted_in_another_tab(self):
        """A tab whose campaign another deleted records nothing: it is told,
        and shows the campaign open now."""
        self.open_view()
        self.party()
        self.name_campaign("CampaignNew", "Outra")
        self.wait(lambda: self.open_campaign(), "Outra")
        Select(self.element("CampaignChoice")).select_by_visible_text("Campanha 1")
        self.wait(lambda: self.entry_count(), 2)
        first = self.driver.current_window_handle
        self.script("Form1.campaign.channel?.close(); Form1.campaign.channel = null")
        self.driver.switch_to.new_window("tab")
        try:
            self.driver.get(Path(campaign_test.PAGE).resolve().as_uri())
            self.wait(lambda: self.script("return document.documentElement.dataset.ready"), "true")
            self.open_view()
            self.wait(lambda: self.entry_count(), 2)
            self.element("CampaignDelete").click()
            self.wait(lambda: self.script("return CampaignDeleting.hidden"), False)
            self.element("CampaignDeletingConfirm").click()
            self.wait(lambda: self.campaign_names(), ["Outra"])
        finally:
            self.driver.close()
            self.driver.switch_to.window(first)
        self.command("storyAward", {"xp": "10"})
        self.assertEqual(self.dialog_text(), self.text("deletedElsewhere"))
        self.close_dialog()
        self.wait(lambda: self.campaign_names(), ["Outra"])
        self.assertEqual(self.characters(), [])
        self.assertEqual(self.stored_count(), 0)

    def test_undo_takes_the_selected_entry(self):
        """"Desfazer" undoes the entry the user selected, though another
        window recorded meanwhile: whether this one was told (its journal
        shown again, rows moved) or not (the undo's transaction reads the
        new entry first)."""
        for told in (False, True):
            with self.subTest("told" if told else "not told"):
                self.delete_database()
                self.open_page()
                self.open_view()
                self.party()
                self.recorded(self.command("storyAward", {"xp": "10"}))
                self.recorded(self.command("storyAward", {"xp": "20"}))
                if not told:
                    self.script("Form1.campaign.channel?.close(); Form1.campaign.channel = null")
                journal = self.element("CampaignJournal")
                journal.click()
                self.keys(Keys.HOME)
                self.keys(Keys.ARROW_DOWN)
                self.wait(lambda: journal.get_attribute("aria-activedescendant"), "JournalEntry3")
                first = self.driver.current_window_handle
                self.driver.switch_to.new_window("window")
                try:
                    self.driver.get(Path(campaign_test.PAGE).resolve().as_uri())
                    self.wait(lambda: self.script("return document.documentElement.dataset.ready"), "true")
                    self.open_view()
                    self.wait(lambda: self.entry_count(), 4)
                    self.recorded(self.command("storyAward", {"xp": "30"}))
                finally:
                    self.driver.close()
                    self.driver.switch_to.window(first)
                if told:
                    self.wait(lambda: self.entry_count(), 5, "the other window's entry was not shown")
                    self.assertEqual(journal.get_attribute("aria-activedescendant"), "JournalEntry3")
                # Not told, the undo is opened from the journal with Delete.
                if not told:
                    self.script("CampaignJournal.focus()")
                    self.wait(lambda: journal.get_attribute("aria-activedescendant"), "JournalEntry3")
                self.undo_selected(key=not told)
                self.wait(lambda: self.entry_count(), 6, "nothing was undone")
                undone = self.script("return [...CampaignJournal.querySelectorAll('.undone')].map((e) => e.id)")
                self.assertEqual(undone, ["JournalEntry3"])
                self.assertEqual(self.characters()[0][:3], ["Ana", "1", "50"])


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    campaign_test.PAGE, campaign_test.CLI = sys.argv[1], sys.argv[2]
    CampaignStorageTest.page = sys.argv[1]
    names = [name for name in vars(CampaignStorageTest) if name.startswith("test_")]
    suite = unittest.TestSuite(CampaignStorageTest(name) for name in names)
    result = unittest.TextTestRunner(resultclass=CountingResult, verbosity=2).run(suite)
    failed = len(result.failures) + len(result.errors)
    print(f"{result.passed} passed, {failed} failed, {len(result.skipped)} skipped")
    sys.exit(0 if failed == 0 and result.testsRun > 0 else 1)


if __name__ == "__main__":
    main()
