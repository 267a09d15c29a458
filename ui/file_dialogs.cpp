/*
 * Asks for a path in a modal file dialog and builds the titles and names used around it. Both
 * questions take the same route: a dialog is made from the question, given its save or open mode,
 * then run, and an empty string comes back unless a file was accepted. The asking function owns
 * the dialog, which is gone once it returns.
 */
#include "ui/file_dialogs.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <memory>

namespace tallyforge {

namespace {

QFileDialog* makeDialog(QWidget* parent, const FileQuestion& question) {
    auto* dialog = new QFileDialog(parent, question.title, QString(), question.filter);
    dialog->setObjectName(QStringLiteral("FileDialog"));
    dialog->setAccessibleName(question.title);
    // The asking function's unique_ptr deletes the dialog; deletion on close would free it a
    // second time.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setDefaultSuffix(question.extension);
    const QFileInfo start(question.start);
    if (start.isDir()) {
        dialog->setDirectory(question.start);
    } else {
        // A path that is not an existing folder is split: "/mesa/a.json" opens "/mesa" with
        // "a.json" filled in.
        dialog->setDirectory(start.absolutePath());
        dialog->selectFile(start.fileName());
    }
    return dialog;
}

QString ask(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString askFileToWrite(QWidget* parent, const FileQuestion& question, bool replaceAllowed) {
    const std::unique_ptr<QFileDialog> dialog(makeDialog(parent, question));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !replaceAllowed);
    return ask(*dialog);
}

QString askFileToRead(QWidget* parent, const FileQuestion& question) {
    const std::unique_ptr<QFileDialog> dialog(makeDialog(parent, question));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return ask(*dialog);
}

QString actionTitle(std::string_view caption) {
    QString title = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    if (title.endsWith(QChar(u'…'))) {
        title.chop(1);
    }
    return title;
}

QString suggestedExport(const QString& campaignPath, const QString& day, const QString& extension) {
    // completeBaseName drops only the last suffix: "Mesa.v2.sqlite" with day "2026-12-18" and
    // "json" gives "Mesa.v2 2026-12-18.json".
    const QFileInfo campaign(campaignPath);
    return campaign.absoluteDir().filePath(campaign.completeBaseName() + QLatin1Char(' ') + day +
                                           QLatin1Char('.') + extension);
}

} // namespace tallyforge
