// The campaign window's export and import: the file dialogs and the files;
// what a campaign's JSON and CSV hold is the core's.
#include "campaign/campaign_error.hpp"
#include "campaign/campaign_file.hpp"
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
    // NOLINTNEXTLINE(modernize-return-braced-init-list): the constructor is explicit.
    return campaign::CampaignError(std::string(problem) + " " +
                                   storage::quotedPath(path.toStdString()) + ": " +
                                   reason.toStdString());
}

} // namespace

void CampaignWindow::exportJson() {
    const QString target = QFileDialog::getSaveFileName(this, windowTitle(), QString(),
                                                        text(campaign::view_texts::jsonFiles));
    if (!target.isEmpty()) {
        exportTo(target, ExportFormat::json);
    }
}

void CampaignWindow::exportCsv() {
    const QString target = QFileDialog::getSaveFileName(this, windowTitle(), QString(),
                                                        text(campaign::view_texts::csvFiles));
    if (!target.isEmpty()) {
        exportTo(target, ExportFormat::csv);
    }
}

void CampaignWindow::importJson() {
    const QString source = QFileDialog::getOpenFileName(this, windowTitle(), QString(),
                                                        text(campaign::view_texts::jsonFiles));
    if (!source.isEmpty()) {
        importFrom(source);
    }
}

void CampaignWindow::exportTo(const QString& target, ExportFormat format) {
    const std::vector<campaign::Entry> journal = store_->entries();
    const std::string contents =
        format == ExportFormat::json ? campaign::exportJson(journal) : campaign::exportCsv(journal);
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

void CampaignWindow::importFrom(const QString& source) {
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        throw fileError(campaign::view_texts::cannotRead, source, file.errorString());
    }
    // One byte past the limit is enough for the core to refuse the file
    // without the window holding more.
    const QByteArray bytes = file.read(static_cast<qint64>(campaign::maxImportBytes) + 1);
    const std::vector<campaign::Entry> entries = campaign::importJson(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Into a campaign with no entries yet, in one transaction; the store
    // refuses any other.
    store_->importEntries(entries);
    reload();
}

} // namespace tallyforge
