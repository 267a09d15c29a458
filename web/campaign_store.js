// Where the page keeps its campaigns: in the browser's IndexedDB, each
// campaign a record of its own (its name) and its journal's entries, each as
// the core's JSON text under [campaign, number]. Every command is one
// read-write transaction that reads what other tabs appended since, asks the
// core for the entry and appends it, so two tabs never lose an entry. Where
// the browser has no IndexedDB (private windows of some browsers, storage
// turned off), the campaigns are kept in memory and the view says they last
// until the page closes. Campaigns kept by a newer version of the page are
// refused and never written.

const databaseName = 'tallyforge-campanha';
// Version 1 kept one campaign: its entries under their numbers in
// 'entradas', and under key 0, once it had been replaced by a new one,
// {formato, campanha}: the layout's version and an identity. Version 2
// moves that campaign, entries, identity and all, into the stores below.
const databaseVersion = 2;
const firstEntriesName = 'entradas';
const headerKey = 0;
// id → {nome, formato, criada}: a campaign, its name ('' until the view
// names it), its layout's version and when it was made (the list's order).
const campaignsName = 'campanhas';
// [id, number] → the entry's text.
const entriesName = 'diario';
const storeFormat = 1;

// The campaign in the browser was written by a newer version of the page.
export class NewerCampaign extends Error {}
// Another tab deleted the campaign this tab has open.
export class CampaignDeleted extends Error {}
// Another tab recorded an entry after this tab last read the campaign.
export class CampaignChanged extends Error {}

function newIdentity() {
    return `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
}

// The first version's campaign, moved into the stores of the second within
// the upgrade's own transaction: if anything fails, the database stays at
// version 1 exactly as it was. One kept by a newer page is left alone.
function moveFirstCampaign(transaction, refuse) {
    const old = transaction.objectStore(firstEntriesName);
    const header = old.get(headerKey);
    const numbers = old.getAllKeys(IDBKeyRange.lowerBound(headerKey, true));
    const texts = old.getAll(IDBKeyRange.lowerBound(headerKey, true));
    texts.onsuccess = () => {
        const kept = header.result;
        if (kept !== undefined && kept?.formato !== storeFormat) {
            refuse();
            return;
        }
        if (kept !== undefined || numbers.result.length > 0) {
            const id = kept?.campanha ?? newIdentity();
            transaction.objectStore(campaignsName).add({ nome: '', formato: storeFormat, criada: 0 }, id);
            const entries = transaction.objectStore(entriesName);
            numbers.result.forEach((number, index) => entries.add(texts.result[index], [id, number]));
        }
        transaction.db.deleteObjectStore(firstEntriesName);
    };
}

function openDatabase(factory) {
    return new Promise((resolve, reject) => {
        const request = factory.open(databaseName, databaseVersion);
        let newer = false;
        request.onupgradeneeded = (event) => {
            const database = request.result;
            database.createObjectStore(campaignsName);
            database.createObjectStore(entriesName);
            if (event.oldVersion === 1) {
                moveFirstCampaign(request.transaction, () => {
                    newer = true;
                    request.transaction.abort();
                });
            }
        };
        request.onsuccess = () => resolve(request.result);
        request.onerror = (event) => {
            // Opening a database at a version older than it has fails and
            // changes nothing in it; so does an upgrade taken back.
            event.preventDefault();
            reject(newer || request.error?.name === 'VersionError' ? new NewerCampaign() : request.error);
        };
        request.onblocked = () => reject(new DOMException('blocked', 'InvalidStateError'));
    });
}

// The entries of campaign `id` numbered past `known`.
function entriesPast(id, known) {
    return IDBKeyRange.bound([id, known], [id, Infinity], true, false);
}

// Calls `then(numbers, texts)` with the entries of `store` in `range`, in
// order: keys and values in one request where the browser has
// getAllRecords, which halves the reading of a long journal, else in one
// request each.
function readEntries(store, range, then) {
    if (typeof store.getAllRecords === 'function') {
        const records = store.getAllRecords({ query: range });
        records.onsuccess = () => then(records.result.map((record) => record.key[1]),
            records.result.map((record) => record.value));
        return;
    }
    const numbers = store.getAllKeys(range);
    const texts = store.getAll(range);
    texts.onsuccess = () => then(numbers.result.map((key) => key[1]), texts.result);
}

// Runs `act(campaigns, entries, done)` in one transaction of `mode` over
// both stores; resolves with what `done(value)` was given once the
// transaction is complete. `done(error)` of an Error aborts it, and nothing
// is written.
function transact(database, mode, act) {
    return new Promise((resolve, reject) => {
        const options = mode === 'readwrite' ? { durability: 'strict' } : {};
        const transaction = database.transaction([campaignsName, entriesName], mode, options);
        let outcome = null;
        let refusal = null;
        transaction.oncomplete = () => resolve(outcome);
        transaction.onabort = () => reject(refusal || transaction.error);
        const done = (value) => {
            if (value instanceof Error) {
                refusal = value;
                transaction.abort();
            } else {
                outcome = value;
            }
        };
        try {
            act(transaction.objectStore(campaignsName), transaction.objectStore(entriesName), done);
        } catch (error) {
            done(error);
        }
    });
}

// Throws unless `record` is a campaign this page can read.
function check(record) {
    if (record === undefined) {
        throw new CampaignDeleted();
    }
    if (record?.formato !== storeFormat) {
        throw new NewerCampaign();
    }
}

// One campaign's journal in IndexedDB. Entries pass as {numbers, texts}:
// the two arrays IndexedDB answers with, handed to the core as they are.
class DatabaseJournal {
    constructor(database, id) {
        this.database = database;
        this.id = id;
    }

    // In one transaction of `mode`: the campaign checked, then `act(entries,
    // numbers, texts)` with its entries past `known`; its answer resolves
    // once the transaction is complete. A throw records nothing.
    transact(mode, known, act) {
        return transact(this.database, mode, (campaigns, entries, done) => {
            const record = campaigns.get(this.id);
            readEntries(entries, entriesPast(this.id, known), (numbers, texts) => {
                try {
                    check(record.result);
                    done(act(entries, numbers, texts));
                } catch (error) {
                    done(error);
                }
            });
        });
    }

    entriesAfter(known) {
        return this.transact('readonly', known, (entries, numbers, texts) => ({ numbers, texts }));
    }

    // In one transaction: the entries past `known`, which `decide(newer)`
    // gets and answers with the entries to append ([{number, text}]); a throw
    // from it, or a failed write, records nothing. Resolves with the newer
    // entries and the ones appended once the transaction is durable.
    record(known, decide) {
        return this.transact('readwrite', known, (entries, numbers, texts) => {
            const newer = { numbers, texts };
            const made = decide(newer);
            for (const entry of made) {
                // add, not put: a number already taken fails the whole transaction.
                entries.add(entry.text, [this.id, entry.number]);
            }
            return { newer, entries: made };
        });
    }
}

// The campaigns in IndexedDB.
class DatabaseShelf {
    constructor(database) {
        this.database = database;
        this.persistent = true;
        // Another tab that opens a newer version of the page asks us to let go.
        database.onversionchange = () => database.close();
    }

    // [{id, name}], in the order they were made.
    list() {
        return transact(this.database, 'readonly', (campaigns, entries, done) => {
            const ids = campaigns.getAllKeys();
            const records = campaigns.getAll();
            records.onsuccess = () => done(ids.result
                .map((id, index) => ({ id, name: records.result[index].nome, made: records.result[index].criada }))
                .sort((a, b) => a.made - b.made)
                .map(({ id, name }) => ({ id, name })));
        });
    }

    // A new campaign named `name` holding `made` ([{number, text}], an
    // import's), in one transaction; resolves with its id.
    create(name, made = []) {
        const id = newIdentity();
        return transact(this.database, 'readwrite', (campaigns, entries, done) => {
            campaigns.add({ nome: name, formato: storeFormat, criada: Date.now() }, id);
            for (const entry of made) {
                entries.add(entry.text, [id, entry.number]);
            }
            done(id);
        });
    }

    rename(id, name) {
        return transact(this.database, 'readwrite', (campaigns, entries, done) => {
            const record = campaigns.get(id);
            record.onsuccess = () => {
                try {
                    check(record.result);
                    campaigns.put({ ...record.result, nome: name }, id);
                    done(id);
                } catch (error) {
                    done(error);
                }
            };
        });
    }

    // Deletes campaign `id`, of `known` entries, with its journal, in one
    // transaction; refused when another tab recorded into it since.
    remove(id, known) {
        return transact(this.database, 'readwrite', (campaigns, entries, done) => {
            const newer = entries.count(entriesPast(id, known));
            newer.onsuccess = () => {
                if (newer.result > 0) {
                    done(new CampaignChanged());
                    return;
                }
                campaigns.delete(id);
                entries.delete(entriesPast(id, -Infinity));
                done(id);
            };
        });
    }

    journal(id) {
        return new DatabaseJournal(this.database, id);
    }
}

// One campaign's journal in memory.
class MemoryJournal {
    constructor(shelf, id) {
        this.shelf = shelf;
        this.id = id;
    }

    get entries() {
        const kept = this.shelf.campaigns.get(this.id);
        if (!kept) {
            throw new CampaignDeleted();
        }
        return kept.entries;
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
}

// The campaigns in memory, for a browser without IndexedDB and for a page
// that could not open it.
class MemoryShelf {
    constructor() {
        this.persistent = false;
        this.campaigns = new Map();
        this.made = 0;
    }

    async list() {
        return [...this.campaigns].map(([id, kept]) => ({ id, name: kept.name }));
    }

    async create(name, made = []) {
        const id = `memoria-${++this.made}`;
        this.campaigns.set(id, { name, entries: [...made] });
        return id;
    }

    async rename(id, name) {
        const kept = this.campaigns.get(id);
        if (!kept) {
            throw new CampaignDeleted();
        }
        kept.name = name;
    }

    async remove(id) {
        this.campaigns.delete(id);
    }

    journal(id) {
        return new MemoryJournal(this, id);
    }
}

// Campaigns kept by a newer version of the page: shown as refused, never
// read nor written.
class RefusedShelf {
    constructor() {
        this.persistent = true;
        this.refused = true;
    }

    async list() {
        return [];
    }

    async create() {
        throw new NewerCampaign();
    }

    async rename() {
        throw new NewerCampaign();
    }

    async remove() {
        throw new NewerCampaign();
    }

    journal() {
        return {
            entriesAfter: async () => { throw new NewerCampaign(); },
            record: async () => { throw new NewerCampaign(); },
        };
    }
}

// The campaigns this page keeps: IndexedDB when the browser has it, else
// memory (its `persistent` is false then); refused (its `refused` is true)
// when the browser holds campaigns of a newer version of the page.
export async function openShelf() {
    let database = null;
    try {
        database = await openDatabase(window.indexedDB);
    } catch (error) {
        return error instanceof NewerCampaign ? new RefusedShelf() : new MemoryShelf();
    }
    return new DatabaseShelf(database);
}
