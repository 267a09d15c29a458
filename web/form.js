'use strict';

// The form: five fields, "GERAR!", the output box and the "?" menu, wired to
// the award core. Every line and error text comes from the core; the page
// only reads the fields, passes the browser's decimal separator and shows.

const texts = JSON.parse(document.getElementById('texts').textContent);
const fieldNames = ['EditLoLevel', 'EditHiLevel', 'EditCR', 'EditDivision', 'EditMult'];

// The first character the browser's language writes between the whole and the
// fractional part of a number; a point when it gives none.
function decimalSeparator() {
    try {
        const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5)
            .find((piece) => piece.type === 'decimal');
        return part && part.value ? part.value : '.';
    } catch {
        return '.';
    }
}

class TForm1 {
    constructor(core) {
        this.core = core;
        // The box "GERAR!" lists into; Memo1 shows it.
        this.box = new core.OutputBox();
        this.fields = fieldNames.map((name) => document.getElementById(name));
        this.messageBox = new MessageBox(document.getElementById('MessageBox'));
        this.Memo1 = new OutputView(document.getElementById('Memo1'), core, texts,
            (kind, text) => this.messageBox.show(kind, text));
        this.Button1 = document.getElementById('Button1');
        this.core = core;
        this.encounterView = null;
        // "?" is made first, so that F10 reaches it first: F10 then Enter
        // opens the help, as in the window.
        this.menu = new DropDownMenu(document.getElementById('Sobre1'),
            document.getElementById('Sobre1Menu'), {
                Ajuda1: () => this.Ajuda1Click(),
                Sobre2: () => this.Sobre2Click(),
            });
        this.encounterMenu = new DropDownMenu(document.getElementById('Encontro1'),
            document.getElementById('Encontro1Menu'), { Encontro2: () => this.openEncounter() });
        linkMenuBar([this.encounterMenu, this.menu]);
        // Asked for when first needed: the browser's number formats take a
        // while to load the first time, which opening the page need not wait for.
        this.separator = null;
        window.addEventListener('languagechange', () => {
            this.separator = null;
        });
    }

    // The encounter view is made when first asked for: its script is read
    // after the form works (assemble.py), and a visit that never opens it
    // does not pay for it.
    get encounter() {
        if (this.encounterView === null) {
            this.encounterView = new EncounterView(this.core, texts, () => this.decimalSeparator(),
                (kind, text) => this.messageBox.show(kind, text), (text) => this.showError(text));
        }
        return this.encounterView;
    }

    openEncounter() {
        // Asked for in the moment between the form working and the view's
        // script being read: it opens once the page has been read.
        if (typeof EncounterView === 'undefined') {
            document.addEventListener('DOMContentLoaded', () => this.openEncounter(), { once: true });
            return;
        }
        this.encounter.open();
    }

    decimalSeparator() {
        if (this.separator === null) {
            this.separator = decimalSeparator();
        }
        return this.separator;
    }

    Button1Click() {
        const error = this.core.listAwards(this.box, this.fields.map((field) => field.value),
            this.decimalSeparator());
        // The lines listed before an error stay, so the box is shown either way.
        this.Memo1.setBox(this.box);
        if (error) {
            this.showError(error);
        }
        announceResult(this.box);
        if (isTouchScreen()) {
            showFirstLines(this.Memo1.element);
        }
    }

    // The error box of the listing and of the encounter alike; resolves once
    // it is closed.
    showError(text) {
        return this.messageBox.show('error', text);
    }

    Ajuda1Click() {
        this.messageBox.show('information', texts.help);
    }

    Sobre2Click() {
        this.messageBox.show('information', texts.about);
    }
}

// The form keeps its stored 11-pixel font, as the window does: each label is
// as wide as its caption from its stored left edge (.label in page.css), so a
// wider stand-in font never clips a caption and nothing else moves.
followTouchKeyboard(fieldNames.map((name) => document.getElementById(name)),
    document.getElementById('Button1'));

// The core's WebAssembly, which the page keeps as base64 (assemble.py):
// decoded by the browser itself where it can, which is several times faster
// than a loop over the text.
function coreBinary() {
    const text = document.getElementById('coreWasm').textContent;
    if (typeof Uint8Array.fromBase64 === 'function') {
        return Uint8Array.fromBase64(text);
    }
    const bytes = atob(text);
    const binary = new Uint8Array(bytes.length);
    for (let index = 0; index < bytes.length; ++index) {
        binary[index] = bytes.charCodeAt(index);
    }
    return binary;
}

// The core is compiled as the page is read, not in the background: on a busy
// machine the background compile waits its turn and the form with it. Made
// so, the core is handed back itself, with the promise of it as `ready`.
const madeCore = createTallyforgeCore({ wasmBinary: coreBinary() });
(madeCore.ready || madeCore).then((core) => {
    // The one form of the page, as the window's global Form1; the tests and
    // the benchmark reach the output box through it.
    const form = new TForm1(core);
    window.Form1 = form;
    const button = document.getElementById('Button1');
    button.removeEventListener('click', earlyPresses.listen);
    button.addEventListener('click', () => form.Button1Click());
    performance.mark('tallyforge-interactive');
    document.documentElement.dataset.ready = 'true';
    // The first field starts with the focus, its text selected, unless a
    // press came first. Focusing brings the page's style up to date: done once
    // here, with the whole form built, rather than again for every part made
    // after it.
    if (document.activeElement === document.body) {
        const firstField = document.getElementById(fieldNames[0]);
        firstField.focus();
        firstField.select();
    }
    // A press while the core was being made lists now (early_press.js).
    if (earlyPresses.pressed) {
        form.Button1Click();
    } else {
        // Loaded while the user reads the form, not at the first press.
        setTimeout(() => form.decimalSeparator(), 0);
    }
});
