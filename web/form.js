// The form: five fields, "GERAR!", the output box and the "?" menu, wired to
// the award core. Every line and error text comes from the core; the page
// only reads the fields, passes the browser's decimal separator and shows.

import { announceResult } from './box_reader.js';
import { CampaignView } from './campaign_view.js';
import { loadCampaignCore } from './core_modules.js';
import { MessageBox } from './dialogs.js';
import { EncounterView } from './encounter.js';
import { DropDownMenu, linkMenuBar } from './menu.js';
import { OutputView } from './output_view.js';
import { isTouchScreen, showFirstLines } from './touch_keyboard.js';

export const fieldNames = ['EditLoLevel', 'EditHiLevel', 'EditCR', 'EditDivision', 'EditMult'];

// The first character the browser's language writes between the whole and the
// fractional part of a number; a point when it gives none.
function decimalSeparator() {
    try {
        const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5)
            .find((piece) => piece.type === 'decimal');
        return part && part.value ? part.value : '.';
    } catch {
        return '.';
    }
}

// Says `text` politely to a screen reader; the same words twice in a row are
// still news, so a trailing no-break space, every other time, makes a change.
function announcePolitely(text) {
    const region = document.getElementById('Announcement');
    if (region && text) {
        region.textContent = region.textContent === text ? `${text}\u00A0` : text;
    }
}

export class TForm1 {
    // `core` is the award core, `texts` the page's texts (assemble.py).
    constructor(core, texts) {
        this.core = core;
        this.texts = texts;
        // The box "GERAR!" lists into; Memo1 shows it.
        this.box = new core.OutputBox();
        this.fields = fieldNames.map((name) => document.getElementById(name));
        this.messageBox = new MessageBox(document.getElementById('MessageBox'));
        this.Memo1 = new OutputView(document.getElementById('Memo1'), core, texts,
            (kind, text) => this.messageBox.show(kind, text));
        this.Button1 = document.getElementById('Button1');
        this.encounterView = null;
        // "?" is made first, so that F10 reaches it first: F10 then Enter
        // opens the help, as in the window.
        this.menu = new DropDownMenu(document.getElementById('Sobre1'),
            document.getElementById('Sobre1Menu'), {
                Ajuda1: () => this.Ajuda1Click(),
                Sobre2: () => this.Sobre2Click(),
            });
        this.encounterMenu = new DropDownMenu(document.getElementById('Encontro1'),
            document.getElementById('Encontro1Menu'), { Encontro2: () => this.openEncounter() });
        this.campaignMenu = new DropDownMenu(document.getElementById('Campanha1'),
            document.getElementById('Campanha1Menu'), {
                Campanha3: () => this.campaign.askNewCampaign(),
                Campanha2: () => this.openCampaign(),
            });
        this.campaignView = null;
        linkMenuBar([this.campaignMenu, this.encounterMenu, this.menu]);
        // Asked for when first needed: the browser's number formats take a
        // while to load the first time, which opening the page need not wait for.
        this.separator = null;
        window.addEventListener('languagechange', () => {
            this.separator = null;
        });
    }

    // The encounter view is made when first asked for: a visit that never
    // opens it does not pay for it.
    get encounter() {
        if (this.encounterView === null) {
            this.encounterView = new EncounterView(this.core, this.texts, () => this.decimalSeparator(),
                (kind, text) => this.messageBox.show(kind, text), (text) => this.showError(text));
            this.encounterView.onRecord = (fight, opener) => this.campaign.recordEncounter(fight, opener);
            this.encounterView.setCampaignParty(this.campaignView?.party ?? null);
        }
        return this.encounterView;
    }

    openEncounter() {
        this.encounter.open();
    }

    // The campaign view, made when first asked for, as the encounter's is.
    get campaign() {
        if (this.campaignView === null) {
            this.campaignView = new CampaignView(loadCampaignCore, this.texts.campaign,
                (text) => this.showError(text), (text) => announcePolitely(text));
            // With a campaign open, the encounter's party is its active characters.
            this.campaignView.onParty = (party) => this.encounterView?.setCampaignParty(party);
        }
        return this.campaignView;
    }

    openCampaign() {
        this.campaign.open();
    }

    decimalSeparator() {
        if (this.separator === null) {
            this.separator = decimalSeparator();
        }
        return this.separator;
    }

    Button1Click() {
        const error = this.core.listAwards(this.box, this.fields.map((field) => field.value),
            this.decimalSeparator());
        // The lines listed before an error stay, so the box is shown either way.
        this.Memo1.setBox(this.box);
        if (error) {
            this.showError(error);
        }
        announceResult(this.box);
        if (isTouchScreen()) {
            showFirstLines(this.Memo1.element);
        }
    }

    // The error box of the listing and of the encounter alike; resolves once
    // it is closed.
    showError(text) {
        return this.messageBox.show('error', text);
    }

    Ajuda1Click() {
        this.messageBox.show('information', this.texts.help);
    }

    Sobre2Click() {
        this.messageBox.show('information', this.texts.about);
    }
}
