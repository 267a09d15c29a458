// The campaign's journal as a list box, newest entry first, that holds an
// element only for the entries in sight: a journal of years stays as light
// as one of a session. Each entry is a few lines (its heading and what it
// gave each character), all of one height, so where an entry sits is a sum
// of line counts the core gives once per change of the journal.

// Entries made beyond the visible ones, so that a small scroll shows no gap.
const overscan = 4;

export class JournalList {
    // `element` is the scrolling list box; `rowsOf(first, end)` the core's
    // rows [first, end) ({id, undone, lines}: the entry's title, then one
    // line per character it reached);
    // `onSelect(index)` hears a change of the selected row.
    constructor(element, rowsOf, onSelect) {
        this.element = element;
        this.rowsOf = rowsOf;
        this.onSelect = onSelect;
        this.space = element.querySelector('.journal-space');
        this.starts = new Float64Array(1);
        this.selected = -1;
        this.lineHeight = 0;
        this.shown = { first: 0, end: 0 };
        element.addEventListener('scroll', () => this.paint());
        element.addEventListener('keydown', (event) => this.onKey(event));
        element.addEventListener('click', (event) => {
            const row = event.target.closest('[role="option"]');
            if (row) {
                this.select(Number(row.dataset.index));
            }
        });
        new ResizeObserver(() => this.layoutChanged()).observe(element);
    }

    get count() {
        return this.starts.length - 1;
    }

    // The journal changed: `lineCounts` are its rows' line counts, newest
    // first; row `selected` is selected (-1: none).
    setRows(lineCounts, selected) {
        this.starts = new Float64Array(lineCounts.length + 1);
        for (let index = 0; index < lineCounts.length; ++index) {
            this.starts[index + 1] = this.starts[index] + lineCounts[index];
        }
        this.selected = Math.min(selected, this.count - 1);
        this.shown = { first: 0, end: 0 };
        this.layoutChanged();
    }

    layoutChanged() {
        this.lineHeight = parseFloat(getComputedStyle(this.element).getPropertyValue('--journal-line')) || 16;
        this.space.style.height = `${this.starts[this.count] * this.lineHeight}px`;
        this.shown = { first: 0, end: 0 };
        this.paint();
    }

    // The row whose lines cover line `line`.
    rowAtLine(line) {
        let low = 0;
        let high = this.count;
        while (high - low > 1) {
            const middle = (low + high) >> 1;
            if (this.starts[middle] <= line) {
                low = middle;
            } else {
                high = middle;
            }
        }
        return low;
    }

    paint() {
        if (this.count === 0) {
            this.space.replaceChildren();
            this.element.removeAttribute('aria-activedescendant');
            return;
        }
        const top = this.element.scrollTop / this.lineHeight;
        const bottom = (this.element.scrollTop + this.element.clientHeight) / this.lineHeight;
        const first = Math.max(0, this.rowAtLine(top) - overscan);
        const end = Math.min(this.count, this.rowAtLine(bottom) + 1 + overscan);
        if (first !== this.shown.first || end !== this.shown.end) {
            this.shown = { first, end };
            this.space.replaceChildren(...this.rowsOf(first, end).map((row, offset) => this.rowElement(row, first + offset)));
        }
        this.markSelected();
    }

    rowElement(row, index) {
        const option = document.createElement('div');
        option.setAttribute('role', 'option');
        option.id = `JournalEntry${row.id}`;
        option.dataset.index = index;
        option.className = row.undone ? 'journal-entry undone' : 'journal-entry';
        option.style.top = `${this.starts[index] * this.lineHeight}px`;
        option.style.height = `${(this.starts[index + 1] - this.starts[index]) * this.lineHeight}px`;
        option.setAttribute('aria-posinset', index + 1);
        option.setAttribute('aria-setsize', this.count);
        option.append(...row.lines.map((text, line) => {
            const part = document.createElement('div');
            part.className = line === 0 ? 'entry-head' : 'entry-change';
            part.textContent = text;
            return part;
        }));
        return option;
    }

    markSelected() {
        let active = null;
        for (const option of this.space.children) {
            const selected = Number(option.dataset.index) === this.selected;
            option.setAttribute('aria-selected', selected);
            if (selected) {
                active = option;
            }
        }
        if (active) {
            this.element.setAttribute('aria-activedescendant', active.id);
        } else {
            this.element.removeAttribute('aria-activedescendant');
        }
    }

    // Selects row `index` and scrolls it into sight.
    select(index) {
        if (this.count === 0) {
            return;
        }
        this.selected = Math.max(0, Math.min(this.count - 1, index));
        const top = this.starts[this.selected] * this.lineHeight;
        const bottom = this.starts[this.selected + 1] * this.lineHeight;
        if (top < this.element.scrollTop) {
            this.element.scrollTop = top;
        } else if (bottom > this.element.scrollTop + this.element.clientHeight) {
            this.element.scrollTop = Math.min(top, bottom - this.element.clientHeight);
        }
        this.paint();
        this.onSelect(this.selected);
    }

    onKey(event) {
        const page = Math.max(1, this.rowAtLine((this.element.scrollTop + this.element.clientHeight) / this.lineHeight)
            - this.rowAtLine(this.element.scrollTop / this.lineHeight));
        const moves = {
            ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page,
            Home: -Infinity, End: Infinity,
        };
        if (!(event.key in moves) || event.altKey || event.ctrlKey || event.metaKey) {
            return;
        }
        event.preventDefault();
        const step = moves[event.key];
        if (this.selected < 0 || !Number.isFinite(step)) {
            this.select(step < 0 ? 0 : (Number.isFinite(step) ? 0 : this.count - 1));
        } else {
            this.select(this.selected + step);
        }
    }
}
