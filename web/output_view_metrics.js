// How the page lays out the lines of an output box, which its view model
// asks while it decides (core_api.js): rows that fit, rows a line wraps into,
// where a wrapped row starts, and where a caret stands on a row. Lines are
// laid out in a hidden copy of the box, as wide as the painted one; rows a
// line takes are kept until the width, the font or the box changes, and
// lines are measured a screenful at a time, so that a question costs the
// page one layout at most.

const measuredLinesKept = 4096;

export class OutputViewMetrics {
    // `linesElement` is where lines are painted, `measureElement` the hidden
    // copy; `lineTexts(first, end)` gives the texts of lines [first, end).
    constructor(linesElement, measureElement, lineTexts) {
        this.linesElement = linesElement;
        this.measureElement = measureElement;
        this.lineTexts = lineTexts;
        this.changed();
    }

    // The width, the font or the box changed: everything is measured anew.
    changed() {
        this.rows = new Map();
        this.height = null;
        this.rowHeightPixels = null;
        this.textLeftPixels = null;
        this.laidOut = null;
    }

    // Where the text of a line starts in the lines' element.
    textLeft() {
        if (this.textLeftPixels === null) {
            this.textLeftPixels = parseFloat(getComputedStyle(this.linesElement).paddingLeft) || 0;
        }
        return this.textLeftPixels;
    }

    rowHeight() {
        if (this.rowHeightPixels === null) {
            // The style's row (page.css), which every line's height is a
            // multiple of, on a phone as on a desktop.
            this.rowHeightPixels = parseFloat(getComputedStyle(this.linesElement).getPropertyValue('--row')) || 13;
        }
        return this.rowHeightPixels;
    }

    viewHeight() {
        if (this.height === null) {
            this.height = this.linesElement.clientHeight;
        }
        return this.height;
    }

    wholeRows() {
        return Math.max(1, Math.floor(this.viewHeight() / this.rowHeight()));
    }

    shownRows() {
        return Math.max(this.wholeRows(), Math.ceil(this.viewHeight() / this.rowHeight()));
    }

    rowsOf(line) {
        if (!this.rows.has(line)) {
            this.measureAround(line);
        }
        return this.rows.get(line);
    }

    // Measures the lines a screen above and below `line` in one layout.
    measureAround(line) {
        if (this.rows.size > measuredLinesKept) {
            this.rows.clear();
        }
        const reach = this.shownRows();
        const first = Math.max(0, line - reach);
        const texts = this.lineTexts(first, line + reach + 1);
        const fragment = document.createDocumentFragment();
        for (const text of texts) {
            fragment.append(lineElement(text));
        }
        this.measureElement.replaceChildren(fragment);
        this.laidOut = null;
        const rowHeight = this.rowHeight();
        [...this.measureElement.children].forEach((node, index) => {
            this.rows.set(first + index, Math.max(1, Math.round(node.offsetHeight / rowHeight)));
        });
        this.measureElement.replaceChildren();
    }

    // `line` laid out alone in the hidden copy: its text node, the box of
    // its first row and its length.
    layout(line) {
        if (this.laidOut?.line !== line) {
            const node = lineElement(this.lineTexts(line, line + 1)[0] ?? '');
            this.measureElement.replaceChildren(node);
            const box = node.getBoundingClientRect();
            this.laidOut = { line, text: node.firstChild, left: box.left, top: box.top, length: node.textContent.length };
        }
        return this.laidOut;
    }

    // Empties the hidden copy once the model has its answers, so that the
    // box holds only the lines it shows.
    release() {
        this.measureElement.replaceChildren();
        this.laidOut = null;
    }

    // The rectangle of the character at `column` of the laid-out line.
    characterRect(laidOut, column) {
        const range = document.createRange();
        range.setStart(laidOut.text, column);
        range.setEnd(laidOut.text, column + 1);
        return range.getClientRects()[0] || range.getBoundingClientRect();
    }

    // The row of the laid-out line that the character at `column` is on.
    rowOfCharacter(laidOut, column) {
        const rect = this.characterRect(laidOut, column);
        return Math.max(0, Math.floor((rect.top + rect.height / 2 - laidOut.top) / this.rowHeight()));
    }

    // The first column in [from, to) that `holds` is true for, when it is
    // false before and true after some column; `to` when none.
    static firstColumn(from, to, holds) {
        let low = from;
        let high = to;
        while (low < high) {
            const middle = Math.floor((low + high) / 2);
            if (holds(middle)) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return low;
    }

    rowStart(line, row) {
        const laidOut = this.layout(line);
        if (!laidOut.text) {
            return 0;
        }
        return OutputViewMetrics.firstColumn(0, laidOut.length,
            (column) => this.rowOfCharacter(laidOut, column) >= row);
    }

    // A caret before `column` on `row`: at the left of the character after
    // it when that character is on the row, else at the right of the one
    // before it (the end of a row or of the line).
    caretX(line, row, column) {
        const laidOut = this.layout(line);
        if (!laidOut.text) {
            return 0;
        }
        if (column < laidOut.length && this.rowOfCharacter(laidOut, column) === row) {
            return this.characterRect(laidOut, column).left - laidOut.left;
        }
        return column > 0 ? this.characterRect(laidOut, Math.min(column, laidOut.length) - 1).right - laidOut.left : 0;
    }

    // The column on `row` nearest to `x`: before the first character whose
    // middle is right of `x`. A wrapped row ends before its last character,
    // the space it broke at, since the place after it starts the next row.
    columnAt(line, row, x) {
        const laidOut = this.layout(line);
        if (!laidOut.text) {
            return 0;
        }
        const start = row > 0 ? this.rowStart(line, row) : 0;
        const next = this.rowStart(line, row + 1);
        const end = next < laidOut.length ? Math.max(start, next - 1) : laidOut.length;
        return OutputViewMetrics.firstColumn(start, end, (column) => {
            const rect = this.characterRect(laidOut, column);
            return rect.left + rect.width / 2 - laidOut.left > x;
        });
    }
}

// One line of a box as an element, without its selection.
export function lineElement(text) {
    const node = document.createElement('div');
    node.className = 'memo-line';
    node.textContent = text;
    return node;
}
