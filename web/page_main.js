// The page's entry, bundled by esbuild into the one script assemble.py puts
// after the award core's: it makes the core and, once it is ready, the form.

import { makeAwardCore } from './core_modules.js';
import { limitFieldLengths } from './field_length.js';
import { fieldNames, TForm1 } from './form.js';
import { Notice } from './notice.js';
import { followTouchKeyboard } from './touch_keyboard.js';

const texts = JSON.parse(document.getElementById('texts').textContent);
const button = document.getElementById('Button1');

followTouchKeyboard(fieldNames.map((name) => document.getElementById(name)), button);
// The form's fields and the encounter view's, as in the window.
limitFieldLengths(document.body, '#ClientWidget input.edit, #FormEncontro input.edit', texts.maxFieldLength,
    texts.fieldTooLong, new Notice(document.getElementById('Notice')));

makeAwardCore().then((core) => {
    const form = new TForm1(core, texts);
    // The one form of the page, as the window's global Form1: the tests' and
    // the benchmarks' way in, the one name the page puts on window.
    window.Form1 = form;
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
    if (button.dataset.pressedEarly === 'true') {
        delete button.dataset.pressedEarly;
        form.Button1Click();
    } else {
        // Loaded while the user reads the form, not at the first press.
        setTimeout(() => form.decimalSeparator(), 0);
    }
});
