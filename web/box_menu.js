// The output box's own menu, as the window's: "Copiar", enabled while
// something is selected, and "Selecionar tudo" (the core's words, `texts`
// copyAction and selectAllAction). It opens at the pointer, or
// at the caret by Shift+F10 or the menu key; Up and Down move, Enter and
// Space choose, Esc and Tab close it. Its commands act on the box, which has
// the focus again by then. `focusTarget` is the box's focusable part;
// `commands` has canCopy(), copy(), selectAll() and caretPoint() (where the
// caret is on screen).
export class BoxMenu {
    constructor(box, focusTarget, texts, commands) {
        this.box = focusTarget;
        this.element = document.createElement('div');
        this.element.className = 'menu context-menu';
        this.element.setAttribute('role', 'menu');
        this.element.setAttribute('aria-label', focusTarget.getAttribute('aria-label') || '');
        this.element.hidden = true;
        const item = (id, text, run) => {
            const node = document.createElement('button');
            node.type = 'button';
            node.id = id;
            node.tabIndex = -1;
            node.textContent = text;
            node.setAttribute('role', 'menuitem');
            node.addEventListener('click', () => {
                this.close();
                run();
            });
            return node;
        };
        this.copyItem = item('CopyAction', texts.copyAction, commands.copy);
        const separator = document.createElement('hr');
        separator.className = 'menu-separator';
        this.element.append(this.copyItem, separator, item('SelectAllAction', texts.selectAllAction, commands.selectAll));
        this.items = [...this.element.querySelectorAll('[role="menuitem"]')];
        // Inside the page's main landmark, like everything a user reads.
        (box.closest('main') || document.body).append(this.element);

        this.element.addEventListener('mousedown', (event) => event.preventDefault());
        this.element.addEventListener('keydown', (event) => this.onKey(event));
        document.addEventListener('mousedown', (event) => {
            if (!this.element.contains(event.target)) {
                this.close();
            }
        });
        box.addEventListener('contextmenu', (event) => {
            event.preventDefault();
            this.open(commands, event.clientX, event.clientY, false);
        });
        box.addEventListener('keydown', (event) => {
            if ((event.key === 'F10' && event.shiftKey) || event.key === 'ContextMenu') {
                event.preventDefault();
                event.stopPropagation();
                const point = commands.caretPoint();
                this.open(commands, point.x, point.y, true);
            }
        });
    }

    isOpen() {
        return !this.element.hidden;
    }

    open(commands, x, y, fromKeyboard) {
        this.box.focus({ preventScroll: true });
        this.copyItem.disabled = !commands.canCopy();
        this.element.hidden = false;
        // Kept on screen, however near its edge the point is.
        const width = this.element.offsetWidth;
        const height = this.element.offsetHeight;
        this.element.style.left = `${Math.max(0, Math.min(x, window.innerWidth - width))}px`;
        this.element.style.top = `${Math.max(0, Math.min(y, window.innerHeight - height))}px`;
        if (fromKeyboard) {
            this.enabledItems()[0]?.focus();
        }
    }

    enabledItems() {
        return this.items.filter((item) => !item.disabled);
    }

    close() {
        const hadFocus = this.element.contains(document.activeElement);
        this.element.hidden = true;
        if (hadFocus) {
            this.box.focus({ preventScroll: true });
        }
    }

    onKey(event) {
        const items = this.enabledItems();
        const index = items.indexOf(document.activeElement);
        if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
            event.preventDefault();
            const step = event.key === 'ArrowDown' ? 1 : -1;
            items[(index + step + items.length) % items.length]?.focus();
        } else if (event.key === 'Escape' || event.key === 'Tab') {
            event.preventDefault();
            this.close();
        }
        // Keys stay with the menu, not the box it belongs to.
        event.stopPropagation();
    }
}
