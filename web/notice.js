// The page's notice (#Notice): a line at the foot of the page, for work under
// way that leaves the page usable and for an edit a field refused, which a
// screen reader also hears (role="status").

export class Notice {
    constructor(element) {
        this.element = element;
        this.hideTimer = 0;
    }

    // Shows `text`, until hide(), or for `hideAfterMs` when given.
    show(text, hideAfterMs = 0) {
        clearTimeout(this.hideTimer);
        this.element.textContent = text;
        this.element.hidden = false;
        if (hideAfterMs) {
            this.hideTimer = setTimeout(() => this.hide(), hideAfterMs);
        }
    }

    hide() {
        clearTimeout(this.hideTimer);
        this.element.hidden = true;
        this.element.textContent = '';
    }
}
