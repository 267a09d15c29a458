/*
 * Adds four buttons and a dockable chart panel to an existing campaign window and carries out what
 * they ask. The recap, both reports and the chart are drawn from the book the window holds at that
 * moment, so no copy of it is kept here. Both report buttons end in one path: choose a file, write
 * it, name it in the status line, open it. The chart instead follows the window's bookShown signal
 * through a stale flag, and is redrawn only while its panel is open. The window's central layout
 * must exist before this object is made.
 */
#include "ui/campaign_reports.hpp"

#include "campaign/book_view.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/recap.hpp"
#include "campaign/report_html.hpp"
#include "campaign/view_texts.hpp"
#include "storage/storage_error.hpp"
#include "ui/announcer.hpp"
#include "ui/campaign_window.hpp"
#include "ui/event_handler.hpp"
#include "ui/keyboard_access.hpp"
#include "ui/progress_chart_view.hpp"

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace tallyforge {

namespace {

namespace texts = campaign::view_texts;

// Beside the window, the chart wants at least this much of the screen.
constexpr int chartPanelWidth = 480;

// The length is passed on because a string_view need not end in a null byte.
QString text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// `accessKey`: one the command buttons above do not take.
QPushButton* addButton(QWidget* row, const char* name, std::string_view caption,
                       char16_t accessKey) {
    auto* button = new QPushButton(withAccessKey(caption, QChar(accessKey)), row);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(text(caption));
    // Enter presses the button with the focus, as in the command row.
    button->setAutoDefault(true);
    // The row must already have its layout; buttons stand in the order they are added.
    row->layout()->addWidget(button);
    return button;
}

// The stamp the command line writes by default, in the same form.
QString now() {
    // The date fills the first ten characters, which saveAndOpen cuts off for the file name.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

// The panel comes before the buttons, since the chart button takes its first state from it. The
// window makes this object before it loads its first campaign, so that load's bookShown is heard
// here too.
CampaignReports::CampaignReports(CampaignWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("CampaignReports"));
    buildPanel();
    buildButtons();
    connect(&window_, &CampaignWindow::bookShown, this, [this] {
        chartStale_ = true;
        showChartIfSeen();
    });
}

void CampaignReports::buildButtons() {
    auto* row = new QWidget(window_.centralWidget());
    row->setObjectName(QStringLiteral("ReportRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton* recap = addButton(row, "RecapButton", texts::recap, u'u');
    QPushButton* report = addButton(row, "ReportButton", texts::report, u't');
    QPushButton* characterReport =
        addButton(row, "CharacterReportButton", texts::characterReport, u's');
    QPushButton* chartButton = addButton(row, "ChartButton", texts::chart, u'g');
    chartButton->setCheckable(true);
    // Set before toggled is connected, so the starting state does not widen the window a second
    // time. isVisibleTo answers for a window not yet shown, where isVisible would be false.
    chartButton->setChecked(panel_->isVisibleTo(&window_));
    connectHandler(recap, &QPushButton::clicked, &window_, [this] { showRecap(); });
    connectHandler(report, &QPushButton::clicked, &window_, [this] { saveReport(); });
    connectHandler(characterReport, &QPushButton::clicked, &window_,
                   [this] { saveCharacterReport(); });
    // This connection and the one from visibilityChanged below drive each other. The loop ends
    // because setChecked emits nothing when the state is unchanged, and a panel already open skips
    // the resize.
    connect(chartButton, &QPushButton::toggled, this, [this](bool shown) {
        if (shown && !panel_->isVisibleTo(&window_)) {
            // The lists keep their width where the screen has room for both.
            const int room = window_.screen()->availableGeometry().width() - window_.x();
            // With 1280 pixels available and the window at x = 100, room is 1180: a 760 wide
            // window asks for 760 + 480 = 1240 and gets 1180.
            window_.resize(std::min(room, window_.width() + chartPanelWidth), window_.height());
        }
        panel_->setVisible(shown);
    });
    // The signal's own flag also turns false when another dock's tab covers the panel, so the
    // button asks whether the panel is open instead.
    connect(panel_, &QDockWidget::visibilityChanged, chartButton,
            [this, chartButton](bool) { chartButton->setChecked(panel_->isVisibleTo(&window_)); });
    // On the party's heading line, beside its label: a row of its own under
    // the command buttons cost the lists a party row at twice the size on a
    // 1280×800 screen. Made after the command buttons, they follow them in
    // the tab order.
    auto* heading = window_.centralWidget()->findChild<QLabel*>(
        QStringLiteral("CharactersViewLabel"), Qt::FindDirectChildrenOnly);
    auto* column = qobject_cast<QBoxLayout*>(window_.centralWidget()->layout());
    // replaceWidget hands back the heading's old layout item, which is the caller's to delete; the
    // label itself lives on and moves into the row.
    delete column->replaceWidget(heading, row);
    // The stretch of 1 gives the heading the spare width and keeps the buttons together at the far
    // end.
    layout->insertWidget(0, heading, 1, Qt::AlignLeft | Qt::AlignBottom);
}

void CampaignReports::buildPanel() {
    panel_ = new QDockWidget(text(texts::chart), &window_);
    panel_->setObjectName(QStringLiteral("ChartPanel"));
    panel_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                        QDockWidget::DockWidgetFloatable);
    chart_ = new ProgressChartView(panel_);
    chart_->setMinimumSize(320, 200);
    panel_->setWidget(chart_);
    window_.addDockWidget(Qt::RightDockWidgetArea, panel_);
    // Open beside the window where the screen has room for both; on a small
    // screen (a laptop at 2×) the lists keep the window, and "Progressão"
    // opens the panel.
    const int room = window_.screen()->availableGeometry().width();
    // A 760 wide window needs 760 + 480 = 1240: a 1280 screen opens the panel and the window grows
    // to 1240, a 1024 screen leaves it closed.
    panel_->setVisible(room >= window_.width() + chartPanelWidth);
    if (panel_->isVisibleTo(&window_)) {
        window_.resize(window_.width() + chartPanelWidth, window_.height());
    }
    connect(panel_, &QDockWidget::visibilityChanged, this, [this](bool) { showChartIfSeen(); });
}

// Called for a new book and for a change in the panel's visibility; whichever comes last finds
// both conditions met. A closed panel leaves the flag set, so several reloads cost one drawing
// when it opens.
void CampaignReports::showChartIfSeen() {
    if (chartStale_ && panel_->isVisibleTo(&window_)) {
        // Cleared before the drawing, so a book that fails to draw is not tried again at each
        // visibility change, only when the next one is shown.
        chartStale_ = false;
        runHandler(&window_, [this] { chart_->setBook(window_.book()); });
    }
}

// The text is made before the dialog, so a throw leaves no half-built window. It is fixed from
// then on: entries recorded later do not change an open recap.
QDialog* CampaignReports::showRecap() {
    const std::vector<std::string> lines =
        campaign::recapLines(campaign::recapOf(window_.book(), {}));
    QString recap;
    for (const std::string& line : lines) {
        recap +=
            (recap.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(line);
    }
    auto* dialog = new QDialog(&window_);
    dialog->setObjectName(QStringLiteral("RecapDialog"));
    // The returned pointer is good only until the dialog is closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(text(texts::recap));
    auto* layout = new QVBoxLayout(dialog);
    auto* view = new QPlainTextEdit(recap, dialog);
    view->setObjectName(QStringLiteral("RecapText"));
    view->setAccessibleName(text(texts::recap));
    view->setReadOnly(true);
    // Set after setReadOnly, which replaces the interaction flags with its own.
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(dialog);
    // ActionRole neither accepts nor rejects, so the dialog stays open after a copy.
    QPushButton* copy =
        buttons->addButton(withAccessKey(texts::copyAsText, u'c'), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("CopyRecapButton"));
    QPushButton* close =
        buttons->addButton(withAccessKey(texts::close, u'f'), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseRecapButton"));
    layout->addWidget(buttons);
    // Copying changes nothing on screen: a screen reader is told it happened.
    auto* said = new Announcer(dialog, Announcer::Placement::unseen);
    said->setObjectName(QStringLiteral("RecapAnnouncer"));
    // The text is captured by value, as the click comes after this method has returned.
    connect(copy, &QPushButton::clicked, dialog, [recap, copy, said] {
        QGuiApplication::clipboard()->setText(recap);
        copy->setToolTip(text(texts::copied));
        said->announce(text(texts::copied));
    });
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Wide enough for a character's line, within the screen at any scale.
    const QSize wanted(view->fontMetrics().averageCharWidth() * 100,
                       view->fontMetrics().lineSpacing() * 24);
    // Each side is bounded on its own: a 1280×800 area allows at most 1152×720.
    dialog->resize(wanted.boundedTo(window_.screen()->availableGeometry().size() * 9 / 10));
    dialog->show();
    return dialog;
}

void CampaignReports::saveReport() {
    saveAndOpen(std::nullopt);
}

void CampaignReports::saveCharacterReport() {
    const std::vector<campaign::CharacterRow> rows = campaign::characterRows(window_.book());
    if (rows.empty()) {
        throw campaign::CampaignError("A campanha não tem personagens.");
    }
    QStringList names;
    for (const campaign::CharacterRow& row : rows) {
        names << QString::fromStdString(row.name);
    }
    const QModelIndex current = window_.charactersView()->currentIndex();
    bool chosen = false;
    // The current row of the party table serves as the index into the names, so both must keep the
    // same order; with no current row the first name is offered. The list is not editable, so the
    // answer is one of the names.
    const QString name =
        QInputDialog::getItem(&window_, text(texts::characterReport), text(texts::whichCharacter),
                              names, current.isValid() ? current.row() : 0, false, &chosen);
    if (chosen) {
        saveAndOpen(name.toStdString());
    }
}

// An empty `character` means the whole campaign, for the file name and the report alike.
void CampaignReports::saveAndOpen(const std::optional<std::string>& character) {
    // Read once, so the suggested name and the report carry the same date even if midnight passes
    // while the file dialog is open.
    const QString stamp = now();
    const std::string suggested = campaign::reportFileName(stamp.left(10).toStdString(), character);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString target = QFileDialog::getSaveFileName(
        &window_, window_.windowTitle(), QDir(folder).filePath(QString::fromStdString(suggested)),
        text(texts::htmlFiles));
    if (target.isEmpty()) {
        return;
    }
    // A failed write throws here, so the status line never names a report that was not saved and
    // the browser is not opened.
    writeReport(target, character, stamp);
    window_.statusLabel()->setText(
        text(texts::reportSaved) + QStringLiteral(" ") +
        QString::fromStdString(storage::quotedPath(target.toStdString())) + QStringLiteral("."));
    QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

void CampaignReports::writeReport(const QString& target,
                                  const std::optional<std::string>& character,
                                  const QString& generatedAt) const {
    // Built whole in memory first: if this throws, the target has not been touched.
    const std::string report = campaign::reportHtml(
        window_.book(), {.generatedAt = generatedAt.toStdString(), .character = character});
    // Beside the target and renamed over it: a failed write leaves what was there.
    QSaveFile file(target);
    // The steps run in order and stop at the first failure. Only commit replaces the target, so a
    // short write is caught before it, and the temporary file is dropped when `file` goes out of
    // scope.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(report.data(), static_cast<qint64>(report.size())) !=
            static_cast<qint64>(report.size()) ||
        !file.commit()) {
        throw campaign::CampaignError(std::string(texts::cannotWrite) + " " +
                                      storage::quotedPath(target.toStdString()) + ": " +
                                      file.errorString().toStdString());
    }
}

} // namespace tallyforge
