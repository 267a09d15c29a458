// The "?" menu: opened by a click, by F10, or from the keyboard by Enter,
// Space or Down on "?"; Up and Down move, Enter and Space choose, Esc and Tab
// close it.
export class DropDownMenu {
    constructor(opener, menu, commands) {
        this.opener = opener;
        this.menu = menu;
        this.items = [...menu.querySelectorAll('[role="menuitem"]')];
        this.previousFocus = null;
        opener.addEventListener('mousedown', (event) => event.preventDefault());
        opener.addEventListener('click', () => (this.isOpen() ? this.close() : this.open(false)));
        opener.addEventListener('keydown', (event) => {
            if (event.key === 'ArrowDown' || event.key === 'Enter' || event.key === ' ') {
                event.preventDefault();
                this.open(true);
            }
        });
        menu.addEventListener('keydown', (event) => this.onMenuKey(event));
        for (const item of this.items) {
            item.addEventListener('click', () => {
                // The command's dialog hands the focus back to the control
                // that had it before the menu, as a window's menu does.
                this.close(false);
                this.previousFocus?.focus({ preventScroll: true });
                commands[item.id]();
            });
        }
        document.addEventListener('mousedown', (event) => {
            if (this.isOpen() && !menu.contains(event.target) && event.target !== opener) {
                this.close(false);
            }
        });
        // F10 opens the menu with its first command active, as in GTK and
        // Windows programs, so F10 then Enter reaches "Ajuda"; F10 again or
        // Esc goes back to where the focus was.
        document.addEventListener('keydown', (event) => {
            if (event.key === 'F10' && !event.shiftKey && !event.defaultPrevented) {
                event.preventDefault();
                if (this.isOpen()) {
                    this.close();
                } else {
                    this.open(true);
                }
            }
        });
    }

    isOpen() {
        return !this.menu.hidden;
    }

    // Where the focus goes back to once a command is chosen or the menu left.
    rememberFocus() {
        const active = document.activeElement;
        if (active && active !== this.opener && !this.menu.contains(active) && active !== document.body) {
            this.previousFocus = active;
        }
    }

    open(fromKeyboard) {
        this.rememberFocus();
        this.menu.style.left = `${this.opener.offsetLeft}px`;
        this.menu.hidden = false;
        this.opener.setAttribute('aria-expanded', 'true');
        if (fromKeyboard) {
            this.items[0].focus();
        }
    }

    close(returnFocus = true) {
        this.menu.hidden = true;
        this.opener.setAttribute('aria-expanded', 'false');
        const active = document.activeElement;
        if (returnFocus && (this.menu.contains(active) || active === this.opener)) {
            (this.previousFocus || this.opener).focus({ preventScroll: true });
        }
    }

    onMenuKey(event) {
        const index = this.items.indexOf(document.activeElement);
        if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
            event.preventDefault();
            const step = event.key === 'ArrowDown' ? 1 : -1;
            this.items[(index + step + this.items.length) % this.items.length].focus();
        } else if (event.key === 'Escape') {
            event.preventDefault();
            this.close();
        } else if (event.key === 'Tab') {
            this.close(false);
        }
    }
}

// Left and Right move between the menus of a menu bar, opening the next one
// when one was open, as a window's menu bar does.
export function linkMenuBar(menus) {
    menus.forEach((menu, index) => {
        const move = (event) => {
            if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') {
                return;
            }
            event.preventDefault();
            const step = event.key === 'ArrowRight' ? 1 : -1;
            const next = menus[(index + step + menus.length) % menus.length];
            const wasOpen = menu.isOpen();
            menu.close(false);
            next.previousFocus = menu.previousFocus;
            next.opener.focus();
            if (wasOpen) {
                next.open(true);
            }
        };
        menu.opener.addEventListener('keydown', move);
        menu.menu.addEventListener('keydown', move);
    });
}
