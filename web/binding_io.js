// How texts and numbers cross between a module's exported functions and the
// page (binding_answer.hpp is the other side). Put inside each of the page's
// modules by em++ (--post-js) before its API, so it sees the module's memory
// and functions directly.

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

// The text of a call that answers with null when it failed, and then with
// the error's text.
function tallyforgeAnswerOrThrow(address) {
    if (!address) {
        throw new RangeError(tallyforgeAnswer(_tallyforge_answer()));
    }
    return tallyforgeAnswer(address);
}

// The named values (a JSON object or list) a call answered with, or, when it
// answered with null, a RangeError with the error's text.
function tallyforgeJson(address) {
    return JSON.parse(tallyforgeAnswerOrThrow(address));
}
