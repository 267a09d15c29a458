#!/usr/bin/env python3
"""Measures the page in Debian's headless Chromium and writes its section of
docs/performance.md beside the window's figures from the same file:

    web_report.py PAGE [REPORT]

Size of the one file; time from opening it to a working "GERAR!", beside an
empty page with five inputs and a button opened the same way; the press of
"GERAR!" to the painted box for 10 lines and for the whole range, and keys in
the box of the whole range. Medians of repeated whole-page measurements, never
assertions. Also "CALCULAR" of the encounter view for a party of 100 and 100
foe rows."""

import gzip
import os
import re
import statistics
import sys
import tempfile
from datetime import datetime, timezone
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests/web"))
from browser import Browser  # noqa: E402

SECTION = "## The page in a browser"
# Cold openings vary by tens of milliseconds with what else the machine does;
# twenty of each keep the medians, and so the ratio, steady.
STARTS = 20
PRESSES = 30
LISTINGS = {10: "12", 2147483645: "2147483647"}

# The floor a page of its own cannot go below: five inputs and a button that
# works as soon as the page has been read, marked as the page marks its own.
EMPTY_PAGE = """<!DOCTYPE html>
<html lang="pt-BR"><head><meta charset="utf-8"><title>Tallyforge</title></head><body>
<input value="1"><input value="1"><input value="1"><input value="1"><input value="1">
<button id="Button1" type="button">GERAR!</button>
<script>
document.getElementById('Button1').addEventListener('click', () => {});
performance.mark('tallyforge-interactive');
</script>
</body></html>
"""
WORKING = ("const mark = performance.getEntriesByName('tallyforge-interactive')[0];"
           "const paint = performance.getEntriesByName('first-contentful-paint')[0];"
           "return mark ? [mark.startTime, paint ? paint.startTime : null] : null")

ENCOUNTER_SIZE = 100

# A press of the button of that id, timed inside the page: the handler's own
# work (the core's lines and the box's lines put in the page), then the next
# animation frame, then the first task after that frame, by which time it
# has been painted.
PRESS = """
const done = arguments[arguments.length - 1];
const start = performance.now();
document.getElementById(arguments[0]).click();
const handled = performance.now();
requestAnimationFrame(() => {
    const frame = performance.now();
    const channel = new MessageChannel();
    channel.port1.onmessage = () => done([handled - start, frame - start, performance.now() - start]);
    channel.port2.postMessage(0);
});
"""

# A key in the focused output box, timed the same way: the handler's work
# (the view model's move, asking the page for its measures, and the lines
# painted), then the next frame.
KEY = """
const done = arguments[arguments.length - 1];
const init = {key: arguments[0], ctrlKey: arguments[1], bubbles: true, cancelable: true};
const start = performance.now();
document.activeElement.dispatchEvent(new KeyboardEvent('keydown', init));
const handled = performance.now();
requestAnimationFrame(() => done([handled - start, performance.now() - start]));
"""
KEYS = {"Page Down": ("PageDown", False), "Down": ("ArrowDown", False), "Ctrl+End": ("End", True)}


def cold_start(path):
    """Opening `path` in a browser just started, so nothing of an earlier
    opening is cached, to its working button: the mark's time and the first
    paint's, from the start of navigation."""
    browser = Browser(path)
    try:
        driver = browser.driver
        driver.get(browser.page.as_uri())
        for _ in range(400):
            times = driver.execute_script(WORKING)
            if times:
                return times
            driver.execute_async_script("setTimeout(arguments[arguments.length - 1], 25)")
    finally:
        browser.quit()
    sys.exit(f"{path} never had a working button")


def medians(driver, button):
    """Medians of the handler's work, the next frame and the paint over
    PRESSES presses of `button`, after one warm-up press."""
    driver.execute_async_script(PRESS, button)
    samples = [driver.execute_async_script(PRESS, button) for _ in range(PRESSES)]
    return [statistics.median(s[i] for s in samples) for i in range(3)]


def key_medians(driver, key, control):
    """Medians of the handler's work and the next frame over PRESSES presses
    of a key in the output box, after one warm-up press."""
    driver.execute_script("document.getElementById('Memo1Reader').focus()")
    driver.execute_async_script(KEY, key, control)
    samples = [driver.execute_async_script(KEY, key, control) for _ in range(PRESSES)]
    return [statistics.median(s[i] for s in samples) for i in range(2)]


def measure_encounter(browser):
    """"CALCULAR" of the encounter view for a party of ENCOUNTER_SIZE of
    every level and as many foe rows of whole and fractional ratings."""
    browser.open()
    driver = browser.driver
    ratings = ["1/2", "1", "3", "5", "1/8", "10", "2", "14"]
    driver.execute_script(
        "document.getElementById('Encontro1').click(); document.getElementById('Encontro2').click();"
        "Form1.encounter.show(arguments[0])", {
            "party": [str(1 + i % 20) for i in range(ENCOUNTER_SIZE)],
            "foes": [[str(1 + i % 4), ratings[i % len(ratings)]] for i in range(ENCOUNTER_SIZE)],
            "divisor": "", "multiplier": "1"})
    figures = medians(driver, "ButtonCalcular")
    shown = driver.execute_script("return Form1.encounter.MemoEncontro.box.lineCount()")
    if shown != ENCOUNTER_SIZE:
        sys.exit(f"expected {ENCOUNTER_SIZE} encounter lines, the page shows {shown}")
    return figures


def measure(page):
    empty = Path(tempfile.mkdtemp(prefix="tallyforge-empty-")) / "empty.html"
    empty.write_text(EMPTY_PAGE, encoding="utf-8")
    starts = []
    floors = []
    # Side by side, so both see the same load on the machine.
    for _ in range(STARTS):
        starts.append(cold_start(page))
        floors.append(cold_start(empty))
    empty.unlink()
    empty.parent.rmdir()
    browser = Browser(page)
    try:
        driver = browser.driver
        presses = {}
        for lines, highest in LISTINGS.items():
            browser.open()
            driver.execute_script("document.getElementById('EditHiLevel').value = arguments[0]", highest)
            presses[lines] = medians(driver, "Button1")
            shown = driver.execute_script("return Form1.Memo1.box.lineCount()")
            if shown != lines:
                sys.exit(f"expected {lines} lines, the page shows {shown}")
        # The whole range is shown now: keys in its box.
        keys = {name: key_medians(driver, *key) for name, key in KEYS.items()}
        encounter = measure_encounter(browser)
        version = driver.capabilities.get("browserVersion", "?")
    finally:
        browser.quit()
    return {
        "interactive": statistics.median(s[0] for s in starts),
        "floor": statistics.median(s[0] for s in floors),
        "firstPaint": statistics.median(s[1] for s in starts if s[1] is not None),
        "presses": presses,
        "keys": keys,
        "encounter": encounter,
        "browser": version,
    }


def window_figures(report):
    """The window's figures for the same measures, from bench/report's part."""
    figures = {}
    for lines in LISTINGS:
        match = re.search(rf"^\| {lines} \| ([0-9.]+) \|", report, re.M)
        figures[lines] = f"{float(match.group(1)):.2f} ms" if match else "–"
    match = re.search(r"first paint after ([0-9.]+) ms", report)
    figures["start"] = f"{float(match.group(1)):.0f} ms (first paint)" if match else "–"
    return figures


def section(page, figures, window):
    size = Path(page).stat().st_size
    packed = len(gzip.compress(Path(page).read_bytes(), 9))
    rows = [
        ("size of the one file", f"{size / 1024:.0f} KB ({packed / 1024:.0f} KB gzipped); target < 300 KB",
         "–"),
        ("opening to a working \"GERAR!\"",
         f"{figures['interactive']:.0f} ms (first paint {figures['firstPaint']:.0f} ms); an empty page "
         f"with five inputs {figures['floor']:.0f} ms, ×{figures['interactive'] / figures['floor']:.2f}",
         window["start"]),
    ]
    for lines, (handled, frame, painted) in figures["presses"].items():
        rows.append((f"\"GERAR!\" to painted box, {lines:,} lines",
                     f"{handled:.2f} ms in the handler, next frame at {frame:.1f} ms, "
                     f"painted by {painted:.1f} ms", window[lines]))
    whole_range = max(LISTINGS)
    for name, (handled, frame) in figures["keys"].items():
        rows.append((f"{name} in the box, {whole_range:,} lines",
                     f"{handled:.2f} ms in the handler, next frame at {frame:.1f} ms", "–"))
    handled, frame, painted = figures["encounter"]
    rows.append((f"\"CALCULAR\" to painted box, {ENCOUNTER_SIZE} characters × {ENCOUNTER_SIZE} foe rows",
                 f"{handled:.2f} ms in the handler, next frame at {frame:.1f} ms, "
                 f"painted by {painted:.1f} ms", "–"))
    date = datetime.now(timezone.utc).strftime("%Y-%m-%d")
    lines = [
        SECTION,
        "",
        f"Written by `bench/web-report` on {date}: the page of `scripts/build-web` opened from disk in",
        f"Debian's headless Chromium {figures['browser']} (software rendering, 800×600), load average",
        f"{os.getloadavg()[0]:.1f} on {os.cpu_count()} cores while measuring. Medians of {STARTS} cold openings",
        "(each in a browser just started) taken in turn with as many of an empty page with five",
        f"inputs and a button, and of {PRESSES} presses after one warm-up press; the window's figures are",
        "those of the sections above. The handler's work is the core's listing and the visible lines",
        "put in the page; the box is painted with the next frame, so at 60 frames a second the press",
        "is on screen within one frame (16.7 ms) when the handler takes well under that.",
        "",
        "| measure | page (WebAssembly, Chromium) | window (Qt, offscreen) |",
        "|---|---|---|",
    ]
    lines += [f"| {a} | {b} | {c} |" for a, b, c in rows]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    page = sys.argv[1]
    report_path = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "docs/performance.md"
    report = report_path.read_text(encoding="utf-8") if report_path.exists() else "# Performance\n"
    figures = measure(page)
    # The section is the report's last; a later run replaces it.
    kept = report.split(f"\n{SECTION}\n")[0].rstrip("\n") + "\n\n"
    report_path.write_text(kept + section(page, figures, window_figures(report)), encoding="utf-8")
    print(section(page, figures, window_figures(report)))


if __name__ == "__main__":
    main()
