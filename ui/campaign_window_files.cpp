// The campaign window's export and import: the file dialogs and the files;
// what a campaign's JSON and CSV hold is the core's.
#include "campaign/campaign_error.hpp"
#include "campaign/export.hpp"
#include "campaign/view_texts.hpp"
#include "storage/storage_error.hpp"
#include "ui/campaign_window.hpp"

#include <QFile>
#include <QFileDialog>
#include <QSaveFile>

namespace tallyforge {

namespace {

QString text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "<what could not be done> '<file>': <the system's reason>".
campaign::CampaignError fileError(std::string_view problem, const QString& path,
                                  const QString& reason) {
    return campaign::CampaignError(std::string(problem) + " " +
                                   storage::quotedPath(path.toStdString()) + ": " +
                                   reason.toStdString());
}

// Larger than any campaign a person writes; a bigger file is not read whole.
constexpr qint64 maxImportBytes = qint64{256} * 1024 * 1024;

} // namespace

void CampaignWindow::exportJson() {
    writeExport(text(campaign::view_texts::jsonFiles), campaign::exportJson(store_->entries()));
}

void CampaignWindow::exportCsv() {
    writeExport(text(campaign::view_texts::csvFiles), campaign::exportCsv(store_->entries()));
}

void CampaignWindow::writeExport(const QString& filter, const std::string& contents) {
    const QString target = QFileDialog::getSaveFileName(this, windowTitle(), QString(), filter);
    if (target.isEmpty()) {
        return;
    }
    // Written beside the target and renamed over it: a failed export leaves
    // whatever was there before.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(contents.data(), static_cast<qint64>(contents.size())) !=
            static_cast<qint64>(contents.size()) ||
        !file.commit()) {
        throw fileError(campaign::view_texts::cannotWrite, target, file.errorString());
    }
}

void CampaignWindow::importJson() {
    const QString source = QFileDialog::getOpenFileName(this, windowTitle(), QString(),
                                                        text(campaign::view_texts::jsonFiles));
    if (source.isEmpty()) {
        return;
    }
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        throw fileError(campaign::view_texts::cannotRead, source, file.errorString());
    }
    const QByteArray bytes = file.read(maxImportBytes + 1);
    const std::vector<campaign::Entry> entries = campaign::importJson(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    store_->importEntries(entries);
    reload();
}

} // namespace tallyforge
