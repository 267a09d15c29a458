// The core's limit on a field's text, kept while typing, pasting or
// dropping, as the window keeps it: an edit that would make a field's text
// longer than `limit` characters (UTF-16 units, as the window counts them) is
// not made, the field keeps what it had, and the core's message says so.

// How long the refusal stays in the notice.
const refusalShownMs = 5000;

// Limits the fields under `root` that match `selector`, those made later (the
// encounter's rows) included; `notice` (notice.js) shows `message`.
export function limitFieldLengths(root, selector, limit, message, notice) {
    root.addEventListener('beforeinput', (event) => {
        const field = event.target;
        // A composition under way cannot be cancelled; deleting always fits.
        if (!event.cancelable || !event.inputType.startsWith('insert') || !field.matches(selector)) {
            return;
        }
        const inserted = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
        const kept = field.value.length - (field.selectionEnd - field.selectionStart);
        if (kept + inserted.length > limit) {
            event.preventDefault();
            notice.show(message, refusalShownMs);
        }
    });
}
