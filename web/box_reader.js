// What a screen reader gets of the output box: the window of lines the view
// model chooses around the view and the caret, as the text of a
// read-only text area that holds the box's focus, with the caret and the
// selection as that area's own, so a screen reader reads whole lines and
// follows the caret as in any text box. The painted lines and the scroll bar
// are hidden from it. A finished listing or encounter is announced politely,
// in the core's words: its first line and how many lines it has.

// `box` is the core.OutputBox a listing or an encounter filled.
export function announceResult(box) {
    const region = document.getElementById('Announcement');
    const text = box.summary();
    if (!region || text === '') {
        return;
    }
    // The same words twice in a row are still a new result: a trailing
    // no-break space, every other time, makes them a change.
    region.textContent = region.textContent === text ? `${text}\u00A0` : text;
}

export class BoxReader {
    // `lineTexts(first, end)` gives the texts of lines [first, end);
    // `onSelect(anchor, cursor)` is called when the reader itself moves the
    // caret or selects (a screen reader's own commands).
    constructor(area, lineTexts, onSelect) {
        this.area = area;
        this.lineTexts = lineTexts;
        this.lineWindow = { first: 0, last: -1, version: -1 };
        this.firstLine = 0;
        this.lineStarts = [0];
        this.shown = { start: 0, end: 0, direction: 'none' };
        const follow = () => {
            const { selectionStart, selectionEnd, selectionDirection } = area;
            const shown = this.shown;
            if (document.activeElement !== area || (selectionStart === shown.start
                && selectionEnd === shown.end)) {
                return;
            }
            const backward = selectionDirection === 'backward';
            const anchor = backward ? selectionEnd : selectionStart;
            const cursor = backward ? selectionStart : selectionEnd;
            onSelect(this.positionAt(anchor), this.positionAt(cursor));
        };
        area.addEventListener('select', follow);
        area.addEventListener('selectionchange', follow);
    }

    // The window of lines [first, last] of a box whose last line is
    // `lastLine`, with the caret and selection. The window's text is made
    // anew only when the window or the box (`version`) changed, not on every
    // move of the caret.
    update({ first, last, lastLine, version }, anchor, cursor) {
        const shown = this.lineWindow;
        if (first !== shown.first || last !== shown.last || version !== shown.version) {
            this.lineWindow = { first, last, version };
            const lines = this.lineTexts(first, last + 1);
            let value = lines.join('\n');
            if (last < lastLine) {
                value += '\n';
            }
            this.firstLine = first;
            this.lineStarts = [];
            let offset = 0;
            for (const line of lines) {
                this.lineStarts.push(offset);
                offset += line.length + 1;
            }
            if (value !== this.area.value) {
                this.area.value = value;
            }
        }
        const anchorOffset = this.offsetOf(anchor);
        const cursorOffset = this.offsetOf(cursor);
        const start = Math.min(anchorOffset, cursorOffset);
        const end = Math.max(anchorOffset, cursorOffset);
        const direction = cursorOffset < anchorOffset ? 'backward' : 'forward';
        this.shown = { start, end, direction };
        if (this.area.selectionStart !== start || this.area.selectionEnd !== end
            || (start !== end && this.area.selectionDirection !== direction)) {
            this.area.setSelectionRange(start, end, direction);
        }
    }

    // The offset of a place, clipped to the window.
    offsetOf(position) {
        const index = position.line - this.firstLine;
        if (index < 0) {
            return 0;
        }
        if (index >= this.lineStarts.length) {
            return this.area.value.length;
        }
        const start = this.lineStarts[index];
        const next = index + 1 < this.lineStarts.length ? this.lineStarts[index + 1] - 1 : this.area.value.length;
        return Math.min(start + position.column, next);
    }

    positionAt(offset) {
        const clamped = Math.max(0, Math.min(offset, this.area.value.length));
        let index = 0;
        while (index + 1 < this.lineStarts.length && this.lineStarts[index + 1] <= clamped) {
            ++index;
        }
        return { line: this.firstLine + index, column: clamped - this.lineStarts[index] };
    }
}
