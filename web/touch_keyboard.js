// A touch screen's keyboard: its Enter key ("next" on the fields, "go" on the
// last, see enterkeyhint) moves to the next field or presses "GERAR!", and a
// listing is brought into view from under it. A hardware keyboard's Enter in
// a field does nothing, as in the window, where "GERAR!" is not the default
// button.

export function isTouchScreen() {
    return matchMedia('(pointer: coarse)').matches;
}

export function followTouchKeyboard(fields, button) {
    fields.forEach((field, index) => {
        field.addEventListener('keydown', (event) => {
            if (event.key !== 'Enter' || event.isComposing || !isTouchScreen()) {
                return;
            }
            event.preventDefault();
            const next = fields[index + 1];
            if (next) {
                next.focus();
                next.select();
            } else {
                // Off the field, so the keyboard goes down, then pressed.
                button.focus();
                button.click();
            }
        });
    });
}

// Scrolls the page so that the box's first lines are on screen, above the
// keyboard if one is up (the visual viewport is what the keyboard leaves).
export function showFirstLines(box) {
    const visible = window.visualViewport ? window.visualViewport.height : window.innerHeight;
    const rowsWanted = 3;
    const row = parseFloat(getComputedStyle(box).getPropertyValue('--row')) || 20;
    const top = box.getBoundingClientRect().top;
    if (top < 0 || top + rowsWanted * row > visible) {
        window.scrollBy(0, top - Math.max(0, Math.min(8, visible - rowsWanted * row)));
    }
}
