// The award core as WebAssembly (the page's own module, under node) against
// the native tallyforge-cli, on random quintuples of field texts: valid
// decimal and hexadecimal texts, hostile ones, and awards beyond 2^52 and in
// the scientific form. Output lines and error texts must be identical.
//
//   node differential.mjs CORE_JS CLI [CASES] [SEED]
//
// Ends with a line 'N passed, N failed'.

import { execFile } from 'node:child_process';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const [corePath, cliPath, casesText = '100000', seedText = '20261216'] = process.argv.slice(2);
if (!corePath || !cliPath) {
    console.error('usage: node differential.mjs CORE_JS CLI [CASES] [SEED]');
    process.exit(2);
}
const caseCount = Number(casesText);
const parallel = 2; // the machine is shared
// Listings longer than this are drawn again: the CLI would write them whole.
const maxLines = 2000;

// A small seeded generator, so a failure can be run again.
let state = BigInt(seedText) | 1n;
function random() {
    state ^= state << 13n;
    state ^= state >> 7n;
    state ^= state << 17n;
    state &= (1n << 64n) - 1n;
    return Number(state >> 11n) / 2 ** 53;
}
const pick = (items) => items[Math.floor(random() * items.length)];
const between = (low, high) => low + Math.floor(random() * (high - low + 1));

const hostile = [
    '', ' ', '  ', '-', '+', '$', 'x', '0x', '- 1', '+-1', '1 ', '1.0', '1,000', '1e3', '12a',
    '-$10', '+$10', '-0x10', '-x10', '00x10', '\t1', '\u00a01', '1\u00a0', 'í', '\u{1F600}',
    "'", "''", '"', '%s', '%d%n', '<b>1</b>', '2147483648', '+2147483648', '-2147483649',
    '$100000000', '0x1FFFFFFFF', 'X', 'xg', '$-1', '0X', '９', '１２',
];

function hexText(value) {
    const digits = (value >>> 0).toString(16);
    const cased = [...digits].map((c) => (random() < 0.5 ? c.toUpperCase() : c)).join('');
    return pick(['$', 'x', 'X', '0x', '0X']) + '0'.repeat(between(0, 3) === 3 ? between(1, 12) : 0) + cased;
}

// A text for an integer, written in one of the ways a field accepts.
function integerText(value) {
    const spaces = random() < 0.1 ? ' '.repeat(between(1, 3)) : '';
    if (random() < 0.2) {
        return spaces + hexText(value);
    }
    let text = String(Math.abs(value));
    if (random() < 0.05) {
        text = '0'.repeat(between(1, 20)) + text;
    }
    const sign = value < 0 ? '-' : random() < 0.05 ? '+' : '';
    return spaces + sign + text;
}

function randomBytesText() {
    const alphabet = ' +-$xX0123456789abcdefABCDEF.,e\'"í\t';
    return Array.from({ length: between(0, 12) }, () => pick([...alphabet])).join('');
}

// One quintuple: mostly ordinary forms, some hostile, some at the extremes.
function quintuple() {
    const kind = random();
    if (kind < 0.15) {
        // Huge levels, big multipliers: beyond 2^52, scientific form, overflow.
        const level = between(10_000, 2_147_483_647 - 20);
        const rating = level + between(-8, 8);
        const multiplier = pick([between(-2_147_483_648, 2_147_483_647), between(1, 3_000_000),
            -2_562_047, 2_562_048, 2_147_483_647, -2_147_483_648]);
        const divisor = pick([1, 1, 2, 3, 7, -1, 0, between(-100, 100)]);
        return [level, level + between(0, 10), rating, divisor, multiplier].map(integerText);
    }
    const rating = between(-20, 60);
    const lowest = between(-5, 60);
    const fields = [lowest, lowest + between(-3, 40), rating,
        pick([1, 1, 1, between(-50, 50), 0]), pick([1, 1, between(-1000, 1000), between(-2_147_483_648, 2_147_483_647)])]
        .map(integerText);
    if (kind < 0.45) {
        fields[between(0, 4)] = random() < 0.6 ? pick(hostile) : randomBytesText();
    }
    return fields;
}

function runCli(fields) {
    const args = ['--lo', '--hi', '--cr', '--div', '--mult'].map((option, i) => `${option}=${fields[i]}`);
    return new Promise((done) => {
        execFile(cliPath, args, { env: { ...process.env, LC_ALL: 'C.UTF-8' }, maxBuffer: 1 << 26 },
            (error, stdout, stderr) => done({ status: error ? error.code : 0, stdout, stderr }));
    });
}

const require = createRequire(import.meta.url);
const core = await require(resolve(corePath))();
const box = new core.OutputBox();

function runWasm(fields) {
    const error = core.listAwards(box, fields, '.');
    const count = box.lineCount();
    return { listed: error === '', count, stdout: count <= maxLines ? box.lines(0, count) : null, error };
}

// The CLI echoes a field's text to the terminal with its controls escaped
// (cli/terminal_quoting.hpp): C0 and C1 controls and DEL as C escapes, byte by
// byte, and the backslash doubled. The page shows the text as typed, so its
// error text is compared in the CLI's form.
function escapedForTerminal(text) {
    const named = { 7: 'a', 8: 'b', 9: 't', 10: 'n', 11: 'v', 12: 'f', 13: 'r' };
    const byte = (value) => `\\${named[value] ?? value.toString(8).padStart(3, '0')}`;
    return [...text].map((character) => {
        const code = character.codePointAt(0);
        if (code < 0x20 || code === 0x7F) {
            return byte(code);
        }
        if (code >= 0x80 && code <= 0x9F) {
            return byte(0xC2) + byte(code);
        }
        return character === '\\' ? '\\\\' : character;
    }).join('');
}

let passed = 0;
let failed = 0;
let drawn = 0;
const seen = { errors: 0, scientific: 0, beyond2to53: 0 };

async function worker() {
    while (drawn < caseCount) {
        let fields;
        let wasm;
        do {
            fields = quintuple();
            wasm = runWasm(fields);
        } while (wasm.stdout === null);
        if (++drawn % 10000 === 0) {
            console.error(`${drawn} cases drawn; so far ${passed} identical, ${failed} different`);
        }
        const cli = await runCli(fields);
        const expectedStderr = wasm.listed ? '' : `tallyforge-cli: ${escapedForTerminal(wasm.error)}\n`;
        const same = cli.stdout === wasm.stdout && cli.stderr === expectedStderr
            && cli.status === (wasm.listed ? 0 : 1);
        if (same) {
            ++passed;
        } else {
            ++failed;
            if (failed <= 10) {
                console.error(`differs: ${JSON.stringify(fields)}\n  cli:  ${JSON.stringify(cli)}\n`
                    + `  wasm: ${JSON.stringify(wasm)}`);
            }
        }
        seen.errors += wasm.listed ? 0 : 1;
        seen.scientific += /\dE\d/.test(wasm.stdout) ? 1 : 0;
        seen.beyond2to53 += /E1[6-9]/.test(wasm.stdout) ? 1 : 0;
    }
}

await Promise.all(Array.from({ length: parallel }, worker));
console.log(`cases with an error: ${seen.errors}, with a scientific award: ${seen.scientific}, `
    + `with an award beyond 10^16: ${seen.beyond2to53}`);
console.log(`differential: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
