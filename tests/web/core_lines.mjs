// The core's lines(first, end) as the page's copy takes it: the module makes
// a bounded number of lines per call, and core_api.js joins the pieces. The
// joined text must be the lines one by one, across the pieces' seams, and odd
// bounds must read as they always did.
//
//   node core_lines.mjs CORE_JS
//
// Ends with a line 'N passed, N failed'.

import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const [corePath] = process.argv.slice(2);
if (!corePath) {
    console.error('usage: node core_lines.mjs CORE_JS');
    process.exit(2);
}
const made = createRequire(import.meta.url)(resolve(corePath))();
const core = await (made.ready || made);

const box = new core.OutputBox();
// Levels 1 to 250,003: some lines with awards, most of them "XP indeterminado".
core.listAwards(box, ['1', '250003', '20', '1', '1'], ',');
const count = box.lineCount();
const oneByOne = (first, end) => {
    let text = '';
    for (let i = first; i < end; ++i) {
        text += `${box.line(i)}\n`;
    }
    return text;
};
const whole = box.lines(0, count);

const cases = {
    // name: [what lines() gave, what it must give]
    wholeLineCount: [whole.split('\n').length - 1, count],
    wholeStart: [whole.slice(0, 200), oneByOne(0, 10).slice(0, 200)],
    seamOne: [box.lines(99_990, 100_010), oneByOne(99_990, 100_010)],
    seamTwo: [box.lines(199_999, 200_001), oneByOne(199_999, 200_001)],
    wholeSeam: [whole.indexOf(oneByOne(99_999, 100_001)) >= 0, true],
    wholeEnd: [whole.endsWith(oneByOne(count - 3, count)), true],
    pastTheEnd: [box.lines(count - 2, count + 1e9), oneByOne(count - 2, count)],
    negativeFirst: [box.lines(-5, 3), oneByOne(0, 3)],
    nanFirst: [box.lines(NaN, 3), oneByOne(0, 3)],
    nanEnd: [box.lines(5, NaN), ''],
    reversed: [box.lines(9, 3), ''],
    empty: [box.lines(4, 4), ''],
};
let passed = 0;
let failed = 0;
for (const [name, [got, want]] of Object.entries(cases)) {
    if (got === want) {
        ++passed;
    } else {
        ++failed;
        console.log(`${name}: got ${JSON.stringify(got).slice(0, 200)}, expected ${JSON.stringify(want).slice(0, 200)}`);
    }
}
console.log(`core lines: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
