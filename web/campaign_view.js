// The "Campanha" view: the campaign open among those the browser keeps
// (campaign_choice.js), its characters, its journal newest first, a form for
// each kind of entry, undo of the selected entry, export and import. The
// journals live in the browser (campaign_store.js); the core replays them,
// checks and makes every entry, and words everything shown, so the page
// shows what the window and the command line show for the same journal.

import { CampaignChoice } from './campaign_choice.js';
import { download } from './campaign_download.js';
import { showForm } from './campaign_form.js';
import { JournalList } from './campaign_journal.js';
import { CampaignReports } from './campaign_report.js';
import { CampaignChanged, CampaignDeleted, NewerCampaign, openShelf } from './campaign_store.js';

const byId = (id) => document.getElementById(id);
// How many campaigns shown before stay replayed, for a quick way back.
const keptCampaigns = 8;

// Today in the user's calendar, as entries are dated: "AAAA-MM-DD".
function today() {
    const now = new Date();
    const two = (value) => String(value).padStart(2, '0');
    return `${String(now.getFullYear()).padStart(4, '0')}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

export class CampaignView {
    // `loadCore()` makes the campaign's WebAssembly module, `texts` are the
    // view's captions, `showError(text)` the page's error box and
    // `announce(text)` its polite announcement.
    constructor(loadCore, texts, showError, announce) {
        this.loadCore = loadCore;
        this.texts = texts;
        this.showError = showError;
        this.announce = announce;
        this.core = null;
        this.campaign = null;
        this.shelf = null;
        this.journal = null;
        // The open campaign's active characters ({name, level}), told to
        // `onParty` (the encounter view's party) whenever they change.
        this.party = null;
        this.onParty = null;
        // id → {campaign, selectedEntry}: the campaigns shown before, still replayed.
        this.kept = new Map();
        this.opening = null;
        this.readForm = null;
        // The selected journal entry, by number (-1: none), never by row:
        // rows move whenever this tab or another records, and "Desfazer"
        // must take the entry the user chose.
        this.selectedEntry = -1;
        this.dialog = byId('FormCampanha');
        this.characters = byId('CampaignCharacters');
        this.formArea = byId('CampaignForm');
        this.list = new JournalList(byId('CampaignJournal'),
            (first, end) => this.campaign.journalRows(first, end), (row) => this.rowSelected(row));
        for (const button of this.dialog.querySelectorAll('[data-command]')) {
            button.addEventListener('click', () => this.startCommand(button.dataset.command, button));
        }
        this.reports = new CampaignReports(() => this.campaign, texts, showError, announce);
        byId('CampaignUndo').addEventListener('click', () => this.undo());
        byId('CampaignExportJson').addEventListener('click', () => this.exportAs('json'));
        byId('CampaignExportCsv').addEventListener('click', () => this.exportAs('csv'));
        byId('CampaignImport').addEventListener('click', () => byId('CampaignImportFile').click());
        byId('CampaignImportFile').addEventListener('change', (event) => this.importFile(event.target));
        byId('CampaignCancel').addEventListener('click', () => this.endCommand());
        this.choice = new CampaignChoice(this);
        byId('FormCampanhaClose').addEventListener('click', () => this.close());
        this.dialog.addEventListener('keydown', (event) => {
            if (event.key === 'Escape' && !event.defaultPrevented) {
                event.preventDefault();
                if (!byId('CampaignNaming').hidden) {
                    this.choice.endNaming();
                } else if (!byId('CampaignDeleting').hidden) {
                    this.choice.endDeleting();
                } else if (this.readForm) {
                    this.endCommand();
                } else {
                    this.close();
                }
            }
        });
        this.formArea.addEventListener('submit', (event) => {
            event.preventDefault();
            this.record();
        });
        // What the form would record, shown as it is filled; a character
        // ticked or unticked is also said, with what that changes.
        this.preview = byId('CampaignPreview');
        this.formArea.addEventListener('input', () => this.previewSoon());
        this.formArea.addEventListener('change', (event) => {
            if (event.target.type === 'checkbox') {
                this.showPreview();
                const state = event.target.checked ? this.texts.ticked : this.texts.unticked;
                this.announce(`${event.target.labels[0].textContent}: ${state}.\n${this.preview.innerText}`);
            }
        });
        byId('CampaignJournal').addEventListener('keydown', (event) => {
            if (event.key === 'Delete' && !event.altKey && !event.ctrlKey && !event.metaKey) {
                event.preventDefault();
                this.undo();
            }
        });
        // Another tab of this page recorded into the campaign shown, or
        // changed the list of campaigns: show it.
        this.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('tallyforge-campanha') : null;
        this.channel?.addEventListener('message', (event) => this.heard(event.data));
    }

    // Tells the other tabs: `what` is 'recorded' (into the campaign shown) or 'list'.
    told(what) {
        this.channel?.postMessage({ what, campaign: this.journal?.id });
    }

    async heard(message) {
        if (!this.journal) {
            return;
        }
        if (message?.what === 'list') {
            await this.choice.load(this.journal.id);
            if (this.choice.open !== this.journal.id) {
                await this.switchTo(this.choice.open);
            }
        } else if (message?.campaign === this.journal.id) {
            await this.refresh();
        }
    }

    // Opens the view, or brings it forward; the journal is read the first time.
    async open() {
        if (!this.dialog.open) {
            const active = document.activeElement;
            this.returnFocus = active && active !== document.body ? active : null;
            this.dialog.show();
        }
        // The view opens at its top, the characters in sight, however low
        // the screen (a phone held sideways): the journal has the focus
        // without being scrolled to.
        byId('CampaignJournal').focus({ preventScroll: true });
        this.opening ??= this.load();
        await this.opening;
    }

    close() {
        this.endCommand();
        this.choice.endPanels();
        this.dialog.close();
        this.returnFocus?.focus({ preventScroll: true });
    }

    // The marks let bench/campaign-page-report time each step of opening.
    async load() {
        [this.core, this.shelf] = await Promise.all([this.loadCore(), openShelf()]);
        this.campaign = new this.core.Campaign();
        performance.mark('tallyforge-campaign-ready');
        const notice = byId('CampaignNotice');
        if (this.shelf.refused) {
            notice.textContent = this.texts.newerCampaign;
        }
        notice.hidden = this.shelf.persistent && !this.shelf.refused;
        const id = await this.choice.load();
        this.journal = this.shelf.journal(id);
        await this.refresh();
    }

    // Shows campaign `id` of those kept, and says which it is when the user
    // chose it (`how`: 'opened' or 'imported').
    async switchTo(id, how) {
        this.endCommand();
        this.choice.endPanels();
        this.choice.fill(id);
        this.keep();
        const kept = this.kept.get(id);
        this.kept.delete(id);
        this.journal = this.shelf.journal(id);
        this.campaign = kept?.campaign ?? new this.core.Campaign();
        // Entry numbers of another campaign name nothing in this one.
        this.selectedEntry = kept?.selectedEntry ?? -1;
        this.shownOnce = false;
        await this.refresh();
        performance.mark('tallyforge-campaign-switched');
        if (how) {
            this.announce(this.campaign.summary(how, this.choice.nameOf(id)));
        }
    }

    // Reads what was appended since, by this tab or another, and shows it.
    // A stored entry the core cannot read is shown as an error, and every
    // command is then refused: nothing is written over it.
    async refresh() {
        if (!this.journal) {
            return;
        }
        try {
            const newer = await this.journal.entriesAfter(this.campaign.entryCount());
            performance.mark('tallyforge-campaign-read');
            if (newer.numbers.length > 0 || !this.shownOnce) {
                this.campaign.addStored(newer);
                performance.mark('tallyforge-campaign-replayed');
                this.shownOnce = true;
                this.showBook();
            }
        } catch (error) {
            if (error instanceof CampaignDeleted) {
                await this.choice.lost();
            } else {
                this.showError(this.message(error));
            }
        }
    }

    // The words for `error`: the store's own refusals are worded by the core.
    message(error) {
        if (error instanceof NewerCampaign) {
            return this.texts.newerCampaign;
        }
        if (error instanceof CampaignDeleted) {
            return this.texts.deletedElsewhere;
        }
        if (error instanceof CampaignChanged) {
            return this.texts.changedElsewhere;
        }
        return error instanceof Error ? error.message : String(error);
    }

    // Drops the campaign read so far and reads the one now kept.
    // The campaign shown stays replayed while others are: its journal is
    // only ever appended to, so coming back to it reads what was appended
    // since rather than thousands of entries again. The few shown last are
    // kept.
    keep() {
        this.kept.set(this.journal.id, { campaign: this.campaign, selectedEntry: this.selectedEntry });
        while (this.kept.size > keptCampaigns) {
            const [oldest, { campaign }] = this.kept.entries().next().value;
            campaign.free();
            this.kept.delete(oldest);
        }
    }

    // Campaign `id` is no longer kept in the browser.
    forget(id) {
        this.kept.get(id)?.campaign.free();
        this.kept.delete(id);
    }

    // Paints the characters and the journal, with entry `selected` selected
    // wherever its row now is.
    showBook(selected = this.selectedEntry) {
        const view = this.campaign.view();
        this.party = view.characters.filter((character) => character.active)
            .map((character) => ({ name: character.name, level: String(character.level) }));
        this.onParty?.(this.party);
        this.characters.replaceChildren(
            ...view.characters.map((character) => this.characterRow(character, view.progressScale)));
        const row = this.campaign.rowOf(selected);
        this.selectedEntry = row < 0 ? -1 : selected;
        this.list.setRows(view.lineCounts, row);
        this.selectionChanged();
        this.reports.show();
        performance.mark('tallyforge-campaign-shown');
    }

    characterRow(character, progressScale) {
        const row = document.createElement('tr');
        row.className = character.active ? '' : 'retired';
        // The name heads its row, so a screen reader says whose figure and
        // which column each number is.
        character.cells.forEach((text, column) => {
            const cell = document.createElement(column === 0 ? 'th' : 'td');
            if (column === 0) {
                cell.scope = 'row';
            }
            cell.textContent = text;
            row.append(cell);
        });
        const bar = document.createElement('progress');
        bar.max = progressScale;
        bar.value = character.progress;
        bar.setAttribute('aria-label', `${character.cells[0]}: ${this.texts.toNextLevel}`);
        row.lastElementChild.prepend(bar);
        return row;
    }

    rowSelected(row) {
        this.selectedEntry = this.campaign.entryOf(row);
        this.selectionChanged();
    }

    selectionChanged() {
        byId('CampaignUndo').disabled = this.selectedEntry < 0;
    }

    async startCommand(command, opener) {
        await this.opening;
        this.showCommandForm(this.campaign.form(command, today()), opener);
    }

    // "Registrar na campanha" in the encounter view: its fight in the
    // encounter's form, the open campaign's active characters present.
    async recordEncounter(fight, opener) {
        await this.open();
        try {
            this.showCommandForm(this.campaign.encounterForm(fight, today()), opener);
        } catch (error) {
            this.showError(this.message(error));
        }
    }

    showCommandForm(form, opener) {
        this.choice.endPanels();
        byId('CampaignFormTitle').textContent = form.title;
        this.readForm = showForm(byId('CampaignFields'), form);
        this.commandOpener = opener;
        this.showPreview();
        this.formArea.hidden = false;
        (this.formArea.querySelector('input, select') || byId('CampaignRecord')).focus();
    }

    endCommand() {
        if (!this.readForm) {
            return;
        }
        this.readForm = null;
        this.formArea.hidden = true;
        byId('CampaignFields').replaceChildren();
        this.commandOpener?.focus();
    }

    // In one transaction of the journal: what other tabs appended, then the
    // entry the core makes of `request`, appended. A refusal records nothing
    // and shows the core's message.
    async recordWith(decide) {
        let answer = null;
        try {
            await this.opening;
            await this.journal.record(this.campaign.entryCount(), (newer) => {
                this.campaign.addStored(newer);
                answer = decide();
                return answer.entries;
            });
        } catch (error) {
            this.showError(this.message(error));
            if (error instanceof CampaignDeleted) {
                await this.choice.lost();
            } else {
                this.showBook();
            }
            return false;
        }
        this.campaign.addEntries(answer.entries);
        this.told('recorded');
        // What was just recorded is the newest entry, selected as the window selects it.
        this.showBook(this.campaign.entryOf(0));
        this.announce(answer.announcement);
        return true;
    }

    async record() {
        if (!this.readForm) {
            return;
        }
        const filled = this.readForm();
        if (await this.recordWith(() => this.campaign.decide(filled, today()))) {
            this.endCommand();
            byId('CampaignJournal').focus();
        }
    }

    // Opens the undo of the selected entry, by its number: entries another
    // tab appends meanwhile do not move it, and its preview says what the
    // undo changes before it is confirmed.
    async undo() {
        const entry = this.selectedEntry;
        if (entry >= 0) {
            await this.opening;
            this.showCommandForm(this.campaign.undoForm(entry, today()), byId('CampaignUndo'));
        }
    }

    // At most one preview a frame, however fast the typing.
    previewSoon() {
        if (!this.previewFrame) {
            this.previewFrame = requestAnimationFrame(() => {
                this.previewFrame = 0;
                this.showPreview();
            });
        }
    }

    showPreview() {
        if (!this.readForm) {
            return;
        }
        const preview = this.campaign.preview(this.readForm(), today());
        performance.mark('tallyforge-campaign-preview');
        this.preview.classList.toggle('refused', preview.refused);
        this.preview.replaceChildren(...[preview.heading, ...preview.lines].map((text, line) =>
            Object.assign(document.createElement('div'), {
                className: line === 0 ? 'entry-head' : 'entry-change', textContent: text,
            })));
    }

    exportAs(format) {
        const text = this.campaign.exportAs(format);
        download(`campanha.${format}`, format === 'json' ? 'application/json' : 'text/csv', text);
    }

    // "Nova campanha…", from the menu too.
    async askNewCampaign() {
        await this.open();
        if (this.shelf.refused) {
            this.showError(this.texts.newerCampaign);
        } else {
            this.choice.askNew();
        }
    }

    async importFile(input) {
        const file = input.files[0];
        input.value = '';
        if (!file) {
            return;
        }
        const text = await file.text();
        await this.opening;
        // A campaign of its own, named after its file, made in one
        // transaction with all its entries: a refused file makes none.
        let id;
        try {
            const fresh = new this.core.Campaign();
            let answer;
            try {
                answer = fresh.importJson(text);
            } finally {
                fresh.free();
            }
            const taken = this.choice.campaigns.map((kept) => kept.name);
            let name;
            try {
                name = this.core.campaignName(file.name.replace(/[.]json$/i, ''));
            } catch {
                name = this.core.defaultCampaignName(taken);
            }
            id = await this.shelf.create(name, answer.entries);
        } catch (error) {
            this.showError(this.message(error));
            return;
        }
        await this.choice.load(id);
        await this.switchTo(id, 'imported');
        this.told('list');
        byId('CampaignJournal').focus();
    }
}
