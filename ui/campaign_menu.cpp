#include "ui/campaign_menu.hpp"

#include "campaign/view_texts.hpp"
#include "storage/campaign_path.hpp"
#include "ui/campaign_window.hpp"

#include <QFileDialog>
#include <QFileInfo>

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
        window = new CampaignWindow(path.isEmpty() ? defaultCampaignPath() : path, owner);
    } else if (!path.isEmpty() && path != window->path()) {
        window->setCampaign(path);
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void newCampaign(QWidget* owner) {
    // A file that already exists is opened, never replaced: "Nova" must not
    // be able to wipe a campaign, nor another program's file.
    const QString path = QFileDialog::getSaveFileName(
        owner, text(campaign::view_texts::newCampaign), startFolder(owner),
        text(campaign::view_texts::campaignFiles), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty()) {
        showCampaignWindow(owner, path);
    }
}

void openCampaign(QWidget* owner) {
    const QString path =
        QFileDialog::getOpenFileName(owner, text(campaign::view_texts::openCampaign),
                                     startFolder(owner), text(campaign::view_texts::campaignFiles));
    if (!path.isEmpty()) {
        showCampaignWindow(owner, path);
    }
}

} // namespace tallyforge
