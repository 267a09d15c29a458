// The "Campanha" view: the characters, the journal newest first, a form for
// each kind of entry, undo of the selected entry, export and import. The
// journal lives in the browser (campaign_store.js); the core replays it,
// checks and makes every entry, and words everything shown, so the page
// shows what the window and the command line show for the same journal.

import { showForm } from './campaign_form.js';
import { JournalList } from './campaign_journal.js';
import { openJournal } from './campaign_store.js';

const byId = (id) => document.getElementById(id);

// Today in the user's calendar, as entries are dated: "AAAA-MM-DD".
function today() {
    const now = new Date();
    const two = (value) => String(value).padStart(2, '0');
    return `${String(now.getFullYear()).padStart(4, '0')}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

function download(name, type, text) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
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
        this.journal = null;
        this.opening = null;
        this.readForm = null;
        this.dialog = byId('FormCampanha');
        this.characters = byId('CampaignCharacters');
        this.formArea = byId('CampaignForm');
        this.list = new JournalList(byId('CampaignJournal'),
            (first, end) => this.campaign.journalRows(first, end), () => this.selectionChanged());
        for (const button of this.dialog.querySelectorAll('[data-command]')) {
            button.addEventListener('click', () => this.startCommand(button.dataset.command, button));
        }
        byId('CampaignUndo').addEventListener('click', () => this.undo());
        byId('CampaignExportJson').addEventListener('click', () => this.exportAs('json'));
        byId('CampaignExportCsv').addEventListener('click', () => this.exportAs('csv'));
        byId('CampaignImport').addEventListener('click', () => byId('CampaignImportFile').click());
        byId('CampaignImportFile').addEventListener('change', (event) => this.importFile(event.target));
        byId('CampaignCancel').addEventListener('click', () => this.endCommand());
        byId('FormCampanhaClose').addEventListener('click', () => this.close());
        this.dialog.addEventListener('keydown', (event) => {
            if (event.key === 'Escape' && !event.defaultPrevented) {
                event.preventDefault();
                if (this.readForm) {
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
        // Another tab of this page recorded something: show it.
        this.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('tallyforge-campanha') : null;
        this.channel?.addEventListener('message', () => this.refresh());
    }

    // Opens the view, or brings it forward; the journal is read the first time.
    async open() {
        if (!this.dialog.open) {
            const active = document.activeElement;
            this.returnFocus = active && active !== document.body ? active : null;
            this.dialog.show();
        }
        byId('CampaignJournal').focus();
        this.opening ??= this.load();
        await this.opening;
    }

    close() {
        this.endCommand();
        this.dialog.close();
        this.returnFocus?.focus({ preventScroll: true });
    }

    // The marks let bench/campaign-page-report time each step of opening.
    async load() {
        [this.core, this.journal] = await Promise.all([this.loadCore(), openJournal()]);
        this.campaign = new this.core.Campaign();
        performance.mark('tallyforge-campaign-ready');
        byId('CampaignNotice').hidden = this.journal.persistent;
        await this.refresh();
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
            if (newer.length > 0 || !this.shownOnce) {
                this.campaign.addEntries(newer);
                performance.mark('tallyforge-campaign-replayed');
                this.shownOnce = true;
                this.showBook(this.list.selected);
            }
        } catch (error) {
            this.showError(error instanceof Error ? error.message : String(error));
        }
    }

    // Paints the characters and the journal; `selected` is the journal row to select.
    showBook(selected) {
        const view = this.campaign.view();
        this.characters.replaceChildren(...view.characters.map((character) => this.characterRow(character)));
        this.list.setRows(view.lineCounts, selected);
        this.selectionChanged();
        performance.mark('tallyforge-campaign-shown');
    }

    characterRow(character) {
        const row = document.createElement('tr');
        row.className = character.active ? '' : 'retired';
        for (const text of character.cells) {
            const cell = document.createElement('td');
            cell.textContent = text;
            row.append(cell);
        }
        const bar = document.createElement('progress');
        bar.max = 1000;
        bar.value = character.progress;
        bar.setAttribute('aria-label', `${character.cells[0]}: ${this.texts.toNextLevel}`);
        row.lastElementChild.prepend(bar);
        return row;
    }

    selectionChanged() {
        byId('CampaignUndo').disabled = this.list.selected < 0;
    }

    async startCommand(command, opener) {
        await this.opening;
        const form = this.campaign.form(command, today());
        byId('CampaignFormTitle').textContent = form.title;
        this.readForm = showForm(byId('CampaignFields'), form);
        this.commandOpener = opener;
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
                this.campaign.addEntries(newer);
                answer = decide();
                return answer.entries;
            });
        } catch (error) {
            this.showBook(this.list.selected);
            this.showError(error instanceof Error ? error.message : String(error));
            return false;
        }
        this.campaign.addEntries(answer.entries);
        this.channel?.postMessage('recorded');
        this.showBook(0);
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

    async undo() {
        const row = this.list.selected;
        if (row >= 0) {
            await this.recordWith(() => this.campaign.undo(row, today()));
        }
    }

    exportAs(format) {
        const text = this.campaign.exportAs(format);
        download(`campanha.${format}`, format === 'json' ? 'application/json' : 'text/csv', text);
    }

    async importFile(input) {
        const file = input.files[0];
        input.value = '';
        if (!file) {
            return;
        }
        const text = await file.text();
        await this.recordWith(() => this.campaign.importJson(text));
    }
}
