// The difficulty lines of the page's core (WebAssembly, under node) against
// `tallyforge-cli dificuldade`, on random parties and foe rows: ordinary
// fights, levels and ratings beyond 1..100, fractions, huge quantities and
// sums placed a hair from a half, where only an exact decision rounds right.
// Good texts must give the same three lines; a bad one the CLI's error, which
// the page shows in the line of the table it belongs to.
//
//   node difficulty_differential.mjs CORE_JS CLI [CASES] [SEED]
//
// Ends with a line 'N passed, N failed'.

import { execFile } from 'node:child_process';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const [corePath, cliPath, casesText = '3000', seedText = '20261218'] = process.argv.slice(2);
if (!corePath || !cliPath) {
    console.error('usage: node difficulty_differential.mjs CORE_JS CLI [CASES] [SEED]');
    process.exit(2);
}
const caseCount = Number(casesText);
const parallel = 2; // the machine is shared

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

function fraction() {
    const q = between(2, 10);
    return `${between(1, q - 1)}/${q}`;
}

// A sum 2·whole + rootTwo·√2 close to 2^(m/4) for odd m, as rows of ratings
// 2 and 62 (weights 2 and 2^31) and 1 and 61 (√2 and 2^30·√2).
function nearHalfRows() {
    const m = 4 * between(40, 58) + pick([1, 3]);
    const target = 2 ** (m / 4);
    const rootTwo = Math.floor(random() * target / 2 / Math.SQRT2);
    const whole = Math.round((target - rootTwo * Math.SQRT2) / 2);
    const rows = [];
    const chunk = 2 ** 30;
    const add = (quantity, rating) => {
        if (quantity >= 1) {
            rows.push([String(quantity), String(rating)]);
        }
    };
    add(whole % chunk, 2);
    add(Math.floor(whole / chunk), 62);
    add(rootTwo % chunk, 1);
    add(Math.floor(rootTwo / chunk), 61);
    return rows.length > 0 ? rows : [['1', '1']];
}

function encounter() {
    const kind = random();
    const base = between(1, 20);
    const party = Array.from({ length: between(1, 8) }, () => String(Math.max(1, base + between(-3, 3))));
    let foes = Array.from({ length: between(1, 6) }, () => [
        String(pick([1, 1, 1, 2, 3, between(1, 12), between(1, 2_147_483_647)])),
        random() < 0.25 ? fraction() : String(Math.max(1, base + between(-10, 10)))]);
    if (kind < 0.2) {
        foes = nearHalfRows();
    } else if (kind < 0.3) {
        party.push(String(pick([0, -5, 101, 1000, between(90, 110)])));
    } else if (kind < 0.4) {
        foes.push(['1', String(pick([0, 101, 5000, between(95, 105)]))]);
    } else if (kind < 0.45) {
        foes.push(['1', pick(['x', '1/11', '', '2/2', '0'])]);
    } else if (kind < 0.5) {
        // A lone empty level cannot be written as --grupo: an empty list is
        // no party at all there, while the page's table has one empty row.
        party[between(0, party.length - 1)] = pick(party.length > 1 ? ['x', '', '1.5', '$A'] : ['x', '1.5', '$A']);
    }
    return { party, foes };
}

function runCli({ party, foes }) {
    const args = ['dificuldade', `--grupo=${party.join(',')}`,
        `--oponentes=${foes.map(([quantity, rating]) => `${quantity}:${rating}`).join(',')}`];
    return new Promise((done) => {
        execFile(cliPath, args, { env: { ...process.env, LC_ALL: 'C.UTF-8' } },
            (error, stdout, stderr) => done({ status: error ? error.code : 0, stdout, stderr }));
    });
}

const require = createRequire(import.meta.url);
const core = await require(resolve(corePath))();
const lines = new core.DifficultyLines();

let passed = 0;
let failed = 0;
let drawn = 0;
const seen = { errors: 0, notComputed: 0, bands: 0 };

async function worker() {
    while (drawn < caseCount) {
        ++drawn;
        const fight = encounter();
        const wasm = lines.update(fight.party, fight.foes.map((foe) => foe[0]), fight.foes.map((foe) => foe[1]), '.');
        const shown = `${wasm.encounterLevel}\n${wasm.partyLevel}\n${wasm.difficulty}\n`;
        const cli = await runCli(fight);
        let same;
        if (cli.status === 0) {
            same = cli.stdout === shown && cli.stderr === '';
            seen.notComputed += /não calculad/.test(shown) ? 1 : 0;
            seen.bands += /\([+-]?\d+\)$/.test(wasm.difficulty) ? 1 : 0;
        } else {
            // "tallyforge-cli: MESSAGE." against the line that explains it.
            const message = cli.stderr.replace(/^tallyforge-cli: /, '').replace(/\.\n$/, '');
            same = cli.status === 1 && cli.stdout === '' && shown.includes(`(${message})`);
            ++seen.errors;
        }
        if (same) {
            ++passed;
        } else {
            ++failed;
            if (failed <= 10) {
                console.error(`differs: ${JSON.stringify(fight)}\n  cli:  ${JSON.stringify(cli)}\n  wasm: ${JSON.stringify(shown)}`);
            }
        }
    }
}

await Promise.all(Array.from({ length: parallel }, worker));
console.log(`difficulty cases with an error: ${seen.errors}, not computed: ${seen.notComputed}, with a band: ${seen.bands}`);
console.log(`difficulty differential: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
