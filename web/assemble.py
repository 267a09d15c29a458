#!/usr/bin/env python3
"""Puts the page together as one HTML file: the form, its texts, its style and
its scripts, with the award core (JavaScript with the WebAssembly inside)
inlined, so the file works opened from disk and offline.

The form's geometry, captions, tab order and accessible names come from the
window's form description, and the texts both front ends show from the core
the window is built with, so the two cannot drift apart."""

import argparse
import base64
import gzip
import html
import json
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WEB = ROOT / "web"
# Almost every entry is a number: a touch keyboard that shows digits. The
# numeric pad of Android keyboards also has "-" and a space; iOS's has digits
# only, and neither has "$" or "x", so a sign or a hexadecimal prefix is typed
# there with a hardware keyboard or pasted. The fields still take any text.
FIELD_KEYBOARD = 'inputmode="numeric"'
# The page's scripts are ES modules, bundled by esbuild from two entries:
# early_press.js, read as soon as the form is in the page, and page_main.js
# (the form, its views and everything they import), read after the award core.
EARLY_ENTRY = "early_press.js"
PAGE_ENTRY = "page_main.js"
STYLES = ["page.css", "encounter.css", "campaign.css"]


def fail(message):
    sys.exit(f"assemble.py: {message}")


def prop(widget, name):
    node = widget.find(f"property[@name='{name}']")
    if node is None:
        return None
    rect = node.find("rect")
    if rect is not None:
        return {key: int(rect.find(key).text) for key in ("x", "y", "width", "height")}
    text = node.find("string")
    return text.text if text is not None else None


def geometry_style(rect):
    return (f'style="--x:{rect["x"]}px;--y:{rect["y"]}px;'
            f'--w:{rect["width"]}px;--h:{rect["height"]}px"')


def output_view(name, accessible, classes, style=""):
    """An output box's element, which output_view.js fills. Its focus and what
    a screen reader reads of it are a read-only text area's (box_reader.js);
    the box paints the rest."""
    return (f'<div class="{classes}" id="{name}" {style}>'
            f'<textarea class="memo-reader" id="{name}Reader" readonly '
            f'aria-label="{accessible}" spellcheck="false"></textarea></div>')


def module_answer(module, expression):
    """What `expression` gives, evaluated under node with `core` the built
    module `module` (a JavaScript file with its WebAssembly inside)."""
    script = ("const made = require(process.argv[1])(); (made.ready || made).then((core) => "
              f"process.stdout.write(JSON.stringify({expression})))")
    result = subprocess.run(["node", "-e", script, str(Path(module).resolve())],
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        fail(f"the core gave no texts: {result.stderr.strip()}")
    return json.loads(result.stdout)


def core_texts(core):
    """The texts the page shares with the window (help, about, the copy
    limit and its message) and the encounter view's captions, asked of the
    built core itself, so the page shows what the window shows without
    reading its sources."""
    return module_answer(core, "{product: core.productTexts(), captions: core.encounterCaptions()}")


def compressed(path):
    """The WebAssembly at `path` gzipped, as base64: the page decompresses
    it with the browser's own DecompressionStream. No time or name in the
    header, so the same module makes the same page."""
    return base64.b64encode(gzip.compress(Path(path).read_bytes(), compresslevel=9, mtime=0)).decode("ascii")


def encounter_markup(c, record):
    """The encounter view's menu before "?" and its non-modal window; the
    rows of the party and the foes are made by encounter.js."""
    e = {key: html.escape(value) if isinstance(value, str) else value for key, value in c.items()}
    name = lambda caption: caption.removesuffix(":")
    menu = (
        f'<button type="button" id="Encontro1" role="menuitem" aria-haspopup="menu" aria-expanded="false" '
        f'aria-controls="Encontro1Menu">{e["menu"]}</button>\n'
        f'<div class="menu" id="Encontro1Menu" role="menu" aria-label="{e["menu"]}" hidden>\n'
        f'<button type="button" id="Encontro2" role="menuitem" tabindex="-1">{e["command"]}</button>\n'
        f'</div>')
    def field(field_id, caption, enter_key, extra=""):
        return (f'<label class="encounter-label" for="{field_id}">{caption}</label>'
                f'<input class="edit" id="{field_id}" type="text" autocomplete="off" autocapitalize="off" '
                f'spellcheck="false" {FIELD_KEYBOARD} enterkeyhint="{enter_key}" '
                f'aria-label="{name(caption)}"{extra}>')
    window = f"""<dialog class="encounter" id="FormEncontro" aria-labelledby="FormEncontroCaption" aria-describedby="EncounterSummary">
<div class="caption"><span id="FormEncontroCaption">{e["title"]}</span><button type="button" class="close" id="FormEncontroClose" aria-label="Fechar" tabindex="-1">&#x2715;</button></div>
<div class="encounter-body">
<p class="encounter-summary" id="EncounterSummary">{e["summary"]}</p>
<fieldset class="encounter-list party" aria-label="{e["partyName"]}"><legend>{e["party"]}</legend>
<div class="encounter-row encounter-head" aria-hidden="true"><span></span><span>{e["level"]}</span></div>
<div class="encounter-rows" id="PartyRows"></div>
<div class="encounter-buttons"><button type="button" class="button" id="AddCharacter">{e["addCharacter"]}</button><button type="button" class="button" id="RemoveCharacter">{e["removeCharacter"]}</button></div>
</fieldset>
<fieldset class="encounter-list foes" aria-label="{e["foesName"]}"><legend>{e["foes"]}</legend>
<div class="encounter-row foe-row encounter-head" aria-hidden="true"><span></span><span>{e["quantity"]}</span><span>{e["challengeRating"]}</span></div>
<div class="encounter-rows" id="FoeRows"></div>
<div class="encounter-buttons"><button type="button" class="button" id="AddFoe">{e["addFoe"]}</button><button type="button" class="button" id="RemoveFoe">{e["removeFoe"]}</button></div>
</fieldset>
<div class="encounter-difficulty" id="EncounterDifficulty" role="group" aria-label="{e["difficultyName"]}">
<p id="DifficultyEncounterLevel"></p><p id="DifficultyPartyLevel"></p><p id="DifficultyBand"></p>
</div>
<div class="encounter-fields">
{field("EditEncounterDivision", e["divisor"], "next", f' placeholder="{e["divisorWhenEmpty"]}"')}
{field("EditEncounterMult", e["multiplier"], "go")}
</div>
<button type="button" class="button calculate" id="ButtonCalcular">{e["calculate"]}</button>
<button type="button" class="button" id="EncounterRecord">{html.escape(record)}</button>
<span class="encounter-label" aria-hidden="true">{e["result"]}</span>
{output_view("MemoEncontro", e["resultName"], "memo encounter-memo")}
</div>
</dialog>"""
    return menu, window


def campaign_markup(c):
    """The "Campanha" menu, first in the menu bar, and the campaign view's
    window; its rows, forms and journal entries are made by its scripts."""
    e = {key: html.escape(value) for key, value in c.items()}
    name = lambda caption: caption.removesuffix(":")
    menu = (
        f'<button type="button" id="Campanha1" role="menuitem" aria-haspopup="menu" aria-expanded="false" '
        f'aria-controls="Campanha1Menu">{e["menu"]}</button>\n'
        f'<div class="menu" id="Campanha1Menu" role="menu" aria-label="{e["menu"]}" hidden>\n'
        f'<button type="button" id="Campanha3" role="menuitem" tabindex="-1">{e["newCampaign"]}</button>\n'
        f'<button type="button" id="Campanha2" role="menuitem" tabindex="-1">{e["showWindow"]}</button>\n'
        f'</div>')
    commands = "".join(
        f'<button type="button" class="button" id="Campaign{key[0].upper()}{key[1:]}" data-command="{key}">'
        f'{e[key]}</button>' for key in ("join", "retire", "encounter", "storyAward", "cost", "levelLoss"))
    headers = "".join(f'<th scope="col">{e[key]}</th>'
                      for key in ("nameHeader", "levelHeader", "xpHeader", "toNextLevelHeader"))
    window = f"""<dialog class="campaign" id="FormCampanha" aria-labelledby="FormCampanhaCaption">
<div class="caption"><span id="FormCampanhaCaption">{e["title"]}</span><button type="button" class="close" id="FormCampanhaClose" aria-label="Fechar" tabindex="-1">&#x2715;</button></div>
<div class="campaign-body">
<p class="campaign-notice" id="CampaignNotice" role="status" hidden>{e["onlyUntilClosed"]}</p>
<div class="campaign-choice" role="group" aria-label="{e["campaignList"]}"><label class="campaign-label" for="CampaignChoice">{e["campaignChoice"]}</label><select class="edit" id="CampaignChoice"></select><button type="button" class="button" id="CampaignNew">{e["newCampaign"]}</button><button type="button" class="button" id="CampaignRename">{e["renameCampaign"]}</button><button type="button" class="button" id="CampaignDelete">{e["deleteCampaign"]}</button></div>
<form class="campaign-form" id="CampaignNaming" aria-labelledby="CampaignNamingTitle" hidden>
<h2 class="campaign-heading" id="CampaignNamingTitle"></h2>
<div class="campaign-fields"><label class="campaign-label" for="CampaignNameInput">{e["campaignNameField"]}</label><input class="edit" id="CampaignNameInput" type="text" maxlength="100" autocomplete="off" spellcheck="false"></div>
<div class="campaign-buttons"><button type="submit" class="button" id="CampaignNamingConfirm">{e["createCampaign"]}</button><button type="button" class="button" id="CampaignNamingCancel">{e["cancel"]}</button></div>
</form>
<h2 class="campaign-heading" id="CampaignCharactersCaption">{e["characters"]}</h2>
<div class="campaign-table"><table aria-labelledby="CampaignCharactersCaption"><thead><tr>{headers}</tr></thead><tbody id="CampaignCharacters"></tbody></table></div>
<div class="campaign-commands" role="group" aria-label="{e["commands"]}">{commands}<button type="button" class="button" id="CampaignUndo">{e["undo"]}</button><button type="button" class="button" id="CampaignExportJson">{e["exportJson"]}</button><button type="button" class="button" id="CampaignExportCsv">{e["exportCsv"]}</button><button type="button" class="button" id="CampaignImport">{e["importJson"]}</button><input type="file" id="CampaignImportFile" accept=".json,application/json" hidden aria-label="{name(e["importJson"]).removesuffix("…")}"></div>
<div class="campaign-commands" role="group" aria-label="{e["recap"]}, {name(e["report"]).removesuffix("…")}"><button type="button" class="button" id="CampaignRecap">{e["recap"]}</button><button type="button" class="button" id="CampaignReport">{e["report"]}</button><select class="edit" id="CampaignReportCharacter" aria-label="{e["nameHeader"]}"></select><button type="button" class="button" id="CampaignCharacterReport">{e["characterReport"]}</button></div>
<section class="campaign-form" id="CampaignRecapPanel" aria-labelledby="CampaignRecapTitle" hidden>
<h2 class="campaign-heading" id="CampaignRecapTitle">{e["recap"]}</h2>
<pre class="campaign-recap" id="CampaignRecapText" tabindex="0" aria-labelledby="CampaignRecapTitle"></pre>
<div class="campaign-buttons"><button type="button" class="button" id="CampaignRecapCopy">{e["copyAsText"]}</button><button type="button" class="button" id="CampaignRecapClose">{e["cancel"]}</button></div>
</section>
<form class="campaign-form" id="CampaignForm" aria-labelledby="CampaignFormTitle" hidden>
<h2 class="campaign-heading" id="CampaignFormTitle"></h2>
<div class="campaign-fields" id="CampaignFields"></div>
<div class="campaign-preview" id="CampaignPreview"></div>
<div class="campaign-buttons"><button type="submit" class="button" id="CampaignRecord">{e["record"]}</button><button type="button" class="button" id="CampaignCancel">{e["cancel"]}</button></div>
</form>
<section class="campaign-form" id="CampaignDeleting" aria-labelledby="CampaignDeletingTitle" aria-describedby="CampaignDeletingText" hidden>
<h2 class="campaign-heading" id="CampaignDeletingTitle">{e["deleteCampaignTitle"]}</h2>
<p class="campaign-warning" id="CampaignDeletingText">{e["deleteWarning"]}</p>
<div class="campaign-buttons"><button type="button" class="button" id="CampaignDeletingExport">{e["exportJson"]}</button><button type="button" class="button" id="CampaignDeletingConfirm">{e["deleteConfirm"]}</button><button type="button" class="button" id="CampaignDeletingCancel">{e["cancel"]}</button></div>
</section>
<h2 class="campaign-heading" id="CampaignChartCaption">{e["chart"]}</h2>
<figure class="campaign-chart" id="CampaignChart" aria-labelledby="CampaignChartCaption"></figure>
<h2 class="campaign-heading" id="CampaignJournalCaption">{e["journal"]}</h2>
<div class="campaign-journal" id="CampaignJournal" role="listbox" tabindex="0" aria-label="{e["journalName"]}"><div class="journal-space" role="presentation"></div></div>
</div>
</dialog>"""
    return menu, window


def form():
    """The title, the client area's size and the controls of the window's
    form, in its tab order, each label just before its field."""
    ui = ElementTree.parse(ROOT / "ui/unit1.ui").getroot()
    window = ui.find("widget")
    client = window.find(".//widget[@name='ClientWidget']")
    widgets = {w.get("name"): w for w in client.findall("widget")}
    labels = [w for w in widgets.values() if w.get("class") == "QLabel"]
    controls = []
    order = [stop.text for stop in ui.find("tabstops")]
    last_field = [name for name in order if widgets[name].get("class") == "QLineEdit"][-1]
    for name in order:
        widget = widgets[name]
        kind = widget.get("class")
        rect = prop(widget, "geometry")
        accessible = html.escape(prop(widget, "accessibleName") or "")
        if kind == "QLineEdit":
            label = next(l for l in labels if prop(l, "geometry")["y"] == rect["y"])
            controls.append(
                f'<label class="ctl label" id="{label.get("name")}" for="{name}" '
                f'{geometry_style(prop(label, "geometry"))}>'
                f'{html.escape(prop(label, "text"))}</label>')
            controls.append(
                f'<input class="ctl edit" id="{name}" type="text" '
                f'value="{html.escape(prop(widget, "text"))}" autocomplete="off" '
                f'autocapitalize="off" spellcheck="false" {FIELD_KEYBOARD} '
                f'enterkeyhint="{"go" if name == last_field else "next"}" aria-label="{accessible}" '
                f'{geometry_style(rect)}>')
        elif kind == "QPushButton":
            controls.append(
                f'<button class="ctl button" id="{name}" type="button" '
                f'{geometry_style(rect)}>{html.escape(prop(widget, "text"))}</button>')
        else:
            controls.append(output_view(name, accessible, "ctl memo", geometry_style(rect)))
    size = prop(client, "geometry")
    return {
        "title": prop(window, "windowTitle"),
        "clientSize": f'style="--w:{size["width"]}px;--h:{size["height"]}px"',
        "controls": "\n".join(controls),
        "menuName": html.escape(prop(window.find(".//widget[@name='MainMenu1']"), "accessibleName")),
    }


def inline_script(code):
    # Nothing inside a script element may close it early.
    return code.replace("</script", "<\\/script").replace("<!--", "<\\!--")


def esbuild(arguments, stdin=None):
    result = subprocess.run(["esbuild", "--minify", "--log-level=warning", *arguments],
                            input=stdin, capture_output=True, text=True, check=False)
    if result.returncode != 0:
        fail(f"esbuild: {result.stderr.strip()}")
    return result.stdout


def minified_style():
    """The style sheets as one, cut by Debian's esbuild: every byte of the
    page is read, decoded and scanned before the form works."""
    return esbuild(["--loader=css"], "\n".join((WEB / name).read_text(encoding="utf-8") for name in STYLES))


def bundled(entry):
    """The ES module `entry` with everything it imports, as one script that
    defines no global name, minified: its comments, blanks and names cut."""
    return inline_script(esbuild([str(WEB / entry), "--bundle", "--format=iife"]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--core", required=True, help="the core module from em++ the page embeds")
    parser.add_argument("--wasm", required=True, help="the WebAssembly of --core, which the page "
                        "keeps as base64 and hands to it")
    parser.add_argument("--node-core", help="the same core built to run under node too, asked for the "
                        "texts and the encounter view's captions (default: --core)")
    parser.add_argument("--campaign-core", required=True, help="the campaign's module from em++")
    parser.add_argument("--campaign-wasm", required=True, help="the WebAssembly of --campaign-core, "
                        "which the page keeps compressed")
    parser.add_argument("--node-campaign-core", required=True, help="the campaign's module built to run "
                        "under node, asked for the campaign view's captions")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    parts = form()
    core_answers = core_texts(args.node_core or args.core)
    captions = core_answers["captions"]
    product = core_answers["product"]
    shared = {key: product[key] for key in ("help", "about", "maxCopyLines", "maxFieldLength", "fieldTooLong",
                                            "copyAction", "selectAllAction")}
    campaign_texts = module_answer(args.node_campaign_core, "core.campaignTexts()")
    encounter_menu, encounter_window = encounter_markup(captions, campaign_texts["recordEncounter"])
    campaign_menu, campaign_window = campaign_markup(campaign_texts)
    page = (WEB / "page.html").read_text(encoding="utf-8")
    replacements = {
        "{{title}}": html.escape(parts["title"]),
        "{{style}}": minified_style(),
        "{{campaignMenu}}": campaign_menu,
        "{{campaign}}": campaign_window,
        "{{encounterMenu}}": encounter_menu,
        "{{encounter}}": encounter_window,
        "{{clientSize}}": parts["clientSize"],
        "{{controls}}": parts["controls"],
        "{{menuName}}": parts["menuName"],
        "{{texts}}": inline_script(json.dumps({**shared, "encounter": captions, "campaign": campaign_texts},
                                               ensure_ascii=False)),
        "{{early}}": bundled(EARLY_ENTRY),
        "{{coreWasm}}": base64.b64encode(Path(args.wasm).read_bytes()).decode("ascii"),
        "{{core}}": inline_script(Path(args.core).read_text(encoding="utf-8")),
        "{{script}}": bundled(PAGE_ENTRY),
        "{{campaignWasm}}": compressed(args.campaign_wasm),
        "{{campaignCore}}": inline_script(Path(args.campaign_core).read_text(encoding="utf-8")),
    }
    missing = [key for key in replacements if key not in page]
    if missing:
        fail(f"{', '.join(missing)} missing from page.html")
    # One pass, so no inserted text is searched for placeholders again.
    page = re.sub(r"\{\{\w+\}\}", lambda match: replacements[match.group(0)], page)
    Path(args.out).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
