// The campaign view's modules, as the form's scripts reach them (assemble.py
// bundles this as the global TallyforgeCampaign).

export { CampaignView } from './campaign_view.js';

// The campaign's module made from `compressed`, its WebAssembly as the page
// keeps it (gzip): decompressed by the browser, then compiled. Made when the
// view first opens, never before.
export async function loadCampaignCore(compressed) {
    const stream = new Blob([compressed]).stream().pipeThrough(new DecompressionStream('gzip'));
    const wasmBinary = new Uint8Array(await new Response(stream).arrayBuffer());
    // createTallyforgeCampaignCore is the module's own script, in the page.
    // eslint-disable-next-line no-undef
    const made = createTallyforgeCampaignCore({ wasmBinary });
    return made.ready || made;
}
