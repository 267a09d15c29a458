// The program's modal message: the caption "Tallyforge", an icon for an error
// or a warning, the whole text as plain text (never markup, whatever a field
// holds, never shortened) and one centred "OK" that Enter, Space and Esc all
// press. Ctrl+C copies exactly the text, unless part of it is selected. While it is open
// nothing else of the page can be used; afterwards the focus goes back where
// it was.
export class MessageBox {
    constructor(dialog) {
        this.dialog = dialog;
        this.text = dialog.querySelector('#MessageText');
        this.ok = dialog.querySelector('#OkButton');
        this.queue = Promise.resolve();
        dialog.querySelector('#CloseButton').addEventListener('click', () => dialog.close());
        this.ok.addEventListener('click', () => dialog.close());
        dialog.addEventListener('copy', (event) => {
            const selection = document.getSelection();
            if (selection && !selection.isCollapsed && this.text.contains(selection.anchorNode)) {
                return;
            }
            event.preventDefault();
            event.clipboardData.setData('text/plain', this.text.textContent);
        });
    }

    // kind: 'error', 'warning' or 'information'. Resolves once it is closed;
    // a second message waits for the first, as modal boxes do.
    show(kind, text) {
        this.queue = this.queue.then(() => new Promise((resolve) => {
            const returnFocus = document.activeElement;
            this.dialog.dataset.kind = kind;
            // An error or warning interrupts; help and about are read at leisure.
            this.dialog.setAttribute('role', kind === 'information' ? 'dialog' : 'alertdialog');
            this.text.textContent = text;
            this.dialog.addEventListener('close', () => {
                if (returnFocus && returnFocus.focus) {
                    returnFocus.focus({ preventScroll: true });
                }
                resolve();
            }, { once: true });
            this.dialog.showModal();
            this.ok.focus();
        }));
        return this.queue;
    }
}
