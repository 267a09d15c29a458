// The campaign window's export and import: the file dialogs and the files;
// what a campaign's JSON and CSV hold is the core's.
#include "campaign/campaign_error.hpp"
#include "campaign/campaign_file.hpp"
#include "campaign/view_texts.hpp"
#include "storage/storage_error.hpp"
#include "ui/campaign_window.hpp"
#include "ui/file_dialogs.hpp"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    askAndExport(ExportFormat::json);
}

void CampaignWindow::exportCsv() {
    askAndExport(ExportFormat::csv);
}

void CampaignWindow::askAndExport(ExportFormat format) {
    namespace texts = campaign::view_texts;
    const bool json = format == ExportFormat::json;
    const QString extension = json ? QStringLiteral("json") : QStringLiteral("csv");
    const QString target = askFileToWrite(
        this,
        {.title = actionTitle(json ? texts::exportJson : texts::exportCsv),
         .start = suggestedExport(path_, QDate::currentDate().toString(Qt::ISODate), extension),
         .filter = text(json ? texts::jsonFiles : texts::csvFiles),
         .extension = extension});
    if (!target.isEmpty()) {
        exportTo(target, format);
    }
}

void CampaignWindow::importJson() {
    namespace texts = campaign::view_texts;
    const QString source = askFileToRead(this, {.title = text(texts::importTitle),
                                                .start = QFileInfo(path_).absolutePath(),
                                                .filter = text(texts::jsonFiles),
                                                .extension = QStringLiteral("json")});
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
    // Which file, in full: the dialog may have added its extension.
    announce(text(campaign::view_texts::exportedTo) + QLatin1Char(' ') +
             QDir::toNativeSeparators(target) + QLatin1Char('.'));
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
    watchFile();
    announce(text(campaign::view_texts::importedFrom) + QLatin1Char(' ') +
             QDir::toNativeSeparators(source) + QLatin1Char('.'));
}

} // namespace tallyforge
