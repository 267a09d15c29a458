// The "Campanha" view: the characters, the journal newest first, a form for
// each kind of entry, undo of the selected entry, export and import. The
// journal lives in the browser (campaign_store.js); the core replays it,
// checks and makes every entry, and words everything shown, so the page
// shows what the window and the command line show for the same journal.

import { showForm } from './campaign_form.js';
import { JournalList } from './campaign_journal.js';
import { CampaignChanged, CampaignReplaced, NewerCampaign, openJournal } from './campaign_store.js';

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
        byId('CampaignNew').addEventListener('click', () => this.askNewCampaign());
        byId('CampaignReplaceExport').addEventListener('click', () => this.exportAs('json'));
        byId('CampaignReplaceConfirm').addEventListener('click', () => this.newCampaign());
        byId('CampaignReplaceCancel').addEventListener('click', () => this.endReplace());
        byId('FormCampanhaClose').addEventListener('click', () => this.close());
        this.dialog.addEventListener('keydown', (event) => {
            if (event.key === 'Escape' && !event.defaultPrevented) {
                event.preventDefault();
                if (!byId('CampaignReplace').hidden) {
                    this.endReplace();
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
        this.endReplace();
        this.dialog.close();
        this.returnFocus?.focus({ preventScroll: true });
    }

    // The marks let bench/campaign-page-report time each step of opening.
    async load() {
        [this.core, this.journal] = await Promise.all([this.loadCore(), openJournal()]);
        this.campaign = new this.core.Campaign();
        performance.mark('tallyforge-campaign-ready');
        const notice = byId('CampaignNotice');
        if (this.journal.refused) {
            notice.textContent = this.texts.newerCampaign;
        }
        notice.hidden = this.journal.persistent && !this.journal.refused;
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
            if (newer.numbers.length > 0 || !this.shownOnce) {
                this.campaign.addStored(newer);
                performance.mark('tallyforge-campaign-replayed');
                this.shownOnce = true;
                this.showBook(this.list.selected);
            }
        } catch (error) {
            if (error instanceof CampaignReplaced) {
                await this.restart();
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
        if (error instanceof CampaignReplaced) {
            return this.texts.replacedElsewhere;
        }
        if (error instanceof CampaignChanged) {
            return this.texts.changedElsewhere;
        }
        return error instanceof Error ? error.message : String(error);
    }

    // Drops the campaign read so far and reads the one now kept.
    async restart() {
        this.campaign.free();
        this.campaign = new this.core.Campaign();
        this.shownOnce = false;
        await this.refresh();
    }

    // "Nova campanha": at once when the campaign is empty, else only once
    // the user has read that the current one will be deleted and had the
    // chance to export it.
    async askNewCampaign() {
        await this.open();
        if (this.journal.refused) {
            this.showError(this.texts.newerCampaign);
        } else if (this.campaign.entryCount() === 0) {
            await this.newCampaign();
        } else {
            this.endCommand();
            byId('CampaignReplace').hidden = false;
            byId('CampaignReplaceCancel').focus();
        }
    }

    endReplace() {
        const panel = byId('CampaignReplace');
        if (!panel.hidden) {
            panel.hidden = true;
            byId('CampaignNew').focus();
        }
    }

    async newCampaign() {
        try {
            await this.journal.replace(this.campaign.entryCount());
        } catch (error) {
            this.endReplace();
            this.showError(this.message(error));
            await this.refresh();
            return;
        }
        this.endReplace();
        this.channel?.postMessage('replaced');
        await this.restart();
        this.announce(this.texts.newCampaignStarted);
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
        this.endReplace();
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
                this.campaign.addStored(newer);
                answer = decide();
                return answer.entries;
            });
        } catch (error) {
            this.showError(this.message(error));
            if (error instanceof CampaignReplaced) {
                await this.restart();
            } else {
                this.showBook(this.list.selected);
            }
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
