"""The page's campaign in the browser's database, in Debian's headless
Chromium: a campaign kept by a newer version of the page is refused and left
as it was, and "Nova campanha" deletes the current campaign only once the
user has agreed, never one another tab changed meanwhile.

    campaign_storage_test.py PAGE CLI [SCREENSHOT_DIR]

Ends with a line 'N passed, N failed, N skipped'."""

import sys
import unittest
from pathlib import Path

from selenium.webdriver.common.keys import Keys

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/web"))
import campaign_test  # noqa: E402
from campaign_test import CampaignTest  # noqa: E402
from page_test import CountingResult  # noqa: E402

# Makes the page's database as `version` with one entry under 1 and, when
# given, `header` under 0, then answers its contents.
STORE = """
const [version, header, done] = arguments;
const open = indexedDB.open('tallyforge-campanha', version);
open.onupgradeneeded = () => open.result.createObjectStore('entradas');
open.onsuccess = () => {
    const db = open.result;
    const transaction = db.transaction('entradas', 'readwrite');
    const store = transaction.objectStore('entradas');
    store.put('{"futuro":true}', 1);
    if (header !== null) {
        store.put(header, 0);
    }
    transaction.oncomplete = () => { db.close(); done(true); };
};
open.onerror = () => done(String(open.error));"""
# The version and contents of the page's database.
CONTENTS = """
const done = arguments[arguments.length - 1];
const open = indexedDB.open('tallyforge-campanha');
open.onsuccess = () => {
    const db = open.result;
    const store = db.transaction('entradas').objectStore('entradas');
    const keys = store.getAllKeys();
    const values = store.getAll();
    values.onsuccess = () => { db.close(); done([db.version, keys.result, values.result]); };
};
open.onerror = () => done(String(open.error));"""


class CampaignStorageTest(CampaignTest):
    def text(self, key):
        return self.script("return Form1.texts.campaign[arguments[0]]", key)

    def test_newer_campaign_refused(self):
        cases = {"database version": (2, None), "stored format": (1, {"formato": 2, "campanha": "x"})}
        for name, (version, header) in cases.items():
            with self.subTest(name):
                self.script("indexedDB.deleteDatabase('tallyforge-campanha')")
                self.open_page()
                self.assertIs(self.driver.execute_async_script(STORE, version, header), True)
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

    def test_new_campaign_asks_first(self):
        self.open_view()
        self.party()
        # Esc takes the question back; nothing is deleted.
        self.element("CampaignNew").click()
        self.wait(lambda: self.script("return document.activeElement.id"), "CampaignReplaceCancel")
        self.assertIn(self.text("replaceWarning"), self.element("CampaignReplace").text)
        self.keys(Keys.ESCAPE)
        self.wait(lambda: self.script("return CampaignReplace.hidden"), True)
        self.wait(lambda: self.script("return document.activeElement.id"), "CampaignNew")
        self.assertEqual(self.stored_count(), 2)
        # From the menu, with the keyboard: export first, then replace.
        self.script("Campanha1.click()")
        self.script("Campanha3.click()")
        self.wait(lambda: self.script("return document.activeElement.id"), "CampaignReplaceCancel")
        self.keys(Keys.SHIFT, Keys.TAB)
        self.keys(Keys.SHIFT, Keys.TAB)
        self.wait(lambda: self.script("return document.activeElement.id"), "CampaignReplaceExport")
        exported = self.exported("CampaignReplaceExport")
        self.assertIn('"Bruno"', exported["text"])
        self.keys(Keys.TAB)
        self.keys(Keys.ENTER)
        self.wait(lambda: self.entry_count(), 0, "the campaign was not replaced")
        self.assertEqual(self.characters(), [])
        self.wait(lambda: self.script("return Announcement.textContent"), self.text("newCampaignStarted"))
        self.recorded(self.command("join", {"name": "Carla"}))
        self.open_page()
        self.open_view()
        self.wait(lambda: [row[0] for row in self.characters()], ["Carla"])

    def test_replaced_in_another_tab(self):
        """A tab that read the old campaign records nothing into the new one:
        it is told, and shows the new campaign."""
        self.open_view()
        self.party()
        first = self.driver.current_window_handle
        self.script("Form1.campaign.channel?.close(); Form1.campaign.channel = null")
        self.driver.switch_to.new_window("tab")
        try:
            self.driver.get(Path(campaign_test.PAGE).resolve().as_uri())
            self.wait(lambda: self.script("return document.documentElement.dataset.ready"), "true")
            self.open_view()
            self.wait(lambda: self.entry_count(), 2)
            self.element("CampaignNew").click()
            self.wait(lambda: self.script("return CampaignReplace.hidden"), False)
            self.element("CampaignReplaceConfirm").click()
            self.wait(lambda: self.entry_count(), 0)
            self.recorded(self.command("join", {"name": "Davi"}))
        finally:
            self.driver.close()
            self.driver.switch_to.window(first)
        self.assertEqual(self.entry_count(), 2)
        self.command("storyAward", {"xp": "10"})
        self.assertEqual(self.dialog_text(), self.text("replacedElsewhere"))
        self.close_dialog()
        self.wait(lambda: [row[0] for row in self.characters()], ["Davi"])
        self.assertEqual(self.stored_count(), 2)  # the header and Davi's entry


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
