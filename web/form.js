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
        this.listing = new core.Listing();
        this.fields = fieldNames.map((name) => document.getElementById(name));
        this.messageBox = new MessageBox(document.getElementById('MessageBox'));
        this.Memo1 = new OutputBoxView(document.getElementById('Memo1'), texts,
            (kind, text) => this.messageBox.show(kind, text),
            (top, shownLast, caret, lastLine) => core.readerWindow(top, shownLast, caret, lastLine));
        this.Button1 = document.getElementById('Button1');
        this.menu = new DropDownMenu(document.getElementById('Sobre1'),
            document.getElementById('Sobre1Menu'), {
                Ajuda1: () => this.Ajuda1Click(),
                Sobre2: () => this.Sobre2Click(),
            });
        this.separator = decimalSeparator();
        window.addEventListener('languagechange', () => {
            this.separator = decimalSeparator();
        });
    }

    Button1Click() {
        const listed = this.listing.list(...this.fields.map((field) => field.value), this.separator);
        // The lines listed before an error stay, so the box is shown either way.
        const listing = this.listing;
        this.Memo1.setListing({
            count: listing.lineCount(),
            line: (index) => listing.line(index),
            lines: (first, end) => listing.lines(first, end),
        });
        if (!listed) {
            this.messageBox.show('error', listing.errorText());
        }
        announceListing(this.Memo1.listing);
        if (isTouchScreen()) {
            showFirstLines(this.Memo1.element);
        }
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
const firstField = document.getElementById(fieldNames[0]);
firstField.focus();
firstField.select();
followTouchKeyboard(fieldNames.map((name) => document.getElementById(name)),
    document.getElementById('Button1'));

// "GERAR!" answers from the first moment: a press before the core is ready
// waits for it, then lists.
// (Until then window.Form1 is the element of that id, so the form is kept here.)
let readyForm = null;
let pressedBeforeReady = false;
document.getElementById('Button1').addEventListener('click', () => {
    if (readyForm) {
        readyForm.Button1Click();
    } else {
        pressedBeforeReady = true;
    }
});
createTallyforgeCore().then((core) => {
    // The one form of the page, as the window's global Form1; the tests and
    // the benchmark reach the output box through it.
    readyForm = new TForm1(core);
    window.Form1 = readyForm;
    performance.mark('tallyforge-interactive');
    document.documentElement.dataset.ready = 'true';
    if (pressedBeforeReady) {
        readyForm.Button1Click();
    }
});
