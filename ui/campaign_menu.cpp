#include "ui/campaign_menu.hpp"

#include "campaign/view_texts.hpp"
#include "storage/campaign_path.hpp"
#include "storage/sqlite_store.hpp"
#include "ui/campaign_window.hpp"
#include "ui/event_handler.hpp"
#include "ui/file_dialogs.hpp"
#include "ui/keyboard_access.hpp"
#include "ui/on_screen.hpp"
#include "ui/recent_campaigns.hpp"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace tallyforge {

namespace {

QString text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Where the file dialogs start: the folder of the campaign shown, else the
// default campaign's.
QString startFolder(QWidget* owner) {
    const auto* window = owner->findChild<CampaignWindow*>(QString(), Qt::FindDirectChildrenOnly);
    return QFileInfo(window != nullptr ? window->path() : defaultCampaignPath()).absolutePath();
}

} // namespace

QString defaultCampaignPath() {
    return QString::fromStdString(storage::defaultCampaignPath().string());
}

CampaignWindow* showCampaignWindow(QWidget* owner, const QString& path) {
    auto* window = owner->findChild<CampaignWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr) {
        // The campaign of the last evening, unless its file has gone.
        const QString shown = path.isEmpty() ? lastCampaign(recentCampaignsPath()) : path;
        window = new CampaignWindow(shown.isEmpty() ? defaultCampaignPath() : shown, owner);
    } else if (!path.isEmpty() && path != window->path()) {
        window->setCampaign(path);
    }
    // Only a file the window could read gets here: a refused one is not
    // offered again.
    rememberCampaign(recentCampaignsPath(), window->path());
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    keepOnScreen(*window);
    window->raise();
    window->activateWindow();
    return window;
}

void openGivenCampaign(QWidget* owner, const QStringList& arguments) {
    if (arguments.size() > 1) {
        const QString path = QFileInfo(arguments.at(1)).absoluteFilePath();
        runHandler(owner, [owner, &path] { showCampaignWindow(owner, path); });
    }
}

void addRecentCampaignsMenu(QWidget* owner, QMenu* campaignMenu, QAction* before) {
    namespace texts = campaign::view_texts;
    auto* recent = new QMenu(withAccessKey(texts::recentCampaigns, u'r'), campaignMenu);
    recent->setObjectName(QStringLiteral("RecentCampaignsMenu"));
    recent->setAccessibleName(text(texts::recentCampaigns));
    campaignMenu->insertMenu(before, recent);
    // Made as it opens: the list changes with every campaign shown, and a
    // file deleted or moved since is not offered.
    QObject::connect(recent, &QMenu::aboutToShow, recent, [owner, recent] {
        recent->clear();
        int number = 0;
        for (const QString& path : recentCampaigns(recentCampaignsPath())) {
            if (!QFileInfo::exists(path)) {
                continue;
            }
            ++number;
            const QFileInfo file(path);
            // The name first, where the eye and a screen reader look; the
            // folder tells two campaigns of one name apart.
            QString caption =
                QStringLiteral("&%1 %2 — %3")
                    .arg(number)
                    .arg(file.fileName().replace(QLatin1Char('&'), QStringLiteral("&&")),
                         QDir::toNativeSeparators(file.absolutePath())
                             .replace(QLatin1Char('&'), QStringLiteral("&&")));
            QAction* open = recent->addAction(caption);
            connectHandler(open, &QAction::triggered, owner,
                           [owner, path] { showCampaignWindow(owner, path); });
        }
        if (number == 0) {
            recent->addAction(text(texts::noRecentCampaigns))->setEnabled(false);
        }
    });
}

void newCampaign(QWidget* owner) {
    namespace texts = campaign::view_texts;
    // A file that already exists is opened, never replaced: "Nova" must not
    // be able to wipe a campaign, nor another program's file.
    const QString path =
        askFileToWrite(owner,
                       {.title = actionTitle(texts::newCampaign),
                        .start = QDir(startFolder(owner)).filePath(text(texts::newCampaignFile)),
                        .filter = text(texts::campaignFiles),
                        .extension = QStringLiteral("sqlite")},
                       false);
    if (!path.isEmpty()) {
        // Made now, empty, where the game master asked for it: it is in
        // "Recentes" and "Abrir" before its first entry.
        storage::SqliteStore(path.toStdString()).create();
        showCampaignWindow(owner, path);
    }
}

void openCampaign(QWidget* owner) {
    namespace texts = campaign::view_texts;
    const QString path = askFileToRead(owner, {.title = actionTitle(texts::openCampaign),
                                               .start = startFolder(owner),
                                               .filter = text(texts::campaignFiles),
                                               .extension = QStringLiteral("sqlite")});
    if (!path.isEmpty()) {
        showCampaignWindow(owner, path);
    }
}

} // namespace tallyforge
