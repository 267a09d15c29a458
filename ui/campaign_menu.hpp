#pragma once

#include <QString>

class QWidget;

namespace tallyforge {

class CampaignWindow;

// The campaign file the window opens when the user names none.
QString defaultCampaignPath();

// The one campaign window of `owner`, made on first use, brought to the
// front: showing the file at `path`, or when `path` is empty the file it
// already shows (the default file the first time). Throws when the file
// cannot be read; a window already open keeps its campaign.
CampaignWindow* showCampaignWindow(QWidget* owner, const QString& path = QString());

// "Nova campanha…" and "Abrir campanha…": a file dialog, then the window.
void newCampaign(QWidget* owner);
void openCampaign(QWidget* owner);

} // namespace tallyforge
