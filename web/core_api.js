// The core's objects and functions as the page and the tests use them, over
// the plain functions binding.cpp exports. Put inside the module by em++
// (--post-js), so it sees the module's memory and functions directly.

// Texts go in as UTF-8 the way the module writes any string (a lone
// surrogate as its three bytes), each as an (address, byte count) pair.
function tallyforgeWithTexts(texts, call) {
    const sizes = texts.map((text) => {
        if (typeof text !== 'string') {
            throw new TypeError('the core takes texts only');
        }
        return lengthBytesUTF8(text);
    });
    const pairs = 8 * texts.length;
    const block = _malloc(pairs + sizes.reduce((sum, size) => sum + size + 1, 0));
    if (!block) {
        throw new RangeError('Out of memory');
    }
    try {
        let at = block + pairs;
        texts.forEach((text, index) => {
            stringToUTF8(text, at, sizes[index] + 1);
            HEAPU32[(block >> 2) + 2 * index] = at;
            HEAPU32[(block >> 2) + 2 * index + 1] = sizes[index];
            at += sizes[index] + 1;
        });
        return call(block);
    } finally {
        _free(block);
    }
}

// The text a call answered, at `address`: every NUL in it kept.
function tallyforgeAnswer(address) {
    const end = address + _tallyforge_answer_size();
    const pieces = [];
    let from = address;
    for (;;) {
        const stop = HEAPU8.indexOf(0, from);
        const pieceEnd = stop < 0 || stop > end ? end : stop;
        pieces.push(UTF8ToString(from, pieceEnd - from));
        if (pieceEnd === end) {
            return pieces.join('\0');
        }
        from = pieceEnd + 1;
    }
}

class TallyforgeBox {
    constructor(box) {
        this.box = box;
    }

    lineCount() {
        return _tallyforge_line_count(this.box);
    }

    line(index) {
        return tallyforgeAnswer(_tallyforge_line(this.box, index));
    }

    // Made in pieces the module can answer without growing its memory for
    // good; only the whole text, in JavaScript, takes the room it needs.
    lines(first, end) {
        const step = _tallyforge_lines_per_answer();
        const pieces = [];
        const to = Math.min(end, this.lineCount());
        for (let from = Math.max(0, first) || 0; from < to || pieces.length === 0; from += step) {
            const answer = _tallyforge_lines(this.box, from, Math.min(to, from + step));
            if (!answer) {
                throw new RangeError(tallyforgeAnswer(_tallyforge_answer()));
            }
            pieces.push(tallyforgeAnswer(answer));
        }
        return pieces.join('');
    }

    errorText() {
        return tallyforgeAnswer(_tallyforge_error_text(this.box));
    }
}

Module['Listing'] = class extends TallyforgeBox {
    constructor() {
        super(_tallyforge_listing_new());
    }

    // The five field texts and the decimal separator; false when listing
    // stopped on an error (errorText()).
    list(lowestLevel, highestLevel, challengeRating, divisor, multiplier, separator) {
        return tallyforgeWithTexts([lowestLevel, highestLevel, challengeRating, divisor, multiplier, separator],
            (texts) => _tallyforge_listing_list(this.box, texts) !== 0);
    }
};

Module['Encounter'] = class extends TallyforgeBox {
    constructor() {
        super(_tallyforge_encounter_new());
    }

    // The party's level texts, the foe rows' quantity and rating texts (as
    // many rows as the shorter of the two), the divisor, the multiplier and
    // the decimal separator; false when it stopped on an error.
    list(party, quantities, challengeRatings, divisor, multiplier, separator) {
        const rows = Math.min(quantities.length, challengeRatings.length);
        const texts = [...party, ...quantities.slice(0, rows), ...challengeRatings.slice(0, rows),
            divisor, multiplier, separator];
        return tallyforgeWithTexts(texts,
            (block) => _tallyforge_encounter_list(this.box, block, party.length, rows) !== 0);
    }
};

// The encounter view's texts, by name; the two limits as numbers.
Module['encounterCaptions'] = () => {
    const fields = tallyforgeAnswer(_tallyforge_encounter_captions()).split('\0');
    const captions = {};
    for (let index = 0; index + 1 < fields.length; index += 2) {
        const name = fields[index].slice(1);
        captions[name] = fields[index][0] === 'n' ? Number(fields[index + 1]) : fields[index + 1];
    }
    return captions;
};

// The help and about texts, the copy limit and its message, and the like, as
// the window has them.
Module['productTexts'] = () => JSON.parse(tallyforgeAnswer(_tallyforge_product_texts()));

Module['characterName'] = (index) => tallyforgeAnswer(_tallyforge_character_name(index));
Module['foeName'] = (index) => tallyforgeAnswer(_tallyforge_foe_name(index));

// The lines of a box a screen reader is given, as {first, last}.
Module['readerWindow'] = (top, shownLast, caret, lastLine) => {
    const at = _tallyforge_reader_window(top, shownLast, caret, lastLine) >> 3;
    return { first: HEAPF64[at], last: HEAPF64[at + 1] };
};
