#pragma once

#include <QString>
#include <string_view>

class QWidget;

namespace tallyforge {

// What a file dialog of the campaign asks.
struct FileQuestion {
    QString title;     // the action: "Exportar JSON", "Abrir campanha"
    QString start;     // the file suggested, or the folder to start in
    QString filter;    // "Campanha (*.sqlite);;Todos os arquivos (*)"
    QString extension; // added to a name typed without one: "sqlite"
};

// The file to write, asked in a save dialog: a name typed without an
// extension gets `extension` (and is asked about as that file when it
// exists, unless `replaceAllowed` is false, when the dialog does not ask:
// the caller never replaces it). Empty when the user cancels.
QString askFileToWrite(QWidget* parent, const FileQuestion& question, bool replaceAllowed = true);

// The existing file to read, asked in an open dialog; empty when cancelled.
QString askFileToRead(QWidget* parent, const FileQuestion& question);

// A dialog's title from a command's caption: "Exportar JSON…" without its "…".
QString actionTitle(std::string_view caption);

// The name an export is suggested under: the campaign's file name without
// its extension, the day, and the format's extension, in the campaign's
// folder ("/mesa/Sábado 2026-12-18.json").
QString suggestedExport(const QString& campaignPath, const QString& day, const QString& extension);

} // namespace tallyforge
