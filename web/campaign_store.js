// Where the page keeps its campaign: the journal's entries, each as the
// core's JSON text under its number, in the browser's IndexedDB. Every
// command is one read-write transaction that reads what other tabs appended
// since, asks the core for the entry and appends it, so two tabs never lose
// an entry. Where the browser has no IndexedDB (private windows of some
// browsers, storage turned off), the journal is kept in memory and the view
// says it lasts until the page closes. A campaign kept by a newer version of
// the page is refused and never written.

const databaseName = 'tallyforge-campanha';
const databaseVersion = 1;
const entriesName = 'entradas';
// Key 0, before the entries, holds {formato, campanha} once a campaign has
// been replaced by a new one: the layout's version, and an identity that
// tells a tab its campaign was replaced in another tab since it read it.
// A journal without it is a first campaign of format 1.
const headerKey = 0;
const storeFormat = 1;

// The campaign in the browser was written by a newer version of the page.
export class NewerCampaign extends Error {}
// Another tab replaced the campaign this tab read with a new one.
export class CampaignReplaced extends Error {}
// Another tab recorded an entry after this tab last read the campaign.
export class CampaignChanged extends Error {}

function openDatabase(factory) {
    return new Promise((resolve, reject) => {
        const request = factory.open(databaseName, databaseVersion);
        // Version 1 is the first: there is nothing older to bring forward.
        request.onupgradeneeded = () => request.result.createObjectStore(entriesName);
        request.onsuccess = () => resolve(request.result);
        request.onerror = (event) => {
            // Opening a database at a version older than it has fails and
            // changes nothing in it.
            event.preventDefault();
            reject(request.error?.name === 'VersionError' ? new NewerCampaign() : request.error);
        };
        request.onblocked = () => reject(new DOMException('blocked', 'InvalidStateError'));
    });
}

// Calls `then(header, numbers, texts)` with the header of `store` and its
// entries numbered past `known`, in order, all read in one transaction: keys
// and values in one request where the browser has getAllRecords, which
// halves the reading of a long journal, else in one request each.
function readStore(store, known, then) {
    const header = store.get(headerKey);
    const range = IDBKeyRange.lowerBound(known, true);
    if (typeof store.getAllRecords === 'function') {
        const records = store.getAllRecords({ query: range });
        records.onsuccess = () => then(header.result, records.result.map((record) => record.key),
            records.result.map((record) => record.value));
        return;
    }
    const numbers = store.getAllKeys(range);
    const texts = store.getAll(range);
    texts.onsuccess = () => then(header.result, numbers.result, texts.result);
}

// The journal in IndexedDB. Entries pass as {numbers, texts}: the two
// arrays IndexedDB answers with, handed to the core as they are.
class DatabaseJournal {
    constructor(database) {
        this.database = database;
        this.persistent = true;
        // The identity of the campaign this tab read: undefined before the
        // first read, null for a campaign never replaced.
        this.identity = undefined;
        // Another tab that opens a newer version of the page asks us to let go.
        database.onversionchange = () => database.close();
    }

    // Throws unless `header` is of a format this page knows and names the
    // campaign this tab read (which the first read adopts).
    check(header) {
        if (header !== undefined && header?.formato !== storeFormat) {
            throw new NewerCampaign();
        }
        const identity = header?.campanha ?? null;
        if (this.identity !== undefined && identity !== this.identity) {
            this.identity = identity;
            throw new CampaignReplaced();
        }
        this.identity = identity;
    }

    // In one transaction of `mode`: the header checked, then `act(store,
    // numbers, texts)` with the entries past `known`; its answer resolves
    // once the transaction is complete. A throw records nothing.
    transact(mode, known, act) {
        return new Promise((resolve, reject) => {
            const options = mode === 'readwrite' ? { durability: 'strict' } : {};
            const transaction = this.database.transaction(entriesName, mode, options);
            const store = transaction.objectStore(entriesName);
            let outcome = null;
            let refusal = null;
            transaction.oncomplete = () => resolve(outcome);
            transaction.onabort = () => reject(refusal || transaction.error);
            readStore(store, known, (header, numbers, texts) => {
                try {
                    this.check(header);
                    outcome = act(store, numbers, texts);
                } catch (error) {
                    refusal = error;
                    transaction.abort();
                }
            });
        });
    }

    entriesAfter(known) {
        return this.transact('readonly', known, (store, numbers, texts) => ({ numbers, texts }));
    }

    // In one transaction: the entries past `known`, which `decide(newer)`
    // gets and answers with the entries to append ([{number, text}]); a throw
    // from it, or a failed write, records nothing. Resolves with the newer
    // entries and the ones appended once the transaction is durable.
    record(known, decide) {
        return this.transact('readwrite', known, (store, numbers, texts) => {
            const newer = { numbers, texts };
            const entries = decide(newer);
            for (const entry of entries) {
                // add, not put: a number already taken fails the whole transaction.
                store.add(entry.text, entry.number);
            }
            return { newer, entries };
        });
    }

    // Deletes the campaign this tab holds, of `known` entries, and starts an
    // empty one, in one transaction; refused when another tab recorded since.
    async replace(known) {
        const identity = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
        await this.transact('readwrite', known, (store, numbers) => {
            if (numbers.length > 0) {
                throw new CampaignChanged();
            }
            store.clear();
            store.put({ formato: storeFormat, campanha: identity }, headerKey);
        });
        this.identity = identity;
    }
}

// The journal in memory, for a browser without IndexedDB and for a page
// that could not open it.
class MemoryJournal {
    constructor() {
        this.entries = [];
        this.persistent = false;
    }

    newer(known) {
        const kept = this.entries.slice(known);
        return { numbers: kept.map((entry) => entry.number), texts: kept.map((entry) => entry.text) };
    }

    async entriesAfter(known) {
        return this.newer(known);
    }

    async record(known, decide) {
        const newer = this.newer(known);
        const entries = decide(newer);
        this.entries.push(...entries);
        return { newer, entries };
    }

    async replace() {
        this.entries = [];
    }
}

// A campaign kept by a newer version of the page: shown as refused, never
// read nor written.
class RefusedJournal {
    constructor() {
        this.persistent = true;
        this.refused = true;
    }

    async entriesAfter() {
        throw new NewerCampaign();
    }

    async record() {
        throw new NewerCampaign();
    }

    async replace() {
        throw new NewerCampaign();
    }
}

// The journal this page keeps: IndexedDB when the browser has it, else
// memory (its `persistent` is false then); refused (its `refused` is true)
// when the browser holds a campaign of a newer version of the page.
export async function openJournal() {
    let database = null;
    try {
        database = await openDatabase(window.indexedDB);
    } catch (error) {
        return error instanceof NewerCampaign ? new RefusedJournal() : new MemoryJournal();
    }
    const journal = new DatabaseJournal(database);
    try {
        await journal.entriesAfter(Number.MAX_SAFE_INTEGER);
    } catch (error) {
        if (error instanceof NewerCampaign) {
            database.close();
            return new RefusedJournal();
        }
    }
    return journal;
}
