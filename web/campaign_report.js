// What the campaign view gives the players: the recap of the latest night
// (shown, and copied as text for a chat), the progression chart, and the
// report downloaded whole or for one character. The core words and draws
// all of it; the report is byte for byte the command line's for one stamp.

import { download } from './campaign_download.js';

const byId = (id) => document.getElementById(id);

// The stamp the command line writes by default, in the same form.
function now() {
    const date = new Date();
    const two = (value) => String(value).padStart(2, '0');
    return `${String(date.getFullYear()).padStart(4, '0')}-${two(date.getMonth() + 1)}-${two(date.getDate())} `
        + `${two(date.getHours())}:${two(date.getMinutes())}`;
}

export class CampaignReports {
    // `campaign()` is the view's campaign core object; `showError(text)` the
    // page's error box, `announce(text)` its polite announcement.
    constructor(campaign, texts, showError, announce) {
        this.campaign = campaign;
        this.texts = texts;
        this.showError = showError;
        this.announce = announce;
        this.chartUrl = null;
        byId('CampaignRecap').addEventListener('click', () => this.showRecap());
        byId('CampaignRecapCopy').addEventListener('click', () => this.copyRecap());
        byId('CampaignRecapClose').addEventListener('click', () => this.closeRecap());
        byId('CampaignReport').addEventListener('click', () => this.downloadReport(''));
        byId('CampaignCharacterReport').addEventListener('click',
            () => this.downloadReport(byId('CampaignReportCharacter').value));
    }

    // The chart and the characters a report can be made for, as the book now is.
    show() {
        const campaign = this.campaign();
        const select = byId('CampaignReportCharacter');
        const chosen = select.value;
        select.replaceChildren(...campaign.names().map((name) => new Option(name, name, false, name === chosen)));
        byId('CampaignCharacterReport').disabled = select.options.length === 0;
        // The core's SVG, shown as an image: whatever a campaign's texts hold,
        // an image runs nothing and reaches nothing outside it.
        const image = new Image();
        image.alt = `${this.texts.chart}: ${campaign.names().join(', ')}`;
        image.className = 'campaign-chart-image';
        if (this.chartUrl) {
            URL.revokeObjectURL(this.chartUrl);
        }
        this.chartUrl = URL.createObjectURL(new Blob([campaign.chart()], { type: 'image/svg+xml' }));
        image.src = this.chartUrl;
        byId('CampaignChart').replaceChildren(image);
        if (!byId('CampaignRecapPanel').hidden) {
            this.fillRecap();
        }
    }

    fillRecap() {
        byId('CampaignRecapText').textContent = this.campaign().recap();
    }

    showRecap() {
        try {
            this.fillRecap();
        } catch (error) {
            this.showError(error.message);
            return;
        }
        byId('CampaignRecapPanel').hidden = false;
        byId('CampaignRecapText').focus();
    }

    closeRecap() {
        byId('CampaignRecapPanel').hidden = true;
        byId('CampaignRecap').focus();
    }

    async copyRecap() {
        const text = byId('CampaignRecapText').textContent;
        try {
            await navigator.clipboard.writeText(text);
            this.announce(this.texts.copied);
        } catch (error) {
            this.showError(error.message);
        }
    }

    downloadReport(character) {
        try {
            const { name, html } = this.campaign().report(now(), character);
            download(name, 'text/html;charset=utf-8', html);
        } catch (error) {
            this.showError(error.message);
        }
    }
}
