// The output view's binding under node, over measures of its own: what the
// page's script relies on and the browser tests cannot reach. The keys the
// binding maps, the numbers and texts it answers with while the model asks
// the page for measures in between, and that no request makes more text than
// the page ever asks for. The model's own behaviour is tested in C++.
//
//   node output_view_binding.mjs CORE_JS
//
// Ends with a line 'N passed, N failed'.

import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const [corePath] = process.argv.slice(2);
if (!corePath) {
    console.error('usage: node output_view_binding.mjs CORE_JS');
    process.exit(2);
}
const require = createRequire(import.meta.url);
const core = await require(resolve(corePath))();

// Ten whole rows and a part; every third line wraps into two rows at column
// 10; a character is 6 units wide. Each measure asks the model for the line's
// text, as the page's do, so answers cross while the model is deciding.
function measures(model) {
    const text = (line) => model().lineTexts(line, line + 1)[0] ?? '';
    return {
        wholeRows: () => 10,
        shownRows: () => 11,
        rowsOf: (line) => (line % 3 === 0 && text(line).length > 10 ? 2 : 1),
        rowStart: (line, row) => Math.min(10 * row, text(line).length),
        caretX: (line, row, column) => 6 * (column - 10 * row),
        columnAt: (line, row, x) => Math.min(10 * row + Math.round(x / 6), text(line).length),
    };
}

function viewOf(fields) {
    const box = new core.OutputBox();
    assert.equal(core.listAwards(box, fields, '.'), '');
    let model = null;
    model = new core.OutputViewModel(measures(() => model));
    model.setBox(box);
    return { box, model };
}

const checks = {
    keys() {
        // Lines 0, 3, 6… wrap at column 10; line 0 is "Níveis 1-3: 1800 XP".
        const { box, model } = viewOf(['1', '40', '5', '1', '1']);
        const last = box.lineCount();
        const cases = [
            // key, Ctrl, Shift, the caret after it
            ['End', true, false, [last, 0]],
            ['Home', true, false, [0, 0]],
            ['ArrowDown', false, false, [0, 10]],
            ['ArrowDown', false, false, [1, 0]],
            ['ArrowRight', true, false, [1, 6]],
            ['ArrowUp', false, false, [0, 16]],
            ['ArrowLeft', false, false, [0, 15]],
            ['ArrowLeft', true, false, [0, 12]],
            ['Home', false, false, [0, 10]],
            ['End', false, false, [0, 19]],
            ['ArrowRight', false, false, [1, 0]],
            ['Home', true, false, [0, 0]],
            ['PageDown', false, true, [7, 0]],
            ['PageUp', false, false, [0, 0]],
        ];
        for (const [key, control, shift, [line, column]] of cases) {
            assert.equal(model.key(key, control, shift), true, key);
            assert.deepEqual(model.state().selection.cursor, { line, column }, key);
        }
        assert.equal(model.key('a', true, false), true);
        assert.deepEqual(model.state().selection, {
            anchor: { line: 0, column: 0 }, cursor: { line: last, column: 0 } });
        for (const key of ['Tab', 'F10', 'c', 'Enter', 'a', 'Escape']) {
            assert.equal(model.key(key, false, false), false, key);
        }
    },

    shownLines() {
        const { model } = viewOf(['1', '40', '5', '1', '1']);
        model.setTopLine(2);
        const shown = model.shownLines();
        // Down to line 9, whose second row is the part shown.
        assert.deepEqual(shown.map(({ line, firstRow }) => [line, firstRow]),
            [[2, 0], [3, 1], [4, 3], [5, 4], [6, 5], [7, 7], [8, 8], [9, 9]]);
        assert.deepEqual(shown.map(({ text }) => text), model.lineTexts(2, 10));
        const state = model.state();
        assert.deepEqual([state.top, state.maxTop, state.lineCount, state.caretRow], [2, 31, 39, -1]);
        assert.deepEqual(state.reader, { first: 0, last: 17 });
        assert.deepEqual(state.scrollBar, { value: 2, maximum: 31 });
    },

    copy() {
        const { box, model } = viewOf(['1', '2147483647', '1', '1', '1']);
        assert.deepEqual(model.copyDecision(1000000), { kind: 'nothing', lineCount: 0 });
        model.selectAll();
        assert.deepEqual(model.copyDecision(1000000), { kind: 'tooLarge', lineCount: box.lineCount() });
        model.setSelection({ line: 0, column: 3 }, { line: 2, column: 5 });
        assert.deepEqual(model.copyDecision(1000000), { kind: 'text', lineCount: 3 });
        assert.equal(model.textOf({ line: 0, column: 3 }, { line: 2, column: 5 }),
            `${box.line(0).slice(3)}\n${box.line(1)}\n${box.line(2).slice(0, 5)}`);
    },

    boundedRequests() {
        const { box, model } = viewOf(['1', '2147483647', '1', '1', '1']);
        assert.equal(model.lineTexts(0, 2 ** 31).length, 20000);
        assert.equal(model.textOf({ line: 0, column: 0 }, { line: box.lineCount(), column: 0 }), '');
        assert.equal(model.lineTexts(NaN, -5).length, 1);
        model.setTopLine(Infinity);
        assert.equal(model.state().top, model.state().maxTop);
    },
};

let passed = 0;
let failed = 0;
for (const [name, check] of Object.entries(checks)) {
    try {
        check();
        ++passed;
        console.log(`ok ${name}`);
    } catch (error) {
        ++failed;
        console.log(`FAILED ${name}: ${error.message}`);
    }
}
console.log(`output view binding: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
