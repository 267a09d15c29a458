"""The campaign report and the recap, checked where players meet them: the
report as `tallyforge-cli campanha relatorio` writes it, opened in Debian's
headless Chromium at a desktop's and a phone's size, light and dark (axe-core
finds nothing, nothing is wider than the screen; screenshots kept), printed
to PDF by Chromium with every total in the PDF's text (pdftotext); its chart's
SVG parsed, one series per character, every point the replay's total; and
the page's campaign view, whose binding writes the same bytes as the command
line for the same stamp, shows the same recap and chart and downloads the
report.

    campaign_report_test.py PAGE CLI [SCREENSHOT_DIR]

Ends with a line 'N passed, N failed, N skipped'."""

import csv
import io
import json
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/web"))
from browser import BrowserTest, CHROMIUM  # noqa: E402
from page_test import CountingResult  # noqa: E402

PAGE = CLI = SCREENSHOTS = None
AXE = ROOT / "tests/web/node_modules/axe-core/axe.min.js"
STAMP = "2026-01-23 22:30"
SVG = "{http://www.w3.org/2000/svg}"
# A party's campaign over three nights: level-ups, withheld XP, a cost, a
# drain, an undo, a retirement, and names and notes a player could type.
COMMANDS = [
    ["personagem", "--nome=Ana", "--xp=2700"],
    ["personagem", "--nome=Bruno <b>\"o bravo\"</b>"],
    ["personagem", "--nome=Caio", "--nivel=4"],
    ["encontro", "--oponentes=2:2,3", "--data=2026-01-02", "--nota=</svg><script>alert('x')</script>"],
    ["premio", "--xp=5000", "--para=Ana", "--nota=Tesouro & glória"],
    ["encontro", "--oponentes=4,4", "--data=2026-01-09"],
    ["custo", "--nome=Caio", "--xp=200", "--nota=Pergaminho"],
    ["perda-de-nivel", "--nome=Ana", "--nota=Dreno"],
    ["desfazer", "--entrada=7"],
    ["retirar", "--nome=Caio"],
    ["encontro", "--oponentes=5,3:2", "--data=2026-01-16"],
]


def cli(folder, *arguments, check=True):
    result = subprocess.run([CLI, "campanha", f"--arquivo={folder}/campanha.sqlite", *arguments],
                            capture_output=True, env={"LC_ALL": "C.UTF-8", "TZ": "UTC"}, check=False)
    if check and result.returncode != 0:
        raise AssertionError(f"{arguments}: {result.stderr.decode()}")
    return result


class ReportTest(BrowserTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = tempfile.mkdtemp(prefix="tallyforge-report-")
        for command in COMMANDS:
            cli(cls.folder, *command)
        cls.report = cli(cls.folder, "relatorio", f"--gerado-em={STAMP}").stdout
        cls.player = cli(cls.folder, "relatorio", f"--gerado-em={STAMP}", "--personagem=Ana").stdout
        cls.recap = cli(cls.folder, "resumo").stdout.decode()
        cls.export = cli(cls.folder, "exportar", "--formato=json").stdout.decode()
        cls.rows = list(csv.DictReader(io.StringIO(cli(cls.folder, "exportar", "--formato=csv").stdout.decode())))
        cls.party = cli(cls.folder, "grupo").stdout.decode()
        (Path(cls.folder) / "relatorio.html").write_bytes(cls.report)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def wait(self, read, expected, message=""):
        self.assertEqual(self.browser.wait_for(read, lambda value: value == expected), expected, message)

    def totals_after(self):
        """Each character's total after each entry, by the CSV export's rows
        (what each entry did), carried over the entries that did not name it."""
        now, totals = {}, {}
        last = max(int(row["número"]) for row in self.rows)
        by_entry = {}
        for row in self.rows:
            by_entry.setdefault(int(row["número"]), []).append(row)
        for number in range(1, last + 1):
            for row in by_entry.get(number, []):
                if row["personagem"] and row["desfeita"] != "sim":
                    now[row["personagem"]] = int(row["XP total"])
            for name, total in now.items():
                totals[(name, number)] = total
        return totals

    def test_chart_svg_parses_one_series_a_character_points_are_totals(self):
        html = self.report.decode()
        svg_text = html[html.index("<svg"):html.index("</svg>") + len("</svg>")]
        svg = ElementTree.fromstring(svg_text)
        series = svg.findall(f".//{SVG}g[@class='serie']")
        self.assertEqual([s.get("data-nome") for s in series], ["Ana", 'Bruno <b>"o bravo"</b>', "Caio"])
        # The axes, read back from the grid: level thresholds give y, and the
        # plot spans entries 1 to the last.
        levels = {}
        for text in svg.findall(f".//{SVG}g[@class='eixo']/{SVG}text"):
            match = re.fullmatch(r"nível (\d+)", text.text or "")
            if match:
                level = int(match.group(1))
                levels[500 * level * (level - 1)] = float(text.get("y")) - 4
        (xp0, y0), (xp1, y1) = sorted(levels.items())[0], sorted(levels.items())[-1]
        last = max(int(row["número"]) for row in self.rows)
        totals = self.totals_after()
        for group in series:
            name = group.get("data-nome")
            path = group.find(f"{SVG}path").get("d")
            x = y = None
            points = []
            for command, value in re.findall(r"([MHV])([-\d.,]+)", path):
                if command == "M":
                    x, y = map(float, value.split(","))
                elif command == "H":
                    x = float(value)
                else:
                    y = float(value)
                if command != "H":
                    points.append((x, y))
            self.assertGreater(len(points), 1, name)
            for x, y in points:
                entry = 1 + (x - 72) * (last - 1) / (784 - 72)
                xp = xp0 + (y - y0) * (xp1 - xp0) / (y1 - y0)
                self.assertAlmostEqual(entry, round(entry), delta=0.02, msg=name)
                total = totals[(name, round(entry))]
                # A tenth of a unit is this many XP on this chart.
                self.assertLessEqual(abs(xp - total), abs(xp1 - xp0) / abs(y1 - y0) * 0.1 + 1,
                                     f"{name} after entry {round(entry)}")

    def test_report_in_chromium_light_dark_desktop_phone(self):
        uri = (Path(self.folder) / "relatorio.html").as_uri()
        for name, size, dark in (("desktop", (1280, 800), False), ("desktop-dark", (1280, 800), True),
                                 ("phone", (360, 640), False), ("phone-dark", (360, 640), True)):
            with self.subTest(name):
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})
                self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": size[0] < 480})
                self.driver.get(uri)
                self.wait(lambda: self.script("return document.readyState"), "complete")
                self.assertEqual(self.script("return document.scripts.length"), 0)
                self.assertEqual(self.script("return document.title"), "Relatório da campanha")
                # Only a table may scroll sideways, inside its own box.
                self.assertLessEqual(self.script("return document.documentElement.scrollWidth"), size[0])
                background = self.script("return getComputedStyle(document.body).backgroundColor")
                self.assertEqual(background, "rgb(18, 18, 18)" if dark else "rgb(255, 255, 255)")
                # The chart keeps a readable size: on a phone its region scrolls sideways.
                chart = self.script("const r = document.querySelector('svg').getBoundingClientRect();"
                                    " const box = document.querySelector('figure .rolagem').getBoundingClientRect();"
                                    " return [r.width, r.height, box.right]")
                self.assertGreaterEqual(chart[0], 600)
                self.assertGreater(chart[1], 300)
                self.assertLessEqual(chart[2], size[0])
                if SCREENSHOTS:
                    self.driver.save_screenshot(str(Path(SCREENSHOTS) / f"report-{name}.png"))
                if AXE.exists():
                    self.script(AXE.read_text(encoding="utf-8"))
                    result = self.driver.execute_async_script(
                        "const done = arguments[arguments.length - 1];"
                        "axe.run(document).then((r) => done(r.violations.map((v) =>"
                        " [v.id, v.impact, v.nodes.map((n) => n.target.join(' '))])), (e) => done(String(e)))")
                    self.assertEqual(result, [])
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_printed_pdf_holds_every_total(self):
        pdf = Path(self.folder) / "relatorio.pdf"
        profile = tempfile.mkdtemp(prefix="tallyforge-print-")
        try:
            subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu",
                            "--disable-background-networking", "--no-first-run", f"--user-data-dir={profile}",
                            "--no-pdf-header-footer", f"--print-to-pdf={pdf}",
                            (Path(self.folder) / "relatorio.html").as_uri()],
                           capture_output=True, timeout=120, check=False)
        finally:
            shutil.rmtree(profile, ignore_errors=True)
        self.assertTrue(pdf.exists(), "Chromium printed nothing")
        if SCREENSHOTS:
            shutil.copy(pdf, Path(SCREENSHOTS) / "report.pdf")
        text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], capture_output=True, check=True).stdout.decode()
        pages = text.count("\f")
        self.assertGreaterEqual(pages, 4, "each section on a page of its own")
        for line in self.party.splitlines():
            total = re.search(r", (\d+) XP,", line).group(1)
            self.assertIn(total, text, line)
        # And the chart's numbers, as its table has them.
        html = self.report.decode()
        table = html[html.index("<caption>XP total"):]
        table = table[:table.index("</table>")]
        for total in re.findall(r"<td class=\"n\">(\d+) \(nível", table):
            self.assertIn(total, text)

    def test_player_report_is_one_character(self):
        html = self.player.decode()
        self.assertIn("Relatório de Ana", html)
        self.assertNotIn("Caio", html)
        self.assertNotIn("Bruno", html)
        result = cli(self.folder, "relatorio", "--personagem=Duda", check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("Não há personagem chamado 'Duda'", result.stderr.decode())

    def test_page_binding_and_view_match_the_command_line(self):
        self.browser.open()
        self.script("indexedDB.deleteDatabase('tallyforge-campanha')")
        self.browser.open()
        self.script("Campanha1.click(); Campanha2.click()")
        self.wait(lambda: self.script("return FormCampanha.open && Form1.campaign.journal !== null"), True)
        same = self.script(
            "const core = Form1.campaign.core; const c = new core.Campaign();"
            "c.addEntries(c.importJson(arguments[0]).entries);"
            "const whole = c.report(arguments[1], ''); const ana = c.report(arguments[1], 'Ana');"
            "const out = [whole.name, whole.html, ana.name, ana.html, c.recap()]; c.free(); return out;",
            self.export, STAMP)
        self.assertEqual(same[0], "relatorio-campanha-2026-01-23.html")
        self.assertTrue(same[1].encode() == self.report, "the binding's report differs from the CLI's")
        self.assertEqual(same[2], "relatorio-Ana-2026-01-23.html")
        self.assertTrue(same[3].encode() == self.player, "the binding's player report differs from the CLI's")
        self.assertEqual(same[4], self.recap)
        # Into the view's campaign, as "Importar…" puts it.
        self.script("Form1.campaign.recordWith(() => Form1.campaign.campaign.importJson(arguments[0]))",
                    self.export)
        self.wait(lambda: self.script("return Form1.campaign.campaign.entryCount()"), len(COMMANDS))
        self.wait(lambda: self.script("const i = document.querySelector('#CampaignChart img');"
                                      " return !!i && i.complete && i.naturalWidth"), 800, "no chart shown")
        self.element_click("CampaignRecap")
        self.wait(lambda: self.script("return CampaignRecapText.textContent"), self.recap)
        self.script("window.downloads = []; HTMLAnchorElement.prototype.click = function () {"
                    " const name = this.download; fetch(this.href).then((r) => r.text())"
                    ".then((text) => window.downloads.push({ name, text })); };")
        self.script("CampaignReportCharacter.value = 'Ana'")
        self.element_click("CampaignCharacterReport")
        self.wait(lambda: self.script("return window.downloads.length"), 1, "nothing was downloaded")
        download = self.script("return window.downloads[0]")
        self.assertRegex(download["name"], r"^relatorio-Ana-\d{4}-\d\d-\d\d\.html$")
        self.assertIn("Relatório de Ana", download["text"])
        if SCREENSHOTS:
            self.driver.save_screenshot(str(Path(SCREENSHOTS) / "campaign-report-view.png"))

    def element_click(self, name):
        self.script("document.getElementById(arguments[0]).click()", name)


def main():
    global PAGE, CLI, SCREENSHOTS
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PAGE, CLI = sys.argv[1], sys.argv[2]
    SCREENSHOTS = sys.argv[3] if len(sys.argv) > 3 else None
    ReportTest.page = PAGE
    if SCREENSHOTS:
        Path(SCREENSHOTS).mkdir(parents=True, exist_ok=True)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(ReportTest)
    result = unittest.TextTestRunner(resultclass=CountingResult, verbosity=2).run(suite)
    failed = len(result.failures) + len(result.errors)
    print(f"{result.passed} passed, {failed} failed, {len(result.skipped)} skipped")
    sys.exit(0 if failed == 0 and result.testsRun > 0 else 1)


if __name__ == "__main__":
    main()
