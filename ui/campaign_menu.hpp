#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QMenu;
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

// "Tallyforge ARQUIVO", as a file manager opens a campaign: the window on
// the file named after the program in `arguments`, or the error box that
// refuses it as "Abrir campanha…" would (the file left as it was). Nothing
// without a file named.
void openGivenCampaign(QWidget* owner, const QStringList& arguments);

// "Recentes", a submenu of `campaignMenu` before `before`: the campaign
// files shown lately that still exist, each opening the campaign window on it.
void addRecentCampaignsMenu(QWidget* owner, QMenu* campaignMenu, QAction* before);

// "Nova campanha…" and "Abrir campanha…": a file dialog, then the window.
void newCampaign(QWidget* owner);
void openCampaign(QWidget* owner);

} // namespace tallyforge
