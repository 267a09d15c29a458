'use strict';

// The output box's own menu, as the window's: "Copiar", enabled while
// something is selected, and "Selecionar tudo". Its items keep the focus in
// the box, whose selection they copy; a click elsewhere or Esc closes it.
// `commands` has canCopy(), copy() and selectAll().
class BoxMenu {
    constructor(box, commands) {
        this.element = document.createElement('div');
        this.element.className = 'menu context-menu';
        this.element.setAttribute('role', 'menu');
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
        this.copyItem = item('CopyAction', 'Copiar', commands.copy);
        const separator = document.createElement('hr');
        separator.className = 'menu-separator';
        this.element.append(this.copyItem, separator, item('SelectAllAction', 'Selecionar tudo', commands.selectAll));
        document.body.append(this.element);

        this.element.addEventListener('mousedown', (event) => event.preventDefault());
        document.addEventListener('mousedown', (event) => {
            if (!this.element.contains(event.target)) {
                this.close();
            }
        });
        box.addEventListener('contextmenu', (event) => {
            event.preventDefault();
            box.focus({ preventScroll: true });
            this.copyItem.disabled = !commands.canCopy();
            this.element.style.left = `${event.clientX}px`;
            this.element.style.top = `${event.clientY}px`;
            this.element.hidden = false;
        });
    }

    close() {
        this.element.hidden = true;
    }
}
