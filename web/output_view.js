// The view of an output box: a read-only, word-wrapped text box over the
// box's view model (core.OutputViewModel), which decides everything a user
// could see differ between the window and the page: the top line and its
// bounds, paging, the caret's moves, the selection, the scroll bar's place,
// what a copy takes and the lines a screen reader gets. The view measures
// lines when the model asks (output_view_metrics.js), paints the few lines
// shown, maps the keys, the mouse, the wheel and touch onto the model, and
// talks to the clipboard and to screen readers. Browsers cannot make an
// element 2^31 lines tall, so the box has a scroll bar of its own.

import { BackgroundCopy, comparePositions, syncCopyLines } from './box_copy.js';
import { BoxMenu } from './box_menu.js';
import { BoxReader } from './box_reader.js';
import { Notice } from './notice.js';
import { lineElement, OutputViewMetrics } from './output_view_metrics.js';
import { classedElement, LineScrollBar } from './scroll_bar.js';
import { dragWithMomentum } from './touch_scroll.js';

const autoScrollIntervalMs = 50;
const wheelLinesPerNotch = 3;
const wheelPixelsPerNotch = 100;

export class OutputView {
    // `core` is the WebAssembly core; `texts` holds the copy limit;
    // `showMessage(kind, text)` shows a modal message.
    constructor(element, core, texts, showMessage) {
        this.element = element;
        this.core = core;
        this.texts = texts;
        this.showMessage = showMessage;
        // The box last shown, as the command that filled it left it.
        this.box = new core.OutputBox();
        this.boxVersion = 0;
        this.dragging = false;
        this.autoScroll = 0;
        this.autoScrollTimer = 0;
        this.lastPointer = { x: 0, y: 0 };
        this.build();
        this.model = new core.OutputViewModel(this.metrics);
        // What the view last painted; nothing is measured before the box is
        // first laid out.
        const start = { line: 0, column: 0 };
        this.state = {
            top: 0, maxTop: 0, lineCount: 1, selection: { anchor: start, cursor: start }, caretRow: -1,
            reader: { first: 0, last: 0 }, scrollBar: { value: 0, maximum: 0 },
        };
        this.listen();
        // The first layout is taken when the box is first laid out, with the
        // rest of the page, rather than laying the page out early for it.
        new ResizeObserver(() => {
            this.metrics.changed();
            this.model.layoutChanged();
            this.paint();
        }).observe(this.linesElement);
    }

    build() {
        const make = classedElement;
        this.linesElement = make('div', 'memo-lines');
        // A screen reader reads the reader's text area instead.
        this.linesElement.setAttribute('aria-hidden', 'true');
        this.measureElement = make('div', 'memo-lines memo-measure');
        this.measureElement.setAttribute('aria-hidden', 'true');
        this.metrics = new OutputViewMetrics(this.linesElement, this.measureElement,
            (first, end) => this.model.lineTexts(first, end));
        this.readerArea = this.element.querySelector('.memo-reader');
        this.reader = new BoxReader(this.readerArea, (first, end) => this.model.lineTexts(first, end),
            (anchor, cursor) => this.change(() => this.model.setSelection(anchor, cursor)));
        this.caretElement = make('div', 'caret');
        this.caretElement.setAttribute('aria-hidden', 'true');
        this.bar = new LineScrollBar({
            step: (lines) => this.change(() => this.model.scrollLines(lines)),
            page: (direction) => this.change(() => this.model.scrollPage(direction)),
            moveTo: (fraction) => this.change(() =>
                this.model.scrollBarMoved(Math.round(fraction * this.state.scrollBar.maximum))),
        });
        this.element.append(this.linesElement, this.measureElement, this.bar.element);
        this.copier = new BackgroundCopy(new Notice(document.getElementById('Notice')), {
            copying: (lines, percent) => this.core.copyingText(lines, percent),
            copied: (lines) => this.core.copiedText(lines),
        }, (lines, limit) => this.showMessage('warning', this.tooLargeToCopyText(lines, limit)));
        this.menu = new BoxMenu(this.element, this.readerArea, this.texts, {
            canCopy: () => this.copiedLineCount() > 0,
            // The copy event is where the box's text and its limit are handled.
            copy: () => document.execCommand('copy'),
            selectAll: () => this.change(() => this.model.selectAll()),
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
        on(this.linesElement, 'pointerdown', this.onTouchStart);
        on(window, 'mousemove', this.onMouseMove);
        on(window, 'mouseup', this.onMouseUp);
        on(document, 'copy', this.onCopy);
    }

    // Shows `box` (core.OutputBox): back to its top, nothing selected.
    setBox(box) {
        this.box = box;
        ++this.boxVersion;
        this.metrics.changed();
        this.model.setBox(box);
        this.menu.close();
        this.copier.cancel();
        this.paint();
    }

    // Asks the model for a change, then shows it.
    change(action) {
        action();
        this.paint();
    }

    get top() {
        return this.state.top;
    }

    get maxTop() {
        return this.state.maxTop;
    }

    get selection() {
        return this.state.selection;
    }

    setTop(line) {
        this.change(() => this.model.setTopLine(line));
    }

    rowHeight() {
        return this.metrics.rowHeight();
    }

    hasFocus() {
        return document.activeElement === this.readerArea;
    }

    // How many lines give text to a copy.
    copiedLineCount() {
        return this.model.copyDecision(Infinity).lineCount;
    }

    // One line as an element: its text, the selected part highlighted, and the
    // selected line break as a small block after it.
    paintedLine(line, text, begin, end) {
        const node = lineElement('');
        node.dataset.line = String(line);
        let from = 0;
        let to = 0;
        if (line >= begin.line && line <= end.line) {
            from = line === begin.line ? begin.column : 0;
            to = line === end.line ? end.column : text.length;
        }
        const cuts = [...new Set([0, from, to, text.length])].sort((a, b) => a - b);
        for (let index = 0; index + 1 < cuts.length; ++index) {
            const piece = text.slice(cuts[index], cuts[index + 1]);
            if (cuts[index] >= from && cuts[index + 1] <= to) {
                const span = document.createElement('span');
                span.className = 'sel';
                span.textContent = piece;
                node.append(span);
            } else {
                node.append(document.createTextNode(piece));
            }
        }
        if (line >= begin.line && line < end.line) {
            const mark = document.createElement('span');
            mark.className = 'sel line-break';
            node.append(mark);
        }
        return node;
    }

    paint() {
        const state = this.model.state();
        this.state = state;
        const shown = this.model.shownLines();
        const { anchor, cursor } = state.selection;
        const ordered = comparePositions(anchor, cursor) <= 0;
        const nothing = { line: -1, column: 0 };
        const empty = comparePositions(anchor, cursor) === 0;
        const begin = empty ? nothing : ordered ? anchor : cursor;
        const end = empty ? nothing : ordered ? cursor : anchor;
        const fragment = document.createDocumentFragment();
        for (const { line, text } of shown) {
            fragment.append(this.paintedLine(line, text, begin, end));
        }
        this.linesElement.replaceChildren(fragment);
        this.paintCaret(shown);
        this.bar.paint(state.scrollBar.value, state.scrollBar.maximum, shown.length, state.lineCount);
        this.reader.update({ ...state.reader, lastLine: state.lineCount - 1, version: this.boxVersion },
            anchor, cursor);
        this.metrics.release();
    }

    // The caret's place in the lines' element, when its row is shown.
    caretOffset(shown) {
        const { caretRow, selection: { cursor } } = this.state;
        const line = caretRow >= 0 && shown.find((entry) => entry.line === cursor.line);
        if (!line) {
            return null;
        }
        const x = this.metrics.caretX(cursor.line, caretRow - line.firstRow, cursor.column);
        return { left: this.metrics.textLeft() + x, top: caretRow * this.rowHeight() };
    }

    paintCaret(shown) {
        const offset = this.hasFocus() ? this.caretOffset(shown) : null;
        if (offset) {
            this.caretElement.style.left = `${offset.left}px`;
            this.caretElement.style.top = `${offset.top}px`;
            this.linesElement.append(this.caretElement);
        }
    }

    // Where the box's menu opens from the keyboard: below the caret, or at
    // the box's top left while the caret is scrolled away.
    caretPoint() {
        const box = this.linesElement.getBoundingClientRect();
        const offset = this.caretOffset(this.model.shownLines());
        this.metrics.release();
        return offset ? { x: box.left + offset.left, y: box.top + offset.top + this.rowHeight() }
            : { x: box.left, y: box.top };
    }

    onKeyDown(event) {
        if (event.key === 'Escape') {
            this.menu.close();
            return;
        }
        if (this.model.key(event.key, event.ctrlKey || event.metaKey, event.shiftKey)) {
            event.preventDefault();
            this.paint();
        }
    }

    onWheel(event) {
        event.preventDefault();
        const lines = event.deltaMode === WheelEvent.DOM_DELTA_LINE ? event.deltaY
            : event.deltaMode === WheelEvent.DOM_DELTA_PAGE ? event.deltaY * this.metrics.wholeRows()
                : event.deltaY * wheelLinesPerNotch / wheelPixelsPerNotch;
        this.change(() => this.model.wheel(lines));
    }

    // The row of the view and the x on it of a point of the page.
    pointInView(x, y) {
        const box = this.linesElement.getBoundingClientRect();
        return {
            row: Math.floor((y - box.top - this.linesElement.clientTop) / this.rowHeight()),
            x: x - box.left - this.linesElement.clientLeft - this.metrics.textLeft(),
        };
    }

    onMouseDown(event) {
        if (event.button !== 0) {
            return;
        }
        event.preventDefault();
        this.readerArea.focus({ preventScroll: true });
        const { row, x } = this.pointInView(event.clientX, event.clientY);
        this.lastPointer = { x: event.clientX, y: event.clientY };
        // The second press of a double click: the press itself repaints the
        // lines under the pointer, after which the browser sends no dblclick.
        this.dragging = event.detail !== 2;
        this.change(() => (event.detail === 2 ? this.model.selectWordAt(row, x)
            : this.model.press(row, x, event.shiftKey)));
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
        const { row, x } = this.pointInView(event.clientX, event.clientY);
        this.change(() => this.model.dragTo(row, x));
    }

    // While a drag holds the mouse beyond the box, the view keeps scrolling.
    onAutoScroll() {
        const { x } = this.pointInView(this.lastPointer.x, this.lastPointer.y);
        this.change(() => this.model.autoScroll(this.autoScroll, x));
    }

    stopAutoScroll() {
        clearInterval(this.autoScrollTimer);
        this.autoScrollTimer = 0;
    }

    onMouseUp() {
        this.dragging = false;
        this.stopAutoScroll();
    }

    // A finger scrolls the lines, and a flick glides on (touch_scroll.js).
    onTouchStart(event) {
        if (event.pointerType !== 'touch') {
            return;
        }
        dragWithMomentum(this.linesElement, event, () => this.rowHeight(), (lines) => {
            const top = this.state.top;
            this.change(() => this.model.scrollLines(lines));
            return this.state.top !== top;
        });
    }

    onCopy(event) {
        if (!this.hasFocus()) {
            return;
        }
        event.preventDefault();
        const decision = this.model.copyDecision(this.texts.maxCopyLines);
        if (decision.kind === 'nothing') {
            return;
        }
        this.copier.cancel();
        if (decision.kind === 'tooLarge') {
            this.showMessage('warning', this.tooLargeToCopyText(decision.lineCount, this.texts.maxCopyLines));
            return;
        }
        const { anchor, cursor } = this.state.selection;
        const [begin, end] = comparePositions(anchor, cursor) <= 0 ? [anchor, cursor] : [cursor, anchor];
        if (decision.lineCount > syncCopyLines) {
            this.copier.start(begin, end, decision.lineCount, (from, to) => this.model.textOf(from, to));
            return;
        }
        event.clipboardData.setData('text/plain', this.model.textOf(begin, end));
    }

    tooLargeToCopyText(lines, limit) {
        return this.core.tooLargeToCopyText(lines, limit);
    }
}
