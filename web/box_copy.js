// A copy too large to make at once. The copy event must be given its text
// before it returns, and a million lines handed over that way block the page
// for seconds (the lines take about a second, the browser's clipboard three
// more). So up to syncCopyLines are copied at once, as any text box does,
// and a larger copy is made in pieces between which the page answers, with
// its progress in a notice a screen reader also hears, then written through
// the asynchronous clipboard. Where that clipboard is refused or missing, the
// copy is refused with the window's message, naming this smaller bound.

export const syncCopyLines = 10000;
const copyChunkLines = 20000;
const noticeShownMs = 4000;

// Which of two places {line, column} of a box comes first: negative, zero or positive.
export function comparePositions(a, b) {
    return a.line !== b.line ? a.line - b.line : a.column - b.column;
}

export class BackgroundCopy {
    // `notice` (notice.js) shows the copy's progress in the core's words,
    // `texts.copying(lines, percent)` and `texts.copied(lines)`;
    // `refuse(lines, limit)` tells the user that `lines` could not be copied.
    constructor(notice, texts, refuse) {
        this.notice = notice;
        this.texts = texts;
        this.refuse = refuse;
        this.underWay = false;
        this.generation = 0;
    }

    // Copies the text from `begin` to `end` ({line, column}), `lineCount`
    // lines, that `textOf(from, to)` makes, a stretch of lines at a time.
    start(begin, end, lineCount, textOf) {
        const generation = ++this.generation;
        if (!navigator.clipboard || !navigator.clipboard.writeText) {
            this.refuse(lineCount, syncCopyLines);
            return;
        }
        const pieces = [];
        let from = begin;
        const step = () => {
            if (generation !== this.generation) {
                return;
            }
            if (comparePositions(from, end) < 0) {
                // Cut at the start of a line, the break before it in the
                // piece above, so the pieces join into the whole text.
                const cut = from.line + copyChunkLines;
                const to = cut < end.line ? { line: cut, column: 0 } : end;
                pieces.push(textOf(from, to));
                from = to;
                const done = Math.min(100, Math.floor(100 * (from.line - begin.line) / Math.max(1, end.line - begin.line)));
                this.show(this.texts.copying(lineCount, done));
                setTimeout(step, 0);
                return;
            }
            navigator.clipboard.writeText(pieces.join('')).then(() => {
                if (generation === this.generation) {
                    this.underWay = false;
                    this.show(this.texts.copied(lineCount), noticeShownMs);
                }
            }, () => {
                if (generation === this.generation) {
                    this.underWay = false;
                    this.hide();
                    this.refuse(lineCount, syncCopyLines);
                }
            });
        };
        this.underWay = true;
        this.show(this.texts.copying(lineCount, 0));
        setTimeout(step, 0);
    }

    // A new listing or a new copy ends the one under way.
    cancel() {
        if (this.underWay) {
            this.underWay = false;
            this.hide();
        }
        ++this.generation;
    }

    show(text, hideAfterMs = 0) {
        this.notice.show(text, hideAfterMs);
    }

    hide() {
        this.notice.hide();
    }
}
