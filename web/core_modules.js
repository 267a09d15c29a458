// The page's two WebAssembly modules, made from what the page keeps of them
// (assemble.py). Their factories, createTallyforgeCore and
// createTallyforgeCampaignCore, are the globals em++'s own scripts define:
// the one thing this page takes from outside its modules.

// A module's WebAssembly, which the page keeps as base64 in the element
// `id`: decoded by the browser itself where it can, which is several times
// faster than a loop over the text.
function keptBinary(id) {
    const text = document.getElementById(id).textContent;
    if (typeof Uint8Array.fromBase64 === 'function') {
        return Uint8Array.fromBase64(text);
    }
    const bytes = atob(text);
    const binary = new Uint8Array(bytes.length);
    for (let index = 0; index < bytes.length; ++index) {
        binary[index] = bytes.charCodeAt(index);
    }
    return binary;
}

// The award core, compiled as the page is read, not in the background: on a
// busy machine the background compile waits its turn and the form with it.
// Made so, the core is handed back itself, with the promise of it as `ready`.
export function makeAwardCore() {
    // eslint-disable-next-line no-undef
    const made = createTallyforgeCore({ wasmBinary: keptBinary('coreWasm') });
    return made.ready || made;
}

// Resolves once the whole page has been read: the campaign's module and its
// WebAssembly come after the form's scripts.
function pageRead() {
    return new Promise((resolve) => {
        if (document.readyState === 'loading') {
            document.addEventListener('DOMContentLoaded', resolve, { once: true });
        } else {
            resolve();
        }
    });
}

// The campaign's module, its WebAssembly kept gzipped: decompressed by the
// browser, then compiled. Made when the view first opens, never before.
export async function loadCampaignCore() {
    await pageRead();
    const compressed = keptBinary('campaignWasm');
    const stream = new Blob([compressed]).stream().pipeThrough(new DecompressionStream('gzip'));
    const wasmBinary = new Uint8Array(await new Response(stream).arrayBuffer());
    // eslint-disable-next-line no-undef
    const made = createTallyforgeCampaignCore({ wasmBinary });
    return made.ready || made;
}
