// The campaigns the browser keeps, as the campaign view offers them: which
// one is open (a list), a new one, a new name, and deleting the open one
// once the user has been offered its export. The names are checked and
// made by the core; which campaign was open comes back after a reload.

const byId = (id) => document.getElementById(id);
// Where the open campaign's id is remembered between visits: the page's
// own setting, not part of any campaign.
const activeKey = 'tallyforge-campanha-ativa';

function remembered() {
    try {
        return localStorage.getItem(activeKey);
    } catch {
        return null;
    }
}

function remember(id) {
    try {
        localStorage.setItem(activeKey, id);
    } catch {
        // Storage turned off: the first campaign opens next time.
    }
}

export class CampaignChoice {
    // `view` is the campaign view: its core, shelf, texts, the campaign it
    // shows (`switchTo(id, how)`), its errors and its export.
    constructor(view) {
        this.view = view;
        this.campaigns = [];
        this.select = byId('CampaignChoice');
        this.naming = byId('CampaignNaming');
        this.deleting = byId('CampaignDeleting');
        this.nameInput = byId('CampaignNameInput');
        this.onNamed = null;
        this.select.addEventListener('change', () => this.view.switchTo(this.select.value, 'opened'));
        byId('CampaignNew').addEventListener('click', () => this.view.askNewCampaign());
        byId('CampaignRename').addEventListener('click', () => this.askRename());
        byId('CampaignDelete').addEventListener('click', () => this.askDelete());
        byId('CampaignNamingCancel').addEventListener('click', () => this.endNaming());
        this.naming.addEventListener('submit', (event) => {
            event.preventDefault();
            this.named();
        });
        byId('CampaignDeletingExport').addEventListener('click', () => this.view.exportAs('json'));
        byId('CampaignDeletingConfirm').addEventListener('click', () => this.remove());
        byId('CampaignDeletingCancel').addEventListener('click', () => this.endDeleting());
    }

    get shelf() {
        return this.view.shelf;
    }

    get core() {
        return this.view.core;
    }

    get open() {
        return this.select.value;
    }

    nameOf(id) {
        return this.campaigns.find((kept) => kept.id === id)?.name ?? '';
    }

    // Reads the list; a campaign without a name (one the page kept before
    // it kept several) gets the first free "Campanha N", and a browser with
    // none gets a first campaign. Answers the id to open: `wanted` if it is
    // still kept, else the one open last time, else the first.
    async load(wanted = remembered()) {
        this.campaigns = await this.shelf.list();
        for (const kept of this.campaigns.filter((campaign) => campaign.name === '')) {
            kept.name = this.core.defaultCampaignName(this.campaigns.map((campaign) => campaign.name));
            await this.shelf.rename(kept.id, kept.name);
        }
        if (this.campaigns.length === 0 && !this.shelf.refused) {
            const name = this.core.defaultCampaignName([]);
            this.campaigns = [{ id: await this.shelf.create(name), name }];
        }
        const id = this.campaigns.some((kept) => kept.id === wanted) ? wanted : this.campaigns[0]?.id;
        this.fill(id);
        return id;
    }

    fill(id) {
        this.select.replaceChildren(...this.campaigns.map((kept) =>
            Object.assign(document.createElement('option'), { value: kept.id, textContent: kept.name })));
        if (id !== undefined) {
            this.select.value = id;
            remember(id);
        }
        this.select.disabled = this.campaigns.length === 0;
    }

    // The panels below the list: one at a time, and none while a command's
    // form is open.
    endPanels() {
        this.endNaming(false);
        this.endDeleting(false);
    }

    askNew() {
        const texts = this.view.texts;
        const name = this.core.defaultCampaignName(this.campaigns.map((kept) => kept.name));
        this.askName(texts.newCampaignTitle, texts.createCampaign, name, async (chosen) => {
            const id = await this.shelf.create(chosen);
            this.campaigns.push({ id, name: chosen });
            this.fill(id);
            await this.view.switchTo(id, 'opened');
            this.view.told('list');
        });
    }

    async askRename() {
        await this.view.opening;
        if (this.shelf.refused) {
            this.view.showError(this.view.texts.newerCampaign);
            return;
        }
        const texts = this.view.texts;
        const id = this.open;
        this.askName(texts.renameCampaignTitle, texts.renameConfirm, this.nameOf(id), async (chosen) => {
            await this.shelf.rename(id, chosen);
            await this.load(id);
            this.view.told('list');
        });
    }

    askName(title, confirm, name, then) {
        this.view.endCommand();
        this.endDeleting(false);
        byId('CampaignNamingTitle').textContent = title;
        byId('CampaignNamingConfirm').textContent = confirm;
        this.nameInput.value = name;
        this.onNamed = then;
        this.naming.hidden = false;
        this.nameInput.select();
        this.nameInput.focus();
    }

    async named() {
        let name;
        try {
            name = this.core.campaignName(this.nameInput.value);
        } catch (error) {
            this.view.showError(this.view.message(error));
            return;
        }
        const then = this.onNamed;
        this.endNaming();
        try {
            await then(name);
        } catch (error) {
            this.view.showError(this.view.message(error));
            await this.lost();
        }
    }

    endNaming(focus = true) {
        if (!this.naming.hidden) {
            this.naming.hidden = true;
            this.onNamed = null;
            if (focus) {
                this.select.focus();
            }
        }
    }

    async askDelete() {
        await this.view.opening;
        if (this.shelf.refused) {
            this.view.showError(this.view.texts.newerCampaign);
            return;
        }
        this.view.endCommand();
        this.endNaming(false);
        this.deleting.hidden = false;
        byId('CampaignDeletingCancel').focus();
    }

    endDeleting(focus = true) {
        if (!this.deleting.hidden) {
            this.deleting.hidden = true;
            if (focus) {
                byId('CampaignDelete').focus();
            }
        }
    }

    // Deletes the open campaign, unless another tab recorded into it since
    // it was shown, and opens the next one kept (a new first one if none).
    async remove() {
        const id = this.open;
        const name = this.nameOf(id);
        try {
            await this.shelf.remove(id, this.view.campaign.entryCount());
        } catch (error) {
            this.endDeleting();
            this.view.showError(this.view.message(error));
            await this.view.refresh();
            return;
        }
        this.endDeleting(false);
        await this.switchAfterLoss();
        this.view.told('list');
        this.view.announce(this.view.texts.campaignDeleted + name);
        this.select.focus();
    }

    // The open campaign is no longer kept (deleted here or in another tab):
    // the list is read again and the view shows what is open now.
    async lost() {
        await this.switchAfterLoss();
    }

    async switchAfterLoss() {
        const gone = this.view.journal?.id;
        const id = await this.load(this.open);
        if (id !== gone) {
            await this.view.switchTo(id);
            this.view.forget(gone);
        }
    }
}
