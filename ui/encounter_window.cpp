#include "ui/encounter_window.hpp"

#include "award/encounter_captions.hpp"
#include "award/encounter_form.hpp"
#include "award/encounter_line.hpp"
#include "campaign/view_texts.hpp"
#include "ui/announcer.hpp"
#include "ui/context_menu_key.hpp"
#include "ui/encounter_settings.hpp"
#include "ui/event_handler.hpp"
#include "ui/field_accessible.hpp"
#include "ui/field_guard.hpp"
#include "ui/form_font.hpp"
#include "ui/keyboard_access.hpp"
#include "ui/locale_decimal_separator.hpp"
#include "ui/menu_key.hpp"
#include "ui/message_box_accessible.hpp"
#include "ui/table_accessible.hpp"
#include "ui/table_fields.hpp"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <string_view>
#include <utility>

namespace tallyforge {

namespace {

namespace captions = award::encounter_captions;

constexpr int saveDelayMs = 500;

QString text(std::string_view caption) {
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

// A field's accessible name: its label's caption without the ':'.
QString nameOf(std::string_view caption) {
    QString name = text(caption);
    if (name.endsWith(QLatin1Char(':'))) {
        name.chop(1);
    }
    return name;
}

// Captions a label and the control it labels: the label reads as its
// caption, the control is named after it.
void label(QLabel* label, std::string_view caption, QWidget* control, const QString& name) {
    label->setText(text(caption));
    label->setAccessibleName(name);
    control->setAccessibleName(name);
}

void caption(QAbstractButton* button, std::string_view caption) {
    button->setText(text(caption));
    button->setAccessibleName(text(caption));
}

std::string textOf(const QTableWidget& table, int row, int column) {
    return cellText(table, row, column).toStdString();
}

} // namespace

EncounterWindow::EncounterWindow(QString settingsPath, QWidget* parent)
    : QMainWindow(parent), settingsPath_(std::move(settingsPath)), announcer_(new Announcer(this)) {
    // Qt keeps the first accessible interface made for an object; this
    // window may be the program's first.
    FieldAccessible::install();
    MessageBoxAccessible::install();
    TableAccessible::install();
    setupUi(this);
    statusBar()->addWidget(announcer_, 1);
    showCaptions();
    setFont(formFont(font()));
    setUpTables();
    for (QLineEdit* field : {EditDivision, EditMult}) {
        guardFieldLength(field);
    }
    refuseAltTyping(this);
    // A missing, unreadable or foreign settings file leaves the defaults.
    // A file that cannot be read cleanly is put aside, not written into.
    const bool replaced = setAsideUnreadable(settingsPath_);
    showTexts(loadEncounter(settingsPath_).value_or(defaultEncounter()));
    connectHandlers();
    addContextMenuKey(this);
    fitInScreen();
    PartyTable->setFocus();
    saveSoon_.setSingleShot(true);
    saveSoon_.setInterval(saveDelayMs);
    connect(&saveSoon_, &QTimer::timeout, this, &EncounterWindow::saveSettings);
    if (replaced) {
        announcer_->announce(text(captions::settingsReplaced));
    }
}

EncounterWindow::~EncounterWindow() {
    // The program may end with this window open: what was typed is kept.
    try {
        saveSettings();
    } catch (...) { // NOLINT(bugprone-empty-catch): nothing to report it to any more
    }
}

void EncounterWindow::showCaptions() {
    // The window and the page show the same words, kept once in the core.
    setWindowTitle(text(captions::title));
    setAccessibleName(text(captions::title));
    DescriptionLabel->setText(text(captions::summary));
    // A screen reader reads the description itself.
    DescriptionLabel->setAccessibleName(text(captions::summary));
    label(PartyLabel, captions::party, PartyTable, text(captions::partyName));
    PartyTable->setHorizontalHeaderLabels({text(captions::level)});
    caption(AddCharacterButton, captions::addCharacter);
    caption(RemoveCharacterButton, captions::removeCharacter);
    label(FoeLabel, captions::foes, FoeTable, text(captions::foesName));
    FoeTable->setHorizontalHeaderLabels(
        {text(captions::quantity), text(captions::challengeRating)});
    caption(AddFoeButton, captions::addFoe);
    caption(RemoveFoeButton, captions::removeFoe);
    label(DivisionLabel, captions::divisor, EditDivision, nameOf(captions::divisor));
    EditDivision->setPlaceholderText(text(captions::divisorWhenEmpty));
    label(MultLabel, captions::multiplier, EditMult, nameOf(captions::multiplier));
    caption(CalculateButton, captions::calculate);
    caption(RecordInCampaignButton, campaign::view_texts::recordEncounter);
    label(ResultLabel, captions::result, ResultView, text(captions::resultName));
}

void EncounterWindow::setUpTables() {
    for (QTableWidget* table : {PartyTable, FoeTable}) {
        table->setItemDelegate(new TableFieldDelegate(table));
        // The columns share the table's width: no sideways scrolling.
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        table->horizontalHeader()->setStretchLastSection(true);
        speakCurrentCellOnFocus(*table);
        frameTableFocus(*table);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Rows as high as a field of the form's font, not the style's default.
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
        // Rows are named as lines and errors name them, whatever adds or
        // removes them.
        connect(table->model(), &QAbstractItemModel::rowsInserted, this,
                &EncounterWindow::rowsChanged);
        connect(table->model(), &QAbstractItemModel::rowsRemoved, this,
                &EncounterWindow::rowsChanged);
    }
}

void EncounterWindow::connectHandlers() {
    connect(CalculateButton, &QPushButton::clicked, this, [this] {
        runHandler(this, [this] { calculate(); });
        goToErrorItem();
    });
    connectHandler(RecordInCampaignButton, &QPushButton::clicked, this,
                   [this] { emit recordInCampaign(texts()); });
    connectHandler(AddCharacterButton, &QPushButton::clicked, this, [this] { addCharacter(); });
    connectHandler(AddFoeButton, &QPushButton::clicked, this, [this] { addFoe(); });
    connectHandler(RemoveCharacterButton, &QPushButton::clicked, this,
                   [this] { removeCurrentTableRow(*PartyTable); });
    connectHandler(RemoveFoeButton, &QPushButton::clicked, this,
                   [this] { removeCurrentTableRow(*FoeTable); });
}

award::EncounterTexts EncounterWindow::texts() const {
    award::EncounterTexts encounter;
    encounter.party.reserve(static_cast<std::size_t>(PartyTable->rowCount()));
    for (int row = 0; row < PartyTable->rowCount(); ++row) {
        encounter.party.push_back(textOf(*PartyTable, row, 0));
    }
    encounter.foes.reserve(static_cast<std::size_t>(FoeTable->rowCount()));
    for (int row = 0; row < FoeTable->rowCount(); ++row) {
        encounter.foes.push_back(
            {.quantity = textOf(*FoeTable, row, 0), .challengeRating = textOf(*FoeTable, row, 1)});
    }
    encounter.divisor = EditDivision->text().toStdString();
    encounter.multiplier = EditMult->text().toStdString();
    return encounter;
}

void EncounterWindow::showTexts(const award::EncounterTexts& encounter) {
    QList<QStringList> party;
    for (const std::string& level : encounter.party) {
        party.append({QString::fromStdString(level)});
    }
    setTableRows(*PartyTable, party);
    QList<QStringList> foes;
    for (const award::FoeTexts& foe : encounter.foes) {
        foes.append(
            {QString::fromStdString(foe.quantity), QString::fromStdString(foe.challengeRating)});
    }
    setTableRows(*FoeTable, foes);
    EditDivision->setText(QString::fromStdString(encounter.divisor));
    EditMult->setText(QString::fromStdString(encounter.multiplier));
    PartyTable->setCurrentCell(0, 0);
    FoeTable->setCurrentCell(0, 0);
    rowsChanged();
}

void EncounterWindow::addCharacter() {
    appendTableRow(*PartyTable, {QString::fromStdString(
                                    award::encounter_form::newCharacterLevel(texts().party))});
}

void EncounterWindow::addFoe() {
    appendTableRow(*FoeTable, {QString::fromStdString(award::FoeTexts{}.quantity),
                               text(captions::startChallengeRating)});
}

void EncounterWindow::rowsChanged() {
    nameTableRows(*PartyTable, award::characterName);
    nameTableRows(*FoeTable, award::foeName);
    RemoveCharacterButton->setEnabled(PartyTable->rowCount() > 0);
    RemoveFoeButton->setEnabled(FoeTable->rowCount() > 0);
}

void EncounterWindow::calculate() {
    const award::EncounterTexts encounter = texts();
    // Writing the settings file waits for the disk, longer than a frame:
    // the texts are stored a moment later, and when the window closes.
    saveSoon_.start();
    // The window's locale is read afresh, as the main form's listing does.
    textbox::OutputBox box;
    errorItem_.reset();
    try {
        award::listEncounter(encounter, box, decimalSeparatorOf(locale()));
    } catch (const award::EEncounterError& error) {
        errorItem_ = error.item();
        ResultView->setBox(std::move(box));
        throw;
    } catch (...) {
        ResultView->setBox(std::move(box));
        throw;
    }
    announceResult(*announcer_, box);
    ResultView->setBox(std::move(box));
}

void EncounterWindow::shareMenu(QMenu* menu) {
    menuBar()->setAccessibleName(
        menu->parentWidget() != nullptr ? menu->parentWidget()->accessibleName() : QString());
    menuBar()->addMenu(menu);
    addMenuKey(this, menuBar(), menu);
    fitInScreen();
}

void EncounterWindow::fitInScreen() {
    // The stored size, in pixels the scale factor enlarges, may pass a small
    // screen; the window opens within its available area, title bar and
    // frame included, and the result box takes what is left.
    const QRect area = screen()->availableGeometry();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const QSize room(area.width() - 2 * frame, area.height() - titleBar - 2 * frame);
    resize(size().boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room)));
}

void EncounterWindow::goToErrorItem() {
    // Once the error box is closed, the focus goes where the error points,
    // not back to "CALCULAR".
    if (!errorItem_) {
        return;
    }
    const award::EncounterItem item = *std::exchange(errorItem_, std::nullopt);
    const int row = static_cast<int>(item.row);
    using Kind = award::EncounterItem::Kind;
    switch (item.kind) {
    case Kind::party:
        PartyTable->setFocus(Qt::OtherFocusReason);
        break;
    case Kind::level:
        focusTableCell(*PartyTable, row, 0);
        break;
    case Kind::foes:
        FoeTable->setFocus(Qt::OtherFocusReason);
        break;
    case Kind::quantity:
        focusTableCell(*FoeTable, row, 0);
        break;
    case Kind::challengeRating:
        focusTableCell(*FoeTable, row, 1);
        break;
    case Kind::divisor:
    case Kind::multiplier: {
        QLineEdit* field = item.kind == Kind::divisor ? EditDivision : EditMult;
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        break;
    }
    }
}

void EncounterWindow::closeEvent(QCloseEvent* event) {
    saveSettings();
    QMainWindow::closeEvent(event);
}

void EncounterWindow::saveSettings() {
    // A file that cannot be written is left as it is: the texts stay in the
    // window, the next save tries again, and the user is told once.
    if (!saveEncounter(settingsPath_, texts()) && !toldNotKept_) {
        toldNotKept_ = true;
        announcer_->announce(text(captions::entriesNotKept));
    }
}

} // namespace tallyforge
