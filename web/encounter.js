// The "Encontro" view: what each character of a party earns after a fight
// with several foes. Non-modal and one of it: reopening brings it forward.
// The fields own what is typed; "CALCULAR" hands their texts to the core,
// which names any wrong row in its error, so the page checks nothing itself.
// The last texts are kept in the browser's storage and come back on the next
// visit; storage that is missing, full or holds something else is ignored.

import { announceResult } from './box_reader.js';
import { OutputView } from './output_view.js';
import { isTouchScreen } from './touch_keyboard.js';

const encounterStorageKey = 'tallyforge.encounter';

// The stored texts when they have the shape the view writes and the sizes the
// core accepts; null otherwise.
function storedEncounter(core, captions) {
    let stored = null;
    try {
        stored = JSON.parse(window.localStorage.getItem(encounterStorageKey));
    } catch {
        return null;
    }
    const isText = (value) => typeof value === 'string';
    const fits = (list, limit) => Array.isArray(list) && list.length <= limit;
    if (!stored || typeof stored !== 'object' || !fits(stored.party, captions.maxPartySize)
        || !fits(stored.foes, captions.maxFoeRows) || !stored.party.every(isText)
        || !stored.foes.every((foe) => Array.isArray(foe) && foe.length === 2 && foe.every(isText))
        || !isText(stored.divisor) || !isText(stored.multiplier) || !core.encounterRestorable(stored)) {
        return null;
    }
    return stored;
}

function storeEncounter(state) {
    try {
        window.localStorage.setItem(encounterStorageKey, JSON.stringify(state));
    } catch {
        // Private browsing, a full quota or storage turned off: the view works
        // on, it only forgets.
    }
}

export class EncounterView {
    // `core` is the WebAssembly core, `texts` the page's texts, `separator()`
    // the decimal separator to write with, `showMessage(kind, text)` and
    // `showError(text)` the page's message box.
    constructor(core, texts, separator, showMessage, showError) {
        this.core = core;
        this.captions = texts.encounter;
        this.separator = separator;
        this.showError = showError;
        // The box "CALCULAR" lists into; MemoEncontro shows it.
        this.box = new core.OutputBox();
        this.dialog = document.getElementById('FormEncontro');
        this.partyRows = document.getElementById('PartyRows');
        this.foeRows = document.getElementById('FoeRows');
        this.divisor = document.getElementById('EditEncounterDivision');
        this.multiplier = document.getElementById('EditEncounterMult');
        this.MemoEncontro = new OutputView(document.getElementById('MemoEncontro'), core, texts, showMessage);
        this.returnFocus = null;
        this.lists = {
            party: { rows: this.partyRows, remove: document.getElementById('RemoveCharacter'), current: -1 },
            foes: { rows: this.foeRows, remove: document.getElementById('RemoveFoe'), current: -1 },
        };
        document.getElementById('AddCharacter').addEventListener('click', () => this.addRow('party'));
        document.getElementById('AddFoe').addEventListener('click', () => this.addRow('foes'));
        for (const [name, list] of Object.entries(this.lists)) {
            list.remove.addEventListener('click', () => this.removeRow(name));
            list.rows.addEventListener('focusin', (event) => {
                const row = event.target.closest('.encounter-row');
                this.setCurrent(name, [...list.rows.children].indexOf(row));
            });
            list.rows.addEventListener('keydown', (event) => this.onRowKey(list, event));
        }
        document.getElementById('ButtonCalcular').addEventListener('click', () => this.calculate());
        // The fight goes to the campaign's encounter form (form.js sets where).
        this.onRecord = null;
        const record = document.getElementById('EncounterRecord');
        record.addEventListener('click', () => {
            const { foes, divisor, multiplier } = this.state();
            this.onRecord?.({ foes, divisor, multiplier }, record);
        });
        document.getElementById('FormEncontroClose').addEventListener('click', () => this.close());
        // The three lines before a fight follow every edit; their core
        // remembers the band, so a screen reader hears only a new one.
        this.difficulty = new core.DifficultyLines();
        this.difficultyLines = ['DifficultyEncounterLevel', 'DifficultyPartyLevel', 'DifficultyBand']
            .map((id) => document.getElementById(id));
        this.dialog.addEventListener('input', () => {
            const state = this.state();
            storeEncounter(state);
            this.showDifficulty(state);
        });
        this.dialog.addEventListener('keydown', (event) => {
            // Esc closes the view, unless it was for the box's own menu.
            if (event.key === 'Escape' && !event.defaultPrevented && !this.boxMenuWasOpen) {
                event.preventDefault();
                this.close();
            }
        });
        this.dialog.addEventListener('keydown', (event) => this.onTouchEnter(event));
        this.dialog.addEventListener('keydown', () => {
            this.boxMenuWasOpen = !this.MemoEncontro.menu.element.hidden;
        }, { capture: true });
        // The rows are made, and the stored texts read, when the view first
        // opens: a visit that never opens it pays for neither, and the first
        // read of the browser's storage is slow enough to delay the form.
        this.shown = false;
        // With a campaign open, its active characters ({name, level}) are the
        // party, shown by name and not edited here; the party typed here is
        // kept aside, and comes back when the campaign has none.
        this.campaignParty = null;
        this.typedParty = null;
    }

    setCampaignParty(party) {
        const state = this.shown ? this.state() : null;
        this.campaignParty = party?.length > 0 ? party : null;
        if (state) {
            this.show(state);
        }
    }

    startState() {
        const c = this.captions;
        return {
            party: [c.startLevel],
            foes: [[c.startQuantity, c.startChallengeRating]],
            divisor: '',
            multiplier: c.startMultiplier,
        };
    }

    // The texts of every field, in the form the storage keeps.
    state() {
        const values = (rows, selector) => [...rows.querySelectorAll(selector)].map((field) => field.value);
        const quantities = values(this.foeRows, '.foe-quantity');
        const ratings = values(this.foeRows, '.foe-rating');
        return {
            party: this.campaignParty ? this.typedParty : values(this.partyRows, '.party-level'),
            foes: quantities.map((quantity, index) => [quantity, ratings[index]]),
            divisor: this.divisor.value,
            multiplier: this.multiplier.value,
        };
    }

    // Puts the texts of `state` in the view's rows and fields.
    show(state) {
        this.shown = true;
        this.typedParty = state.party;
        this.partyRows.replaceChildren(...(this.campaignParty
            ? this.campaignParty.map(({ name, level }, index) => this.partyRow(index, level, name))
            : state.party.map((level, index) => this.partyRow(index, level))));
        document.getElementById('AddCharacter').disabled = this.campaignParty !== null;
        this.foeRows.replaceChildren(...state.foes.map((foe, index) => this.foeRow(index, foe)));
        this.divisor.value = state.divisor;
        this.multiplier.value = state.multiplier;
        for (const name of Object.keys(this.lists)) {
            this.setCurrent(name, this.lists[name].current);
        }
        this.showDifficulty(state);
    }

    // The levels the fight is reckoned with: the open campaign's, else the typed ones.
    partyLevels(state) {
        return this.campaignParty ? this.campaignParty.map((character) => character.level) : state.party;
    }

    showDifficulty(state) {
        const { encounterLevel, partyLevel, difficulty, announcement } = this.difficulty.update(this.partyLevels(state),
            state.foes.map((foe) => foe[0]), state.foes.map((foe) => foe[1]), this.separator());
        [encounterLevel, partyLevel, difficulty].forEach((text, index) => {
            this.difficultyLines[index].textContent = text;
        });
        const region = document.getElementById('Announcement');
        if (announcement && region) {
            region.textContent = announcement;
        }
    }

    // The row a list's "Remover" takes, as a table's current row: the one
    // last worked in, else the last one. It is marked, the button says which
    // row it is to a screen reader, and, as in a table, Tab reaches only its
    // fields: Up and Down go to the other rows.
    setCurrent(name, index) {
        const list = this.lists[name];
        const rows = list.rows.children;
        list.current = this.core.rowToRemove(rows.length, index);
        const campaigns = name === 'party' && this.campaignParty !== null;
        for (const [position, row] of [...rows].entries()) {
            row.classList.toggle('current', position === list.current);
            for (const field of row.querySelectorAll('input')) {
                field.tabIndex = position === list.current ? 0 : -1;
            }
        }
        const row = rows[list.current];
        if (row) {
            list.remove.setAttribute('aria-describedby', row.firstElementChild.id);
        } else {
            list.remove.removeAttribute('aria-describedby');
        }
        list.remove.disabled = !row || campaigns;
    }

    // A rating may be a fraction, whose '/' a phone's digit keyboard lacks:
    // its field keeps the text keyboard.
    field(id, className, value, label) {
        const input = document.createElement('input');
        Object.assign(input, { id, className: `edit ${className}`, type: 'text', value, spellcheck: false,
            autocomplete: 'off' });
        input.setAttribute('autocapitalize', 'off');
        input.setAttribute('enterkeyhint', 'next');
        if (className !== 'foe-rating') {
            input.setAttribute('inputmode', 'numeric');
        }
        input.setAttribute('aria-label', label);
        return input;
    }

    // A row: its name, as the core names it in errors, and its fields.
    row(kind, index, name, fields) {
        const row = document.createElement('div');
        row.className = `encounter-row ${kind.toLowerCase()}-row`;
        const label = document.createElement('span');
        Object.assign(label, { id: `${kind}${index + 1}Name`, className: 'row-name', textContent: name });
        row.append(label, ...fields);
        return row;
    }

    // A character of the campaign is named, and its level is the campaign's.
    partyRow(index, level, character) {
        const name = character ?? this.core.characterName(index);
        const field = this.field(`Party${index + 1}Level`, 'party-level', level, `${name}, ${this.captions.level}`);
        field.readOnly = character !== undefined;
        return this.row('Party', index, name, [field]);
    }

    foeRow(index, [quantity, rating]) {
        const name = this.core.foeName(index);
        return this.row('Foe', index, name, [
            this.field(`Foe${index + 1}Quantity`, 'foe-quantity', quantity,
                `${name}, ${this.captions.quantity}`),
            this.field(`Foe${index + 1}Rating`, 'foe-rating', rating,
                `${name}, ${this.captions.challengeRating}`),
        ]);
    }

    // A touch keyboard's Enter ("next", "go" on the last field) moves to the
    // next field Tab reaches, and from the last presses "CALCULAR", as on the
    // main form.
    onTouchEnter(event) {
        const field = event.target;
        if (event.key !== 'Enter' || event.isComposing || !isTouchScreen()
            || !field.matches('input.edit')) {
            return;
        }
        event.preventDefault();
        const fields = [...this.dialog.querySelectorAll('input.edit')].filter((input) => input.tabIndex >= 0);
        const next = fields[fields.indexOf(field) + 1];
        if (next) {
            next.focus();
            next.select();
        } else {
            const button = document.getElementById('ButtonCalcular');
            button.focus();
            button.click();
        }
    }

    onRowKey(list, event) {
        if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') {
            return;
        }
        const row = event.target.closest('.encounter-row');
        const next = event.key === 'ArrowUp' ? row.previousElementSibling : row.nextElementSibling;
        if (next) {
            event.preventDefault();
            const column = [...row.querySelectorAll('input')].indexOf(event.target);
            next.querySelectorAll('input')[column].focus();
        }
    }

    addRow(name) {
        const state = this.state();
        const c = this.captions;
        state[name].push(name === 'party' ? this.core.newCharacterLevel(state.party) : [c.startQuantity, c.startChallengeRating]);
        this.lists[name].current = state[name].length - 1;
        this.show(state);
        storeEncounter(state);
        this.lists[name].rows.lastElementChild.querySelector('input').focus();
    }

    // Rows are named by their place, so the rows after it move up a name; the
    // row that takes its place becomes the current one.
    removeRow(name) {
        const list = this.lists[name];
        const state = this.state();
        if (list.current < 0) {
            return;
        }
        state[name].splice(list.current, 1);
        this.show(state);
        storeEncounter(state);
    }

    calculate() {
        const state = this.state();
        const party = this.partyLevels(state);
        const { error, item } = this.core.listEncounter(this.box, party, state.foes.map((foe) => foe[0]),
            state.foes.map((foe) => foe[1]), state.divisor, state.multiplier, this.separator());
        // The lines made before an error stay, so the box is shown either way.
        this.MemoEncontro.setBox(this.box);
        storeEncounter(state);
        this.showResult();
        if (error) {
            this.showError(error).then(() => this.goTo(item));
        } else {
            announceResult(this.box);
        }
    }

    // Where an error takes the focus once its box is closed: the field or
    // list the core's error names, not back to "CALCULAR".
    goTo(item) {
        if (!item) {
            return;
        }
        const fields = {
            level: () => this.partyRows.children[item.row]?.querySelector('.party-level'),
            quantity: () => this.foeRows.children[item.row]?.querySelector('.foe-quantity'),
            challengeRating: () => this.foeRows.children[item.row]?.querySelector('.foe-rating'),
            party: () => this.partyRows.querySelector('input') || document.getElementById('AddCharacter'),
            foes: () => this.foeRows.querySelector('input') || document.getElementById('AddFoe'),
            divisor: () => this.divisor,
            multiplier: () => this.multiplier,
        };
        const field = fields[item.kind]?.();
        if (field) {
            field.focus();
            field.select?.();
        }
    }

    // Scrolls the view, and nothing around it, until the result box shows.
    showResult() {
        const element = this.MemoEncontro.element;
        const body = element.parentElement;
        const below = element.getBoundingClientRect().bottom - body.getBoundingClientRect().bottom;
        if (below > 0) {
            body.scrollTop += below;
        }
    }

    isOpen() {
        return this.dialog.open;
    }

    // Opens the view, or brings it forward when it is open already.
    open() {
        if (!this.shown) {
            this.show(storedEncounter(this.core, this.captions) || this.startState());
        }
        if (!this.isOpen()) {
            const active = document.activeElement;
            this.returnFocus = active && active !== document.body ? active : null;
            this.dialog.show();
        }
        const first = this.dialog.querySelector('.encounter-body input');
        (first || document.getElementById('AddCharacter')).focus();
    }

    close() {
        this.dialog.close();
        this.returnFocus?.focus({ preventScroll: true });
    }
}
