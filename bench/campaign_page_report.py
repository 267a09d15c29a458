"""The page's campaign view on a journal of 10,000 entries and 8 characters,
in Debian's headless Chromium: how long the view takes to open once the page
is loaded, step by step (the campaign's module decompressed and compiled,
the journal read from IndexedDB, read and replayed by the core, the view
painted), and the page's size. Prints the figures; asserts nothing about
them.

    campaign_page_report.py PAGE [RUNS]"""

import statistics
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests/web"))
from browser import Browser  # noqa: E402
from campaign_test import LARGE_CAMPAIGN  # noqa: E402

# From the click on "Janela da campanha" to the frame after the view is
# shown, with the marks the view leaves on the way.
OPEN_AND_TIME = """
const done = arguments[arguments.length - 1];
performance.clearMarks();
const start = performance.now();
Campanha1.click();
Campanha2.click();
const wait = () => {
    const shown = performance.getEntriesByName('tallyforge-campaign-shown');
    if (shown.length === 0) {
        setTimeout(wait, 1);
        return;
    }
    requestAnimationFrame(() => requestAnimationFrame(() => {
        const at = (name) => performance.getEntriesByName(name)[0].startTime - start;
        done({ ready: at('tallyforge-campaign-ready'), read: at('tallyforge-campaign-read'),
               replayed: at('tallyforge-campaign-replayed'), shown: at('tallyforge-campaign-shown'),
               painted: performance.now() - start,
               options: CampaignJournal.querySelectorAll('[role=option]').length });
    }));
};
wait();"""


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    page = Path(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    browser = Browser(page)
    driver = browser.driver
    try:
        browser.open()
        driver.execute_script("indexedDB.deleteDatabase('tallyforge-campanha')")
        browser.open()
        driver.execute_script("Campanha1.click(); Campanha2.click()")
        browser.wait_for(lambda: driver.execute_script("return Form1.campaign.campaign !== null"))
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "campanha.json"
            path.write_text(driver.execute_script(LARGE_CAMPAIGN), encoding="utf-8")
            driver.find_element("id", "CampaignImportFile").send_keys(str(path))
            browser.wait_for(lambda: driver.execute_script("return Form1.campaign.campaign.entryCount()") == 10_000,
                             seconds=120)
        samples = []
        for _ in range(runs):
            browser.open()
            samples.append(driver.execute_async_script(OPEN_AND_TIME))
    finally:
        browser.quit()
    print(f"page: {page.stat().st_size / 1000:.1f} KB")
    steps = [("module ready (and IndexedDB open)", None, "ready"), ("journal read from IndexedDB", "ready", "read"),
             ("entries read and replayed by the core", "read", "replayed"), ("view built", "replayed", "shown"),
             ("to the painted frame", "shown", "painted"), ("click to painted frame", None, "painted")]
    for label, since, until in steps:
        values = [sample[until] - (sample[since] if since else 0) for sample in samples]
        print(f"{label}: median {statistics.median(values):.1f} ms (min {min(values):.1f}, max {max(values):.1f})")
    print(f"journal entries in the page: {max(sample['options'] for sample in samples)} of 10000")


if __name__ == "__main__":
    main()
