// Follows a pointer that went down on `target` until it is lifted, calling
// `onMove` with each move and `onEnd` with the event that ends it.
export function trackPointer(target, downEvent, onMove, onEnd = () => {}) {
    target.setPointerCapture(downEvent.pointerId);
    const stop = (event) => {
        target.removeEventListener('pointermove', onMove);
        target.removeEventListener('pointerup', stop);
        target.removeEventListener('pointercancel', stop);
        onEnd(event);
    };
    target.addEventListener('pointermove', onMove);
    target.addEventListener('pointerup', stop);
    target.addEventListener('pointercancel', stop);
}

// An element of a tag and a class, as the box's parts are made.
export function classedElement(tag, className) {
    const node = document.createElement(tag);
    node.className = className;
    return node;
}

// The output box's own vertical scroll bar. Its whole track stands for the
// whole listing, however long: the thumb's place is a fraction of the way from
// the first top line to the last, not a pixel offset of a tall element, so two
// billion lines fit as well as ten. Arrows step a line, the track pages.
// `actions` has step(lines), page(direction) and moveTo(fraction).
export class LineScrollBar {
    constructor(actions) {
        const make = classedElement;
        this.element = make('div', 'memo-bar');
        this.element.setAttribute('aria-hidden', 'true');
        const arrow = (text, lines) => {
            const node = make('button', 'memo-arrow');
            node.type = 'button';
            node.tabIndex = -1;
            node.textContent = text;
            node.addEventListener('mousedown', (event) => {
                event.preventDefault();
                actions.step(lines);
            });
            return node;
        };
        this.track = make('div', 'memo-track');
        this.thumb = make('div', 'memo-thumb');
        this.track.append(this.thumb);
        this.element.append(arrow('\u25B2', -1), this.track, arrow('\u25BC', 1));

        this.track.addEventListener('mousedown', (event) => {
            if (event.target !== this.track) {
                return;
            }
            event.preventDefault();
            actions.page(event.clientY < this.thumb.getBoundingClientRect().top ? -1 : 1);
        });
        this.thumb.addEventListener('pointerdown', (event) => {
            event.preventDefault();
            const startY = event.clientY;
            const startTop = parseFloat(this.thumb.style.top) || 0;
            trackPointer(this.thumb, event, (moveEvent) => {
                const room = this.track.clientHeight - this.thumb.offsetHeight;
                if (room > 0) {
                    actions.moveTo(Math.max(0, Math.min(1, (startTop + moveEvent.clientY - startY) / room)));
                }
            });
        });
    }

    // `shownLines` of `totalLines` are on screen; the view's place is `value`
    // of a bar that runs to `maximum` (the view model's scroll-bar mapping).
    paint(value, maximum, shownLines, totalLines) {
        const trackHeight = this.track.clientHeight;
        // No shorter than the style's least (page.css), to be seen and grasped.
        const least = parseFloat(getComputedStyle(this.thumb).minHeight) || 0;
        const thumbHeight = Math.min(trackHeight, Math.max(least, trackHeight * Math.max(1, shownLines) / totalLines));
        const fraction = maximum > 0 ? value / maximum : 0;
        this.thumb.style.height = `${thumbHeight}px`;
        this.thumb.style.top = `${fraction * (trackHeight - thumbHeight)}px`;
        this.thumb.hidden = maximum === 0;
    }
}
