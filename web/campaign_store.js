// Where the page keeps its campaign: the journal's entries, each as the
// core's JSON text under its number, in the browser's IndexedDB. Every
// command is one read-write transaction that reads what other tabs appended
// since, asks the core for the entry and appends it, so two tabs never lose
// an entry. Where the browser has no IndexedDB (private windows of some
// browsers, storage turned off), the journal is kept in memory and the view
// says it lasts until the page closes.

const databaseName = 'tallyforge-campanha';
const databaseVersion = 1;
const entriesName = 'entradas';

function openDatabase(factory) {
    return new Promise((resolve, reject) => {
        const request = factory.open(databaseName, databaseVersion);
        // Version 1 is the first: there is nothing older to bring forward.
        request.onupgradeneeded = () => request.result.createObjectStore(entriesName);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new DOMException('blocked', 'InvalidStateError'));
    });
}

// Calls `then(entries)` with the entries of `store` numbered past `known`,
// in order, each {number, text}: keys and values read in one transaction.
function entriesAfter(store, known, then) {
    const range = IDBKeyRange.lowerBound(known, true);
    const numbers = store.getAllKeys(range);
    const texts = store.getAll(range);
    texts.onsuccess = () => then(numbers.result.map((number, index) => ({ number, text: texts.result[index] })));
}

// The journal in IndexedDB.
class DatabaseJournal {
    constructor(database) {
        this.database = database;
        this.persistent = true;
        // Another tab that opens a newer version of the page asks us to let go.
        database.onversionchange = () => database.close();
    }

    entriesAfter(known) {
        return new Promise((resolve, reject) => {
            const transaction = this.database.transaction(entriesName, 'readonly');
            transaction.onabort = () => reject(transaction.error);
            entriesAfter(transaction.objectStore(entriesName), known, resolve);
        });
    }

    // In one transaction: the entries past `known` ({number, text}), which
    // `decide(newer)` gets and answers with the entries to append; a throw
    // from it, or a failed write, records nothing. Resolves with the newer
    // entries and the one appended once the transaction is durable.
    record(known, decide) {
        return new Promise((resolve, reject) => {
            const transaction = this.database.transaction(entriesName, 'readwrite', { durability: 'strict' });
            const store = transaction.objectStore(entriesName);
            let outcome = null;
            let refusal = null;
            transaction.oncomplete = () => resolve(outcome);
            transaction.onabort = () => reject(refusal || transaction.error);
            entriesAfter(store, known, (newer) => {
                try {
                    const entries = decide(newer);
                    outcome = { newer, entries };
                    for (const entry of entries) {
                        // add, not put: a number already taken fails the whole transaction.
                        store.add(entry.text, entry.number);
                    }
                } catch (error) {
                    refusal = error;
                    transaction.abort();
                }
            });
        });
    }
}

// The journal in memory, for a browser without IndexedDB and for a page
// that could not open it.
class MemoryJournal {
    constructor() {
        this.entries = [];
        this.persistent = false;
    }

    async entriesAfter(known) {
        return this.entries.slice(known);
    }

    async record(known, decide) {
        const newer = this.entries.slice(known);
        const entries = decide(newer);
        this.entries.push(...entries);
        return { newer, entries };
    }
}

// The journal this page keeps: IndexedDB when the browser has it, else
// memory (its `persistent` is false then).
export async function openJournal() {
    try {
        return new DatabaseJournal(await openDatabase(window.indexedDB));
    } catch {
        return new MemoryJournal();
    }
}
