"""The page's campaign view switching between 5 campaigns of 2,000 entries
and 8 characters each, in Debian's headless Chromium: from the choice of
another campaign in the list to the frame that shows it (its journal read
from IndexedDB, replayed by the core, the view painted). Prints the figures;
asserts nothing about them.

    campaign_switch_report.py PAGE [ROUNDS]"""

import statistics
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests/web"))
from browser import Browser  # noqa: E402
from campaign_test import LARGE_CAMPAIGN  # noqa: E402

CAMPAIGNS = 5
ENTRIES = 2_000
# From the choice in the list to the frame after the campaign is shown.
SWITCH_AND_TIME = """
const [id, done] = arguments;
performance.clearMarks();
const start = performance.now();
CampaignChoice.value = id;
CampaignChoice.dispatchEvent(new Event('change'));
const wait = () => {
    if (performance.getEntriesByName('tallyforge-campaign-switched').length === 0) {
        setTimeout(wait, 1);
        return;
    }
    const at = (name) => performance.getEntriesByName(name)[0].startTime - start;
    const marks = { read: at('tallyforge-campaign-read'), replayed: at('tallyforge-campaign-replayed'),
                    shown: at('tallyforge-campaign-shown'), switched: at('tallyforge-campaign-switched') };
    requestAnimationFrame(() => requestAnimationFrame(() => done({ ...marks, painted: performance.now() - start,
        entries: Form1.campaign.campaign.entryCount() })));
};
wait();"""


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    page = Path(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    browser = Browser(page)
    driver = browser.driver
    try:
        browser.open()
        driver.execute_script("indexedDB.deleteDatabase('tallyforge-campanha')")
        browser.open()
        driver.execute_script("Campanha1.click(); Campanha2.click()")
        browser.wait_for(lambda: driver.execute_script("return Form1.campaign.journal !== null"))
        campaign = driver.execute_script(LARGE_CAMPAIGN.replace("10000", str(ENTRIES)))
        with tempfile.TemporaryDirectory() as folder:
            for number in range(1, CAMPAIGNS + 1):
                path = Path(folder) / f"mesa {number}.json"
                path.write_text(campaign, encoding="utf-8")
                driver.find_element("id", "CampaignImportFile").send_keys(str(path))
                browser.wait_for(lambda: driver.execute_script(
                    "return CampaignChoice.selectedOptions[0]?.textContent") == f"mesa {number}", seconds=120)
        ids = driver.execute_script("return [...CampaignChoice.options].filter((o) =>"
                                    " o.textContent.startsWith('mesa')).map((o) => o.value)")
        browser.open()
        driver.execute_script("Campanha1.click(); Campanha2.click()")
        browser.wait_for(lambda: driver.execute_script("return Form1.campaign.campaign?.entryCount()") == ENTRIES)
        samples = []
        for _ in range(rounds):
            for id in ids:
                samples.append(driver.execute_async_script(SWITCH_AND_TIME, id))
    finally:
        browser.quit()
    assert all(sample["entries"] == ENTRIES for sample in samples), samples
    print(f"page: {page.stat().st_size / 1000:.1f} KB; {CAMPAIGNS} campaigns of {ENTRIES} entries")
    steps = (("journal read from IndexedDB", None, "read"), ("read and replayed by the core", "read", "replayed"),
             ("view built", "replayed", "shown"), ("to the painted frame", "shown", "painted"),
             ("choice to painted frame", None, "painted"))
    # The first round reads each campaign whole; later ones come back to
    # campaigns the view keeps replayed.
    for name, group in (("first visit", samples[:CAMPAIGNS]), ("back again", samples[CAMPAIGNS:])):
        for label, since, key in steps:
            values = [sample[key] - (sample[since] if since else 0) for sample in group]
            print(f"{name}, {label}: median {statistics.median(values):.1f} ms"
                  f" (min {min(values):.1f}, max {max(values):.1f}, {len(values)} switches)")


if __name__ == "__main__":
    main()
