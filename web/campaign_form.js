// A command's form in the campaign view, built from what the core says the
// command asks for (its fields, their captions and what they start with) and
// handed back to the core as filled, which checks it and makes the entry. The
// page decides nothing of a command itself.

function element(tag, properties = {}, attributes = {}) {
    const made = Object.assign(document.createElement(tag), properties);
    for (const [name, value] of Object.entries(attributes)) {
        made.setAttribute(name, value);
    }
    return made;
}

// A caption ends in ':'; the control's name is the caption without it.
function nameOf(caption) {
    return caption.replace(/:$/, '');
}

function textField(field, id) {
    const input = element('input', {
        id, className: 'edit', type: 'text', value: field.text, placeholder: field.placeholder, spellcheck: false,
        autocomplete: 'off',
    }, { autocapitalize: 'off' });
    if (field.key === 'xp' || field.key === 'level' || field.key === 'adjustment' || field.key === 'allies'
        || field.key === 'divisor' || field.key === 'multiplier') {
        input.inputMode = 'numeric';
    }
    return {
        nodes: [element('label', { className: 'campaign-label', htmlFor: id, textContent: field.caption }), input],
        read: () => ({ key: field.key, text: input.value }),
    };
}

function choiceField(field, id) {
    const select = element('select', { id, className: 'edit' });
    select.append(...field.options.map((option) => element('option', {
        value: option, textContent: option, selected: option === field.text,
    })));
    return {
        nodes: [element('label', { className: 'campaign-label', htmlFor: id, textContent: field.caption }), select],
        read: () => ({ key: field.key, text: select.value }),
    };
}

function checklistField(field, id) {
    const set = element('fieldset', { id, className: 'campaign-checklist' });
    set.append(element('legend', { textContent: field.caption }));
    const boxes = field.options.map((option, index) => {
        const box = element('input', { type: 'checkbox', id: `${id}Option${index + 1}`, checked: field.checked[index] });
        const label = element('label', { htmlFor: box.id, className: 'campaign-check' });
        label.append(box, document.createTextNode(option));
        set.append(label);
        return box;
    });
    return {
        nodes: [set],
        read: () => ({ key: field.key, options: field.options, checked: boxes.map((box) => box.checked) }),
    };
}

const makers = { text: textField, choice: choiceField, checklist: checklistField };

// Fills `container` with the form the core made ({command, title, fields});
// answers with a function that reads it back as the core takes it.
export function showForm(container, form) {
    // One form is shown at a time, so a field is named by its key alone.
    const fields = form.fields.map((field) =>
        makers[field.kind](field, `CampaignField${field.key[0].toUpperCase()}${field.key.slice(1)}`));
    container.replaceChildren(...fields.flatMap((field) => field.nodes));
    for (const control of container.querySelectorAll('input, select')) {
        if (!control.getAttribute('aria-label') && control.type !== 'checkbox') {
            const caption = control.labels?.[0]?.textContent;
            if (caption) {
                control.setAttribute('aria-label', nameOf(caption));
            }
        }
    }
    return () => ({ command: form.command, fields: fields.map((field) => field.read()) });
}
