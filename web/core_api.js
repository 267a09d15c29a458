// The core's objects and functions as the page and the tests use them, over
// the plain functions binding.cpp exports. Put inside the module by em++
// (--post-js), after binding_io.js, so it sees the module's memory and
// functions directly.

// An output box: the lines a command lists into it.
Module['OutputBox'] = class {
    constructor() {
        this.box = _tallyforge_output_box_new();
    }

    lineCount() {
        return _tallyforge_output_box_line_count(this.box);
    }

    line(index) {
        return tallyforgeAnswer(_tallyforge_output_box_line(this.box, index));
    }

    // Its first line and how many lines it has, as every front end says it.
    summary() {
        return tallyforgeAnswer(_tallyforge_output_box_summary(this.box));
    }

    // Lines [first, end), each followed by '\n'; made in pieces the module
    // can answer without growing its memory for good, so only the whole
    // text, in JavaScript, takes the room it needs.
    lines(first, end) {
        const step = _tallyforge_lines_per_answer();
        const pieces = [];
        const to = Math.min(end, this.lineCount());
        for (let from = Math.max(0, first) || 0; from < to || pieces.length === 0; from += step) {
            pieces.push(tallyforgeAnswerOrThrow(_tallyforge_output_box_lines(this.box, from, Math.min(to, from + step))));
        }
        return pieces.join('');
    }
};

// Lists the five field texts with the decimal separator into `box`; answers
// with the error box text it stopped on, empty when none.
Module['listAwards'] = (box, fields, separator) => tallyforgeWithTexts([...fields.slice(0, 5), separator],
    (texts) => tallyforgeAnswer(_tallyforge_list_awards(box.box, texts)));

// The party's level texts, the foe rows' quantity and rating texts (as many
// rows as the shorter of the two), the divisor, the multiplier and the
// decimal separator, listed into `box`. Answers {error, item}: the error box
// text, empty when none, and the item it names ({kind, row}), or null.
Module['listEncounter'] = (box, party, quantities, challengeRatings, divisor, multiplier, separator) => {
    const rows = Math.min(quantities.length, challengeRatings.length);
    const texts = [...party, ...quantities.slice(0, rows), ...challengeRatings.slice(0, rows),
        divisor, multiplier, separator];
    return tallyforgeWithTexts(texts, (block) => {
        const { error, item } = tallyforgeJson(_tallyforge_list_encounter(box.box, block, party.length, rows));
        return { error, item: item ?? null };
    });
};

// The three lines an encounter view shows before a fight, for the party's
// level texts, the foe rows' quantity and rating texts and the decimal
// separator; each view keeps its own, whose core remembers the last band so
// that `announcement` is set only when the band changed (else empty).
Module['DifficultyLines'] = class {
    constructor() {
        this.announcer = _tallyforge_difficulty_announcer_new();
    }

    delete() {
        _tallyforge_difficulty_announcer_delete(this.announcer);
    }

    update(party, quantities, challengeRatings, separator) {
        const rows = Math.min(quantities.length, challengeRatings.length);
        const texts = [...party, ...quantities.slice(0, rows), ...challengeRatings.slice(0, rows), separator];
        return tallyforgeWithTexts(texts,
            (block) => tallyforgeJson(_tallyforge_difficulty_lines(this.announcer, block, party.length, rows)));
    }
};

// The encounter view's decisions, the window's too (award/encounter_form.hpp):
// whether stored texts may be restored, what a new character's level starts
// as, and the row "Remover" takes (-1: none).
Module['encounterRestorable'] = ({ party, foes, divisor, multiplier }) =>
    tallyforgeWithTexts([...party, ...foes.map((foe) => foe[0]), ...foes.map((foe) => foe[1]), divisor, multiplier],
        (block) => _tallyforge_encounter_restorable(block, party.length, foes.length) === 1);
Module['newCharacterLevel'] = (party) =>
    tallyforgeWithTexts(party, (block) => tallyforgeAnswer(_tallyforge_new_character_level(block, party.length)));
Module['rowToRemove'] = (rows, current) => _tallyforge_row_to_remove(rows, current);

// The measures of each view, by the key its model asks them with
// (output_view_binding.cpp).
const tallyforgeViewMetrics = [];

function tallyforgeMetrics(key) {
    return tallyforgeViewMetrics[key];
}

// The view model of an output box (textbox::OutputViewModel) over `metrics`,
// the page's measures of the box: wholeRows(), shownRows(), rowsOf(line),
// rowStart(line, row), caretX(line, row, column) and columnAt(line, row, x).
// Places are {line, column}, columns in UTF-16 code units.
Module['OutputViewModel'] = class {
    constructor(metrics) {
        tallyforgeViewMetrics.push(metrics);
        this.view = _tallyforge_output_view_model_new(tallyforgeViewMetrics.length - 1);
    }

    // Shows a copy of `box`, from its top, nothing selected.
    setBox(box) {
        _tallyforge_output_view_model_set_box(this.view, box.box);
    }

    layoutChanged() {
        _tallyforge_output_view_model_layout_changed(this.view);
    }

    // {top, maxTop, lineCount, selection: {anchor, cursor}, caretRow, reader:
    // {first, last}, scrollBar: {value, maximum}}, named in output_view_binding.cpp.
    state() {
        return tallyforgeJson(_tallyforge_output_view_model_state(this.view));
    }

    // The lines to paint, top first: {line, firstRow, text}.
    shownLines() {
        return tallyforgeJson(_tallyforge_output_view_model_shown(this.view));
    }

    // The texts of lines [first, end) of the view, the empty last line included.
    lineTexts(first, end) {
        return tallyforgeAnswer(_tallyforge_output_view_model_line_texts(this.view, first, end)).split('\n');
    }

    // A key by the name the browser gives it; false when it is not the box's.
    key(name, control, shift) {
        return tallyforgeWithTexts([name],
            (texts) => _tallyforge_output_view_model_key(this.view, texts, control, shift) !== 0);
    }

    selectAll() {
        _tallyforge_output_view_model_select_all(this.view);
    }

    press(row, x, extend) {
        _tallyforge_output_view_model_press(this.view, row, x, extend);
    }

    dragTo(row, x) {
        _tallyforge_output_view_model_drag_to(this.view, row, x);
    }

    selectWordAt(row, x) {
        _tallyforge_output_view_model_select_word_at(this.view, row, x);
    }

    autoScroll(direction, x) {
        _tallyforge_output_view_model_auto_scroll(this.view, direction, x);
    }

    setTopLine(line) {
        _tallyforge_output_view_model_set_top_line(this.view, line);
    }

    scrollPage(direction) {
        _tallyforge_output_view_model_scroll_page(this.view, direction);
    }

    scrollLines(lines) {
        _tallyforge_output_view_model_scroll_lines(this.view, lines);
    }

    wheel(lines) {
        _tallyforge_output_view_model_wheel(this.view, lines);
    }

    scrollBarMoved(value) {
        _tallyforge_output_view_model_scroll_bar_moved(this.view, value);
    }

    setSelection(anchor, cursor) {
        _tallyforge_output_view_model_set_selection(this.view, anchor.line, anchor.column, cursor.line, cursor.column);
    }

    // {kind: 'nothing', 'tooLarge' or 'text', lineCount}.
    copyDecision(maxLines) {
        return tallyforgeJson(_tallyforge_output_view_model_copy_decision(this.view, maxLines));
    }

    // The text from `begin` to `end`, lines joined by '\n'.
    textOf(begin, end) {
        return tallyforgeAnswerOrThrow(_tallyforge_output_view_model_text_of(this.view, begin.line, begin.column,
            end.line, end.column));
    }
};

// The encounter view's texts, by name; the two limits as numbers.
Module['encounterCaptions'] = () => tallyforgeJson(_tallyforge_encounter_captions());

// The help and about texts, the copy limit and its message, and the like, as
// the window has them.
Module['productTexts'] = () => tallyforgeJson(_tallyforge_product_texts());

// Why a copy of `lines` lines was refused, `limit` being the most one takes.
Module['tooLargeToCopyText'] = (lines, limit) =>
    tallyforgeAnswer(_tallyforge_too_large_to_copy_text(lines, limit));

// A copy made in steps: under way, and done.
Module['copyingText'] = (lines, percent) => tallyforgeAnswer(_tallyforge_copying_text(lines, percent));
Module['copiedText'] = (lines) => tallyforgeAnswer(_tallyforge_copied_text(lines));

Module['characterName'] = (index) => tallyforgeAnswer(_tallyforge_character_name(index));
Module['foeName'] = (index) => tallyforgeAnswer(_tallyforge_foe_name(index));
