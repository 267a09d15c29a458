'use strict';

// The output box: a read-only, word-wrapped view of a listing that keeps no
// copy of its lines. It asks the listing for the few lines it shows, so a box
// of two billion lines costs what one of ten does; only those lines are in the
// page. Browsers cannot make an element 2^31 lines tall, so the box has a
// scroll bar of its own whose whole length maps the whole listing. It scrolls
// by whole lines; after the last line comes an empty one, as in any text box
// that lines were added to. A selection is two places (line and column in
// UTF-16 code units), and text is made only when it is copied.

const autoScrollIntervalMs = 50;
const wheelLinesPerNotch = 3;
const wheelPixelsPerNotch = 100;

function comparePositions(a, b) {
    return a.line !== b.line ? a.line - b.line : a.col - b.col;
}

function isWordCharacter(character) {
    return /[\p{L}\p{N}_]/u.test(character);
}

class OutputBoxView {
    // `listing` gives count, line(i) and lines(first, end); `texts` holds the
    // window's copy limit and its message; `showMessage(kind, text)` shows a
    // modal message; `readerWindow(top, shownLast, caret, lastLine)` gives the
    // {first, last} lines a screen reader gets.
    constructor(element, texts, showMessage, readerWindow) {
        this.element = element;
        this.texts = texts;
        this.showMessage = showMessage;
        this.readerWindow = readerWindow;
        this.listing = { count: 0, line: () => '', lines: () => '' };
        this.top = 0;
        this.maxTop = 0;
        this.fullyVisibleEnd = 1;
        this.selection = { anchor: { line: 0, col: 0 }, cursor: { line: 0, col: 0 } };
        this.desiredCol = -1;
        this.desiredX = -1;
        this.wheelPixels = 0;
        this.dragging = false;
        this.autoScroll = 0;
        this.autoScrollTimer = 0;
        this.lastPointer = { x: 0, y: 0 };
        this.build();
        this.listen();
        // The first range is taken when the box is first laid out, with the
        // rest of the page, rather than laying the page out early for it.
        new ResizeObserver(() => this.updateRange()).observe(this.linesElement);
    }

    build() {
        const make = (tag, className) => {
            const node = document.createElement(tag);
            node.className = className;
            return node;
        };
        this.linesElement = make('div', 'memo-lines');
        // A screen reader reads the reader's text area instead.
        this.linesElement.setAttribute('aria-hidden', 'true');
        this.readerArea = this.element.querySelector('.memo-reader');
        this.reader = new BoxReader(this.readerArea, (anchor, cursor) => {
            this.selection = { anchor: this.reader.positionAt(anchor), cursor: this.reader.positionAt(cursor) };
            this.desiredCol = -1;
            this.desiredX = -1;
            this.ensureCursorVisible();
        });
        this.measureElement = make('div', 'memo-lines memo-measure');
        this.measureElement.setAttribute('aria-hidden', 'true');
        this.caretElement = make('div', 'caret');
        this.caretElement.setAttribute('aria-hidden', 'true');
        this.bar = new LineScrollBar({
            step: (lines) => this.setTop(this.top + lines),
            page: (direction) => this.setTop(this.top + direction * this.pageStep()),
            moveTo: (fraction) => this.setTop(fraction * this.maxTop),
        });
        this.element.append(this.linesElement, this.measureElement, this.bar.element);
        this.copier = new BackgroundCopy(document.getElementById('Notice'), (lines, limit) =>
            this.showMessage('warning', this.tooLargeToCopyText(lines, limit)));
        this.menu = new BoxMenu(this.element, this.readerArea, {
            canCopy: () => this.copiedLineCount() > 0,
            // The copy event is where the box's text and its limit are handled.
            copy: () => document.execCommand('copy'),
            selectAll: () => this.selectAll(),
            caretPoint: () => this.caretPoint(),
        });
    }

    listen() {
        const on = (target, type, handler, options) =>
            target.addEventListener(type, handler.bind(this), options);
        on(this.element, 'keydown', this.onKeyDown);
        on(this.element, 'focusin', this.paint);
        on(this.element, 'focusout', this.paint);
        on(this.element, 'wheel', this.onWheel, { passive: false });
        on(this.linesElement, 'mousedown', this.onMouseDown);
        on(this.linesElement, 'dblclick', this.onDoubleClick);
        on(this.linesElement, 'pointerdown', this.onTouchStart);
        on(window, 'mousemove', this.onMouseMove);
        on(window, 'mouseup', this.onMouseUp);
        on(document, 'copy', this.onCopy);
    }

    // Shows a new listing: back to its top, nothing selected.
    setListing(listing) {
        this.listing = listing;
        this.top = 0;
        this.selection = { anchor: { line: 0, col: 0 }, cursor: { line: 0, col: 0 } };
        this.desiredCol = -1;
        this.desiredX = -1;
        this.menu.close();
        this.copier.cancel();
        this.updateRange();
    }

    displayCount() {
        return this.listing.count + 1;
    }

    text(line) {
        return line < this.listing.count ? this.listing.line(line) : '';
    }

    documentEnd() {
        const last = this.displayCount() - 1;
        return { line: last, col: this.text(last).length };
    }

    rowHeight() {
        return parseFloat(getComputedStyle(this.linesElement).lineHeight) || 13;
    }

    visibleRows() {
        return Math.max(1, Math.floor(this.linesElement.clientHeight / this.rowHeight()));
    }

    // The first line from which the lines up to (not including) `end` fit
    // below the top, `rowsTaken` rows being used already. Lays out only the
    // lines that can fit, in a hidden copy of the box.
    firstLineFittingAbove(end, rowsTaken = 0) {
        const height = this.linesElement.clientHeight;
        const first = Math.max(0, end - this.visibleRows());
        const fragment = document.createDocumentFragment();
        for (let line = first; line < end; ++line) {
            fragment.append(this.lineElement(line, null));
        }
        this.measureElement.replaceChildren(fragment);
        let used = rowsTaken * this.rowHeight();
        let top = end;
        const children = this.measureElement.children;
        for (let index = children.length - 1; index >= 0; --index) {
            const lineHeight = children[index].offsetHeight;
            if (used + lineHeight > height) {
                break;
            }
            used += lineHeight;
            --top;
        }
        this.measureElement.replaceChildren();
        return top;
    }

    updateRange() {
        const count = this.displayCount();
        this.maxTop = Math.min(this.firstLineFittingAbove(count), count - 1);
        this.setTop(this.top);
    }

    setTop(line) {
        this.top = Math.max(0, Math.min(Math.round(line), this.maxTop));
        this.paint();
    }

    // One line as an element: its text, the selected part highlighted, and the
    // selected line break as a small block after it.
    lineElement(line, selection) {
        const node = document.createElement('div');
        node.className = 'memo-line';
        node.dataset.line = String(line);
        const text = this.text(line);
        let from = 0;
        let to = 0;
        let breakSelected = false;
        if (selection) {
            const begin = selection.begin;
            const end = selection.end;
            if (line >= begin.line && line <= end.line) {
                from = line === begin.line ? begin.col : 0;
                to = line === end.line ? end.col : text.length;
                breakSelected = line < end.line;
            }
        }
        const cuts = [...new Set([0, from, to, text.length])].sort((a, b) => a - b);
        for (let index = 0; index < cuts.length; ++index) {
            const start = cuts[index];
            const stop = index + 1 < cuts.length ? cuts[index + 1] : start;
            if (stop > start) {
                const piece = text.slice(start, stop);
                if (start >= from && stop <= to && to > from) {
                    const span = document.createElement('span');
                    span.className = 'sel';
                    span.textContent = piece;
                    node.append(span);
                } else {
                    node.append(document.createTextNode(piece));
                }
            }
        }
        if (breakSelected) {
            const mark = document.createElement('span');
            mark.className = 'sel line-break';
            mark.setAttribute('aria-hidden', 'true');
            node.append(mark);
        }
        return node;
    }

    paint() {
        const begin = this.selectionBegin();
        const end = this.selectionEnd();
        const nothingSelected = comparePositions(begin, end) === 0;
        const selection = {
            begin: nothingSelected ? { line: -1, col: 0 } : begin,
            end: nothingSelected ? { line: -1, col: 0 } : end,
        };
        // Every line takes at least one row, so this many lines fill the box.
        const last = Math.min(this.displayCount(), this.top + this.visibleRows() + 1);
        const fragment = document.createDocumentFragment();
        for (let line = this.top; line < last; ++line) {
            fragment.append(this.lineElement(line, selection));
        }
        this.linesElement.replaceChildren(fragment);
        const height = this.linesElement.clientHeight;
        this.fullyVisibleEnd = this.top + 1;
        for (const child of this.linesElement.children) {
            if (child.offsetTop + child.offsetHeight > height) {
                break;
            }
            this.fullyVisibleEnd = Number(child.dataset.line) + 1;
        }
        this.paintCaret();
        this.bar.paint(this.top, this.maxTop, this.fullyVisibleEnd - this.top, this.displayCount());
        const lastLine = this.displayCount() - 1;
        const read = this.readerWindow(this.top, this.fullyVisibleEnd - 1, this.selection.cursor.line, lastLine);
        this.reader.update(read.first, read.last, lastLine, (line) => this.text(line),
            this.selection.anchor, this.selection.cursor);
    }

    hasFocus() {
        return document.activeElement === this.readerArea;
    }

    // Where the box's menu opens from the keyboard: below the caret, or at
    // the box's top left while the caret is scrolled away.
    caretPoint() {
        const rect = this.caretRect(this.selection.cursor);
        const box = this.linesElement.getBoundingClientRect();
        return rect ? { x: rect.left, y: rect.bottom } : { x: box.left, y: box.top };
    }

    // The caret is drawn over the text where caretRect places it, so that at a
    // wrap it starts the next row, as in the window.
    paintCaret() {
        const rect = this.hasFocus() ? this.caretRect(this.selection.cursor) : null;
        if (!rect) {
            return;
        }
        const box = this.linesElement.getBoundingClientRect();
        this.caretElement.style.left = `${rect.left - box.left}px`;
        this.caretElement.style.top = `${rect.top - box.top + this.linesElement.scrollTop}px`;
        this.linesElement.append(this.caretElement);
    }

    selectionBegin() {
        const { anchor, cursor } = this.selection;
        return comparePositions(anchor, cursor) <= 0 ? anchor : cursor;
    }

    selectionEnd() {
        const { anchor, cursor } = this.selection;
        return comparePositions(anchor, cursor) <= 0 ? cursor : anchor;
    }

    // Lines of the next page: the last line wholly shown becomes the first,
    // so paging never skips a line.
    pageStep() {
        return Math.max(1, this.fullyVisibleEnd - this.top - 1);
    }

    ensureCursorVisible() {
        const line = this.selection.cursor.line;
        if (line < this.top) {
            this.setTop(line);
        } else if (line >= this.fullyVisibleEnd) {
            this.setTop(this.firstLineFittingAbove(line + 1));
        } else {
            this.paint();
        }
    }

    moveCursorTo(position, extend) {
        this.selection.cursor = position;
        if (!extend) {
            this.selection.anchor = position;
        }
        this.ensureCursorVisible();
    }

    previousPosition(from, byWord) {
        if (from.col === 0) {
            return from.line > 0 ? { line: from.line - 1, col: this.text(from.line - 1).length } : from;
        }
        const text = this.text(from.line);
        let col = from.col - 1;
        if (col > 0 && /[\uDC00-\uDFFF]/.test(text[col]) && /[\uD800-\uDBFF]/.test(text[col - 1])) {
            --col;
        }
        if (byWord) {
            col = from.col;
            while (col > 0 && !isWordCharacter(text[col - 1])) --col;
            while (col > 0 && isWordCharacter(text[col - 1])) --col;
        }
        return { line: from.line, col };
    }

    nextPosition(from, byWord) {
        const text = this.text(from.line);
        if (from.col >= text.length) {
            return from.line + 1 < this.displayCount() ? { line: from.line + 1, col: 0 } : from;
        }
        let col = from.col + 1;
        if (col < text.length && /[\uD800-\uDBFF]/.test(text[col - 1]) && /[\uDC00-\uDFFF]/.test(text[col])) {
            ++col;
        }
        if (byWord) {
            col = from.col;
            while (col < text.length && isWordCharacter(text[col])) ++col;
            while (col < text.length && !isWordCharacter(text[col])) ++col;
        }
        return { line: from.line, col };
    }

    // The caret's place on screen, when its line is shown: the left edge and
    // row of the character after it (of the one before it at the end of the
    // line), so that a caret at a wrap belongs to the row it starts.
    caretRect(position) {
        const lineNode = this.linesElement.querySelector(`[data-line="${position.line}"]`);
        if (!lineNode) {
            return null;
        }
        const walker = document.createTreeWalker(lineNode, NodeFilter.SHOW_TEXT);
        const atEnd = position.col >= this.text(position.line).length;
        const target = atEnd ? position.col - 1 : position.col;
        let offset = target;
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            if (offset < node.data.length) {
                const range = document.createRange();
                range.setStart(node, offset);
                range.setEnd(node, offset + 1);
                const rect = range.getClientRects()[0] || range.getBoundingClientRect();
                return { left: atEnd ? rect.right : rect.left, top: rect.top, bottom: rect.bottom };
            }
            offset -= node.data.length;
        }
        const rect = lineNode.getBoundingClientRect();
        return { left: rect.left, top: rect.top, bottom: rect.top + this.rowHeight() };
    }

    // Up and Down move by rows on screen, as wrapped text does, keeping the x
    // the caret had when they started.
    rowMove(from, direction) {
        this.ensureCursorVisible();
        let rect = this.caretRect(from);
        if (!rect) {
            return this.lineMove(from, direction);
        }
        if (this.desiredX < 0) {
            this.desiredX = rect.left;
        }
        const box = this.linesElement.getBoundingClientRect();
        const half = this.rowHeight() / 2;
        const targetY = () => (direction < 0 ? rect.top - half : rect.bottom + half);
        if (targetY() < box.top || targetY() >= box.bottom) {
            const top = this.top;
            this.setTop(top + direction);
            rect = this.caretRect(from);
            if (this.top === top || !rect || targetY() < box.top || targetY() >= box.bottom) {
                return from; // nothing above or below
            }
        }
        return this.positionAt(this.desiredX, targetY());
    }

    // Home and End go to the start and end of the caret's row on screen; a
    // wrapped row ends before the space it broke at.
    rowBoundary(from, toEnd) {
        this.ensureCursorVisible();
        const rect = this.caretRect(from);
        const text = this.text(from.line);
        if (!rect) {
            return { line: from.line, col: toEnd ? text.length : 0 };
        }
        const box = this.linesElement.getBoundingClientRect();
        const position = this.positionAt(toEnd ? box.right - 1 : box.left, (rect.top + rect.bottom) / 2);
        if (position.line !== from.line) {
            return { line: from.line, col: toEnd ? text.length : 0 };
        }
        if (toEnd && position.col > 0 && position.col < text.length && /\s/.test(text[position.col - 1])) {
            --position.col;
        }
        return position;
    }

    // Paging keeps the column the caret had when it started.
    lineMove(from, lines) {
        if (this.desiredCol < 0) {
            this.desiredCol = from.col;
        }
        const line = Math.max(0, Math.min(from.line + lines, this.displayCount() - 1));
        return { line, col: Math.min(this.desiredCol, this.text(line).length) };
    }

    pageMove(direction, extend) {
        this.desiredX = -1;
        const step = this.pageStep() * direction;
        const target = this.lineMove(this.selection.cursor, step);
        // The view moves with the caret, so the caret keeps its place on screen.
        const moved = target.line - this.selection.cursor.line;
        this.top = Math.max(0, Math.min(this.top + moved, this.maxTop));
        this.paint();
        this.moveCursorTo(target, extend);
    }

    onKeyDown(event) {
        const control = event.ctrlKey || event.metaKey;
        const extend = event.shiftKey;
        const cursor = this.selection.cursor;
        let target;
        let keepsColumn = false;
        switch (event.key) {
        case 'ArrowLeft':
            target = this.previousPosition(cursor, control);
            break;
        case 'ArrowRight':
            target = this.nextPosition(cursor, control);
            break;
        case 'ArrowUp':
            target = this.rowMove(cursor, -1);
            keepsColumn = true;
            break;
        case 'ArrowDown':
            target = this.rowMove(cursor, 1);
            keepsColumn = true;
            break;
        case 'Home':
            target = control ? { line: 0, col: 0 } : this.rowBoundary(cursor, false);
            break;
        case 'End':
            target = control ? this.documentEnd() : this.rowBoundary(cursor, true);
            break;
        case 'Escape':
            this.menu.close();
            return;
        case 'PageUp':
        case 'PageDown':
            event.preventDefault();
            this.pageMove(event.key === 'PageUp' ? -1 : 1, extend);
            return;
        case 'a':
        case 'A':
            if (!control) {
                return;
            }
            event.preventDefault();
            this.selectAll();
            return;
        default:
            return;
        }
        event.preventDefault();
        const keptX = this.desiredX;
        this.moveCursorTo(target, extend);
        this.desiredX = keepsColumn ? keptX : -1;
        this.desiredCol = -1;
    }

    onWheel(event) {
        event.preventDefault();
        const pixels = event.deltaMode === WheelEvent.DOM_DELTA_LINE
            ? event.deltaY * wheelPixelsPerNotch / wheelLinesPerNotch
            : event.deltaMode === WheelEvent.DOM_DELTA_PAGE
                ? event.deltaY * this.pageStep() * wheelPixelsPerNotch / wheelLinesPerNotch
                : event.deltaY;
        this.wheelPixels += pixels;
        const lines = Math.trunc(this.wheelPixels * wheelLinesPerNotch / wheelPixelsPerNotch);
        if (lines !== 0) {
            this.wheelPixels -= lines * wheelPixelsPerNotch / wheelLinesPerNotch;
            this.setTop(this.top + lines);
        }
    }

    // The place under a point of the page, clamped to the box.
    positionAt(x, y) {
        const box = this.linesElement.getBoundingClientRect();
        const clampedY = Math.max(box.top, Math.min(y, box.bottom - 1));
        const clampedX = Math.max(box.left, Math.min(x, box.right - 1));
        let node = null;
        let offset = 0;
        if (document.caretPositionFromPoint) {
            const hit = document.caretPositionFromPoint(clampedX, clampedY);
            if (hit) {
                node = hit.offsetNode;
                offset = hit.offset;
            }
        } else if (document.caretRangeFromPoint) {
            const hit = document.caretRangeFromPoint(clampedX, clampedY);
            if (hit) {
                node = hit.startContainer;
                offset = hit.startOffset;
            }
        }
        const lineNode = node && (node.nodeType === Node.TEXT_NODE ? node.parentElement : node)
            ?.closest('.memo-line');
        if (!lineNode || !this.linesElement.contains(lineNode)) {
            return this.positionBelowLines(clampedY);
        }
        const line = Number(lineNode.dataset.line);
        if (node.nodeType !== Node.TEXT_NODE) {
            const rect = lineNode.getBoundingClientRect();
            return { line, col: clampedX > rect.left + 4 ? this.text(line).length : 0 };
        }
        let col = offset;
        const walker = document.createTreeWalker(lineNode, NodeFilter.SHOW_TEXT);
        for (let text = walker.nextNode(); text && text !== node; text = walker.nextNode()) {
            col += text.data.length;
        }
        return { line, col };
    }

    positionBelowLines(y) {
        for (const child of this.linesElement.querySelectorAll('.memo-line')) {
            const rect = child.getBoundingClientRect();
            if (y < rect.bottom) {
                const line = Number(child.dataset.line);
                return { line, col: this.text(line).length };
            }
        }
        const lines = this.linesElement.querySelectorAll('.memo-line');
        const last = lines[lines.length - 1];
        if (last) {
            const line = Number(last.dataset.line);
            return { line, col: this.text(line).length };
        }
        return this.documentEnd();
    }

    onMouseDown(event) {
        if (event.button !== 0) {
            return;
        }
        event.preventDefault();
        this.readerArea.focus({ preventScroll: true });
        this.desiredCol = -1;
        this.desiredX = -1;
        this.dragging = true;
        this.lastPointer = { x: event.clientX, y: event.clientY };
        this.moveCursorTo(this.positionAt(event.clientX, event.clientY), event.shiftKey);
    }

    onMouseMove(event) {
        if (!this.dragging) {
            return;
        }
        if ((event.buttons & 1) === 0) {
            this.onMouseUp();
            return;
        }
        this.lastPointer = { x: event.clientX, y: event.clientY };
        const box = this.linesElement.getBoundingClientRect();
        this.autoScroll = event.clientY < box.top ? -1 : event.clientY >= box.bottom ? 1 : 0;
        if (this.autoScroll !== 0 && !this.autoScrollTimer) {
            this.autoScrollTimer = setInterval(() => this.onAutoScroll(), autoScrollIntervalMs);
        } else if (this.autoScroll === 0) {
            this.stopAutoScroll();
        }
        this.moveCursorTo(this.positionAt(event.clientX, event.clientY), true);
    }

    // While a drag holds the mouse beyond the box, the view keeps scrolling.
    onAutoScroll() {
        this.setTop(this.top + this.autoScroll);
        const box = this.linesElement.getBoundingClientRect();
        const y = this.autoScroll < 0 ? box.top : box.bottom - 1;
        this.moveCursorTo(this.positionAt(this.lastPointer.x, y), true);
    }

    stopAutoScroll() {
        clearInterval(this.autoScrollTimer);
        this.autoScrollTimer = 0;
    }

    onMouseUp() {
        this.dragging = false;
        this.stopAutoScroll();
    }

    onDoubleClick(event) {
        const position = this.positionAt(event.clientX, event.clientY);
        const text = this.text(position.line);
        let begin = position.col;
        let end = position.col;
        while (begin > 0 && isWordCharacter(text[begin - 1])) --begin;
        while (end < text.length && isWordCharacter(text[end])) ++end;
        if (begin === end && end < text.length) {
            ++end; // not on a word: the character itself
        }
        this.selection.anchor = { line: position.line, col: begin };
        this.moveCursorTo({ line: position.line, col: end }, true);
    }

    // A finger scrolls the lines, and a flick glides on (touch_scroll.js).
    onTouchStart(event) {
        if (event.pointerType !== 'touch') {
            return;
        }
        dragWithMomentum(this.linesElement, event, () => this.rowHeight(), (lines) => {
            const top = this.top;
            this.setTop(top + lines);
            return this.top !== top;
        });
    }

    selectAll() {
        // Like a text box's select-all: the caret goes to the end, the view stays.
        this.selection = { anchor: { line: 0, col: 0 }, cursor: this.documentEnd() };
        this.desiredCol = -1;
        this.desiredX = -1;
        this.paint();
    }

    // How many lines give text to a copy: a selection that ends at the start
    // of a line takes only the break before it.
    copiedLineCount() {
        const begin = this.selectionBegin();
        const end = this.selectionEnd();
        if (comparePositions(begin, end) === 0) {
            return 0;
        }
        const span = end.line - begin.line;
        return end.col > 0 ? span + 1 : span;
    }

    // The selection's text as its first line's part, the whole lines
    // [first, end) in between, which the core makes, and its last line's part.
    selectionParts() {
        const begin = this.selectionBegin();
        const end = this.selectionEnd();
        if (begin.line === end.line) {
            return { head: this.text(begin.line).slice(begin.col, end.col), first: 0, end: 0, tail: '' };
        }
        return {
            head: `${this.text(begin.line).slice(begin.col)}\n`,
            first: begin.line + 1,
            end: Math.min(end.line, this.listing.count),
            tail: this.text(end.line).slice(0, end.col),
        };
    }

    selectedText() {
        const parts = this.selectionParts();
        // The lines in between come from the core in one piece.
        const middle = parts.first < parts.end ? this.listing.lines(parts.first, parts.end) : '';
        return `${parts.head}${middle}${parts.tail}`;
    }

    onCopy(event) {
        if (!this.hasFocus()) {
            return;
        }
        event.preventDefault();
        const lines = this.copiedLineCount();
        if (lines === 0) {
            return;
        }
        this.copier.cancel();
        if (lines > this.texts.maxCopyLines) {
            this.showMessage('warning', this.tooLargeToCopyText(lines, this.texts.maxCopyLines));
            return;
        }
        if (lines > syncCopyLines) {
            this.copier.start(this.selectionParts(), lines, (first, end) => this.listing.lines(first, end));
            return;
        }
        event.clipboardData.setData('text/plain', this.selectedText());
    }

    tooLargeToCopyText(lines, limit) {
        return this.texts.tooLargeToCopy
            .replace('%1', groupedDigits(lines))
            .replace('%2', groupedDigits(limit));
    }
}
