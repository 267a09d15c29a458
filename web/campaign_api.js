// The campaign core as the page uses it, over the plain functions
// campaign_binding.cpp exports: every call takes and answers named data
// (JSON objects), never values by position. Put inside the module by em++
// (--post-js) after core_api.js, whose helpers it uses.

function tallyforgeWithText(text, call) {
    return tallyforgeWithTexts([text], call);
}

// A campaign's journal as the page holds it between transactions, and the
// book replayed from it.
Module['Campaign'] = class {
    constructor() {
        this.campaign = _tallyforge_campaign_new();
    }

    entryCount() {
        return _tallyforge_campaign_entry_count(this.campaign);
    }

    // Appends stored entries, [{number, text}] in order, the texts as the
    // core wrote them (one line each); those it holds already are passed
    // over. Throws with the core's message when one cannot be read or
    // replayed, and appends nothing then.
    addEntries(entries) {
        this.addStored({ numbers: entries.map((entry) => entry.number), texts: entries.map((entry) => entry.text) });
    }

    // addEntries of {numbers, texts}, the two arrays the browser's database
    // reads, passed to the core as two texts.
    addStored({ numbers, texts }) {
        if (numbers.length > 0) {
            tallyforgeWithTexts([numbers.join(','), texts.join('\n')],
                (joined) => tallyforgeAnswerOrThrow(_tallyforge_campaign_add_entries(this.campaign, joined)));
        }
    }

    // Frees the core's side; the object is not used again.
    free() {
        _tallyforge_campaign_delete(this.campaign);
        this.campaign = 0;
    }

    // {characters: [{cells, name, level, progress, active}], progressScale, lineCounts}: the table's rows
    // and how many lines each journal row has, newest first.
    view() {
        return tallyforgeJson(_tallyforge_campaign_view(this.campaign));
    }

    // Journal rows [first, end), newest first: {id, undone, lines}.
    journalRows(first, end) {
        return tallyforgeJson(_tallyforge_campaign_journal_rows(this.campaign, first, end));
    }

    // The form of `command` as it opens: {command, title, fields}.
    form(command, today) {
        return tallyforgeWithTexts([command, today],
            (texts) => tallyforgeJson(_tallyforge_campaign_form(this.campaign, texts)));
    }

    // The encounter's form filled with the encounter view's fight ({foes:
    // [[quantity, rating]], divisor, multiplier}), as form answers.
    encounterForm(fight, today) {
        return tallyforgeWithTexts([JSON.stringify(fight), today],
            (texts) => tallyforgeJson(_tallyforge_campaign_encounter_form(this.campaign, texts)));
    }

    // The entries a filled form makes ({entries: [{number, text}],
    // announcement}), not yet kept; throws with the refusal.
    decide(filled, today) {
        return tallyforgeWithTexts([JSON.stringify(filled), today],
            (texts) => tallyforgeJson(_tallyforge_campaign_decide(this.campaign, texts)));
    }

    // What recording the filled form would do, recording nothing:
    // {heading, lines, refused}.
    preview(filled, today) {
        return tallyforgeWithTexts([JSON.stringify(filled), today],
            (texts) => tallyforgeJson(_tallyforge_campaign_preview(this.campaign, texts)));
    }

    // The undo's form, for entry `number`: {command, title, fields}.
    undoForm(number, today) {
        return tallyforgeWithText(today,
            (text) => tallyforgeJson(_tallyforge_campaign_undo_form(this.campaign, number, text)));
    }

    // The entry journal row `row` shows, and the row showing entry
    // `number`: -1 for none. A selection is kept as its entry.
    entryOf(row) {
        return _tallyforge_campaign_entry_of(this.campaign, row);
    }

    rowOf(number) {
        return _tallyforge_campaign_row_of(this.campaign, number);
    }


    // The entries of an exported campaign, for an empty journal, as decide answers.
    importJson(contents) {
        return tallyforgeWithText(contents,
            (text) => tallyforgeJson(_tallyforge_campaign_import(this.campaign, text)));
    }

    // What is said once the view shows this campaign, named `name`:
    // `how` is "opened" or "imported".
    summary(how, name) {
        return tallyforgeWithTexts([how, name],
            (texts) => tallyforgeAnswerOrThrow(_tallyforge_campaign_summary(this.campaign, texts)));
    }

    // The latest night's recap as text, as `tallyforge-cli campanha resumo`
    // prints it; throws with the core's message for an empty campaign.
    recap() {
        return tallyforgeAnswerOrThrow(_tallyforge_campaign_recap(this.campaign));
    }

    // Every character's name, in order of joining.
    names() {
        return tallyforgeJson(_tallyforge_campaign_names(this.campaign));
    }

    // The progression chart: an SVG document, the window's.
    chart() {
        return tallyforgeAnswerOrThrow(_tallyforge_campaign_chart(this.campaign));
    }

    // The report, of `character` alone unless it is '', stamped `generatedAt`:
    // {name, html}, the html byte for byte `tallyforge-cli campanha relatorio`'s.
    report(generatedAt, character) {
        return tallyforgeWithTexts([generatedAt, character], (texts) => ({
            name: tallyforgeAnswerOrThrow(_tallyforge_campaign_report_name(texts)),
            html: tallyforgeAnswerOrThrow(_tallyforge_campaign_report(this.campaign, texts)),
        }));
    }

    // The whole campaign as 'json' or 'csv', as the window and the command line export it.
    exportAs(format) {
        return tallyforgeWithText(format,
            (text) => tallyforgeAnswerOrThrow(_tallyforge_campaign_export(this.campaign, text)));
    }
};

// A typed campaign name as kept; throws with the refusal.
Module['campaignName'] = (typed) =>
    tallyforgeWithText(typed, (text) => tallyforgeAnswerOrThrow(_tallyforge_campaign_name(text)));

// The name a new campaign starts with, none of `taken` (names).
Module['defaultCampaignName'] = (taken) =>
    tallyforgeWithText(taken.join('\n'), (text) => tallyforgeAnswerOrThrow(_tallyforge_campaign_default_name(text)));

// The campaign view's captions, by name.
Module['campaignTexts'] = () => tallyforgeJson(_tallyforge_campaign_texts());
