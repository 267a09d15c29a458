// The campaign's journal as a list box, newest entry first, that holds an
// element only for the entries in sight: a journal of years stays as light
// as one of a session. Each entry is a few lines (its heading and what it
// gave each character), wrapped to the list's width, never cut: an entry's
// height is known only once it is laid out, so the list starts from the
// line counts the core gives once per change of the journal and corrects
// each entry's height as it comes into sight, keeping the entry at the top
// of the list where it was.

// Entries made beyond the visible ones, so that a small scroll shows no gap.
const overscan = 4;
// The line under each entry, in pixels: part of its height.
const separator = 1;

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
        this.lineCounts = [];
        // Each row's height in pixels (an estimate until `measured`), and
        // their running sums: row i spans [starts[i], starts[i + 1]).
        this.heights = new Float64Array(0);
        this.measured = new Uint8Array(0);
        this.starts = new Float64Array(1);
        this.selected = -1;
        this.lineHeight = 0;
        this.width = -1;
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
    // first; row `selected` is selected (-1: none). Entries are only ever
    // appended, so a longer journal keeps the heights measured of the rows
    // it had, moved down by the rows added above them.
    setRows(lineCounts, selected) {
        const added = lineCounts.length - this.heights.length;
        const heights = new Float64Array(lineCounts.length);
        const measured = new Uint8Array(lineCounts.length);
        if (added >= 0) {
            heights.set(this.heights, added);
            measured.set(this.measured, added);
        }
        this.lineCounts = lineCounts;
        this.heights = heights;
        this.measured = measured;
        // An undo rewords the entry it takes: what is in sight is measured again.
        for (let index = this.shown.first + Math.max(added, 0); index < this.shown.end + added; ++index) {
            this.measured[index] = 0;
        }
        this.estimate();
        this.selected = Math.min(selected, this.count - 1);
        this.shown = { first: 0, end: 0 };
        this.sum();
        this.paint();
    }

    // Rows not measured at the list's width get their line count's height.
    estimate() {
        for (let index = 0; index < this.lineCounts.length; ++index) {
            if (!this.measured[index]) {
                this.heights[index] = this.lineCounts[index] * this.lineHeight + separator;
            }
        }
    }

    sum() {
        this.starts = new Float64Array(this.heights.length + 1);
        for (let index = 0; index < this.heights.length; ++index) {
            this.starts[index + 1] = this.starts[index] + this.heights[index];
        }
        this.space.style.height = `${this.starts[this.count]}px`;
    }

    // A new width or line height wraps every entry anew.
    layoutChanged() {
        const lineHeight = parseFloat(getComputedStyle(this.element).getPropertyValue('--journal-line')) || 16;
        const width = this.element.clientWidth;
        if (lineHeight !== this.lineHeight || width !== this.width) {
            this.lineHeight = lineHeight;
            this.width = width;
            this.measured.fill(0);
            this.estimate();
            this.sum();
        }
        this.shown = { first: 0, end: 0 };
        this.paint();
    }

    // The row that covers pixel `y` of the list.
    rowAt(y) {
        let low = 0;
        let high = this.count;
        while (high - low > 1) {
            const middle = (low + high) >> 1;
            if (this.starts[middle] <= y) {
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
        // Measuring what came into sight can bring more into sight: a few
        // rounds settle it (each measures only rows not measured before).
        for (let round = 0; round < 4; ++round) {
            const top = this.element.scrollTop;
            const first = Math.max(0, this.rowAt(top) - overscan);
            const end = Math.min(this.count, this.rowAt(top + this.element.clientHeight) + 1 + overscan);
            if (first === this.shown.first && end === this.shown.end) {
                break;
            }
            this.shown = { first, end };
            this.space.replaceChildren(...this.rowsOf(first, end).map((row, offset) => this.rowElement(row, first + offset)));
            this.measure();
        }
        this.markSelected();
    }

    // Takes the heights of the rows shown, as laid out; when rows above the
    // one at the top of the list change, the list scrolls by as much, so
    // what the user reads stays put.
    measure() {
        const anchor = this.rowAt(this.element.scrollTop);
        let shift = 0;
        let changed = false;
        for (const option of this.space.children) {
            const index = Number(option.dataset.index);
            if (this.measured[index]) {
                continue;
            }
            const height = option.offsetHeight;
            this.measured[index] = 1;
            if (height > 0 && height !== this.heights[index]) {
                if (index < anchor) {
                    shift += height - this.heights[index];
                }
                this.heights[index] = height;
                changed = true;
            }
        }
        if (!changed) {
            return;
        }
        this.sum();
        for (const option of this.space.children) {
            option.style.top = `${this.starts[Number(option.dataset.index)]}px`;
        }
        if (shift !== 0) {
            this.element.scrollTop += shift;
        }
    }

    rowElement(row, index) {
        const option = document.createElement('div');
        option.setAttribute('role', 'option');
        option.id = `JournalEntry${row.id}`;
        option.dataset.index = index;
        option.className = row.undone ? 'journal-entry undone' : 'journal-entry';
        option.style.top = `${this.starts[index]}px`;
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
        this.reveal();
        this.paint();
        // Its height is known once it has been laid out.
        this.reveal();
        this.onSelect(this.selected);
    }

    reveal() {
        const top = this.starts[this.selected];
        const bottom = this.starts[this.selected + 1];
        if (top < this.element.scrollTop) {
            this.element.scrollTop = top;
        } else if (bottom > this.element.scrollTop + this.element.clientHeight) {
            this.element.scrollTop = Math.min(top, bottom - this.element.clientHeight);
        }
    }

    onKey(event) {
        const page = Math.max(1, this.rowAt(this.element.scrollTop + this.element.clientHeight)
            - this.rowAt(this.element.scrollTop));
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
