#include "ui/campaign_window.hpp"

#include "campaign/book_view.hpp"
#include "campaign/view_texts.hpp"
#include "ui/announcer.hpp"
#include "ui/campaign_models.hpp"
#include "ui/campaign_reports.hpp"
#include "ui/command_dialog.hpp"
#include "ui/event_handler.hpp"
#include "ui/form_font.hpp"
#include "ui/keyboard_access.hpp"
#include "ui/on_screen.hpp"
#include "ui/table_accessible.hpp"
#include "ui/table_view.hpp"
#include "ui/wrapped_rows.hpp"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

namespace tallyforge {

namespace {

namespace texts = campaign::view_texts;

constexpr int reloadDelayMs = 50;
constexpr int afterFormDelayMs = 500;
// Room for an entry's number, date, kind and a short note.
constexpr int entryColumnCharacters = 48;
// What a window manager's frame and title bar take, at most, around a window.
constexpr int framePadding = 64;
// Lines of the status area; a longer text scrolls within it.
constexpr int statusLines = 2;
// Rows each table keeps in sight however little room the screen leaves: a
// party of four whole, and the last few entries.
constexpr int charactersAlwaysShown = 4;
constexpr int entriesAlwaysShown = 3;

QString text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string today() {
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

QTableView* makeTable(const QString& name, QAbstractItemModel* model, QWidget* parent) {
    auto* table = new RowTableView(parent);
    table->setObjectName(name);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table, as it leaves a field; arrows walk its cells.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    // Every row one line high, fixed: the view never measures rows it does
    // not show, whatever the journal's length.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// The height that shows `rows` rows of `table` under its header, frame
// included.
int heightForRows(const QTableView& table, int rows) {
    return table.horizontalHeader()->sizeHint().height() +
           rows * table.verticalHeader()->defaultSectionSize() + 2 * table.frameWidth();
}

QLabel* makeLabel(std::string_view caption, QWidget* buddy, const QString& name) {
    auto* label = new QLabel(text(caption), buddy->parentWidget());
    label->setObjectName(buddy->objectName() + QStringLiteral("Label"));
    label->setAccessibleName(name);
    label->setBuddy(buddy);
    buddy->setAccessibleName(name);
    return label;
}

} // namespace

CampaignWindow::CampaignWindow(const QString& path, QWidget* parent)
    : QMainWindow(parent), characterModel_(new CharacterTableModel(this)),
      journalModel_(new JournalModel(this)) {
    // Qt keeps the first accessible interface made for an object; this
    // window may be the program's first.
    TableAccessible::install();
    Announcer::install();
    setObjectName(QStringLiteral("CampaignWindow"));
    setFont(formFont(font()));
    buildLayout();
    connectCommands();
    new CampaignReports(*this);
    // One reading at a time, in the order asked.
    loaders_.setMaxThreadCount(1);
    reloadSoon_.setSingleShot(true);
    reloadSoon_.setInterval(reloadDelayMs);
    connect(&reloadSoon_, &QTimer::timeout, this,
            [this] { runHandler(this, [this] { reloadIfChanged(); }); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { reloadShortly(); });
    setCampaign(path);
}

CampaignWindow::~CampaignWindow() {
    // A reading under way ends before the window it reports to goes.
    loaders_.waitForDone();
}

void CampaignWindow::buildLayout() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("CampaignClient"));
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    characters_ = makeTable(QStringLiteral("CharactersView"), characterModel_, central);
    characters_->setItemDelegateForColumn(static_cast<int>(campaign::CharacterColumn::toNextLevel),
                                          new ProgressDelegate(this));
    // A party is a handful of rows: its columns fit their texts. Each row is
    // headed by its character for a screen reader; on screen the name
    // column says it already.
    characters_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    characters_->horizontalHeader()->setStretchLastSection(true);
    characters_->verticalHeader()->hide();
    journal_ = makeTable(QStringLiteral("JournalView"), journalModel_, central);
    // Each entry's title names it; the row headers would repeat its number.
    journal_->verticalHeader()->hide();
    // A fight's title and what it gave a party of eight run long: shown
    // whole, over as many lines as they need.
    wrapRowsInSight(journal_);
    speakCurrentCellOnFocus(*characters_);
    nameCellsByColumn(*characters_);
    speakCurrentCellOnFocus(*journal_);
    journal_->setColumnWidth(static_cast<int>(campaign::JournalColumn::entry),
                             journal_->fontMetrics().averageCharWidth() * entryColumnCharacters);
    layout->addWidget(makeLabel(texts::characters, characters_, QStringLiteral("Personagens")));
    // The party, a handful of rows, is shown whole where it fits and never
    // shrinks below a few rows; the journal, which scrolls anyway, takes the
    // rest.
    characters_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    layout->addWidget(characters_);
    layout->addWidget(makeLabel(texts::journal, journal_, text(texts::journalName)));
    journal_->setMinimumHeight(heightForRows(*journal_, entriesAlwaysShown));
    layout->addWidget(journal_, 1);
    layout->addWidget(buildButtons());
    // What was recorded stays on screen and is spoken wherever the focus is.
    // Its area keeps one height whatever it says, scrolling a long text:
    // a line that grew with each recording moved the buttons under the
    // mouse and, at twice the size, pushed the window past the screen.
    auto* statusArea = new QScrollArea(central);
    statusArea->setObjectName(QStringLiteral("StatusArea"));
    statusArea->setAccessibleName(text(texts::status));
    statusArea->setFrameShape(QFrame::NoFrame);
    statusArea->setFocusPolicy(Qt::NoFocus);
    statusArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statusArea->setWidgetResizable(true);
    status_ = new Announcer(statusArea);
    status_->setObjectName(QStringLiteral("StatusLabel"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    statusArea->setWidget(status_);
    statusArea->setFixedHeight(statusLines * fontMetrics().lineSpacing() +
                               status_->contentsMargins().top() +
                               status_->contentsMargins().bottom());
    layout->addWidget(statusArea);
    fitToScreen();
}

void CampaignWindow::fitToScreen() {
    // Within the screen's free area at any scale, frame included.
    const QSize wanted(760, 560);
    const QSize room = screen()->availableGeometry().size() - QSize(framePadding, framePadding);
    resize(wanted.boundedTo(room));
}

QWidget* CampaignWindow::buildButtons() {
    struct Caption {
        const char* name;
        std::string_view caption;
        char16_t accessKey; // one per button, none taken twice
    };
    static constexpr std::array<Caption, 10> captions{
        {{"JoinButton", texts::join, u'n'},
         {"RetireButton", texts::retire, u'r'},
         {"EncounterButton", texts::encounter, u'e'},
         {"StoryAwardButton", texts::storyAward, u'p'},
         {"CostButton", texts::cost, u'c'},
         {"LevelLossButton", texts::levelLoss, u'l'},
         {"UndoButton", texts::undo, u'd'},
         {"ExportJsonButton", texts::exportJson, u'j'},
         {"ExportCsvButton", texts::exportCsv, u'v'},
         {"ImportButton", texts::importJson, u'i'}}};
    auto* row = new QWidget(centralWidget());
    row->setObjectName(QStringLiteral("CommandRow"));
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    for (const Caption& caption : captions) {
        auto* commandButton =
            new QPushButton(withAccessKey(caption.caption, QChar(caption.accessKey)), row);
        commandButton->setObjectName(QString::fromLatin1(caption.name));
        commandButton->setAccessibleName(text(caption.caption));
        // Enter presses the button with the focus, as Space does.
        commandButton->setAutoDefault(true);
        grid->addWidget(commandButton, index / 5, index % 5);
        ++index;
    }
    return row;
}

QLabel* CampaignWindow::statusLabel() const {
    return status_;
}

QPushButton* CampaignWindow::button(const char* objectName) const {
    return findChild<QPushButton*>(QString::fromLatin1(objectName));
}

void CampaignWindow::connectCommands() {
    using campaign::Command;
    const std::array<std::pair<const char*, Command>, 6> forms{
        {{"JoinButton", Command::join},
         {"RetireButton", Command::retire},
         {"EncounterButton", Command::encounter},
         {"StoryAwardButton", Command::storyAward},
         {"CostButton", Command::cost},
         {"LevelLossButton", Command::levelLoss}}};
    for (const auto& [name, command] : forms) {
        connectHandler(button(name), &QPushButton::clicked, this,
                       [this, command = command] { openForm(command); });
    }
    connectHandler(button("UndoButton"), &QPushButton::clicked, this, [this] { undoSelected(); });
    // Delete on an entry of the journal opens its undo, as "Desfazer" does.
    auto* undoKey = new QShortcut(QKeySequence::Delete, journal_, nullptr, nullptr,
                                  Qt::WidgetWithChildrenShortcut);
    connectHandler(undoKey, &QShortcut::activated, this, [this] { undoSelected(); });
    connectHandler(button("ExportJsonButton"), &QPushButton::clicked, this,
                   [this] { exportJson(); });
    connectHandler(button("ExportCsvButton"), &QPushButton::clicked, this, [this] { exportCsv(); });
    connectHandler(button("ImportButton"), &QPushButton::clicked, this, [this] { importJson(); });
}

void CampaignWindow::setCampaign(const QString& path) {
    // Opened and read before anything changes, so a refused file leaves the
    // window as it was.
    // A missing file stays missing until the first entry is recorded:
    // looking at a campaign makes no file.
    auto store = std::make_unique<storage::SqliteStore>(path.toStdString());
    const std::int64_t version = store->othersVersion();
    auto replayed = std::make_shared<const campaign::Book>(campaign::replay(store->entries()));
    store_ = std::move(store);
    path_ = path;
    ++loads_;
    const QString title = text(texts::title) + QStringLiteral(" — ") + QFileInfo(path_).fileName();
    setWindowTitle(title);
    setAccessibleName(text(texts::title));
    status_->clear();
    watchFile();
    shownVersion_ = version;
    showBook(std::move(replayed));
}

const campaign::Book& CampaignWindow::book() const {
    return journalModel_->book();
}

void CampaignWindow::showBook(std::shared_ptr<const campaign::Book> book) {
    // The current entry stays current across a reload, found by its number:
    // rows move as entries are recorded, here or by another program.
    const QModelIndex currentIndex = journal_->currentIndex();
    const std::optional<std::int64_t> current =
        currentIndex.isValid()
            ? std::optional(campaign::journalEntryNumber(
                  journalModel_->book(), static_cast<std::size_t>(currentIndex.row())))
            : std::nullopt;
    const int currentColumn = std::max(currentIndex.column(), 0);
    characterModel_->setBook(*book);
    // Qt's own measure of a table's contents counts its header twice.
    const int characterRows = std::max(characterModel_->rowCount(), 1);
    characters_->setMaximumHeight(heightForRows(*characters_, characterRows));
    characters_->setMinimumHeight(
        heightForRows(*characters_, std::min(characterRows, charactersAlwaysShown)));
    journalModel_->setBook(std::move(book));
    // An open form shows what it would record on the campaign as it now stands.
    if (!form_.isNull()) {
        form_->refreshPreview();
    }
    emit bookShown();
    if (journalModel_->rowCount() == 0) {
        return;
    }
    std::size_t row = 0;
    if (current) {
        row = campaign::journalRowOf(journalModel_->book(), *current).value_or(0);
    }
    journal_->setCurrentIndex(journalModel_->index(static_cast<int>(row), currentColumn));
}

CommandDialog* CampaignWindow::openForm(campaign::Command command) {
    campaign::CommandForm form = campaign::commandForm(command, book(), today());
    // A form that asks for one character starts on the one selected in the
    // party: the game master picks the character, then the command.
    const QModelIndex selected = characters_->currentIndex();
    if (selected.isValid()) {
        const std::string name =
            characterModel_->headerData(selected.row(), Qt::Vertical, Qt::DisplayRole)
                .toString()
                .toStdString();
        for (campaign::FormField& field : form.fields) {
            if (field.key == campaign::FieldKey::name &&
                field.kind == campaign::FieldKind::choice &&
                std::find(field.options.begin(), field.options.end(), name) !=
                    field.options.end()) {
                field.text = name;
            }
        }
    }
    return showForm(std::move(form));
}

CommandDialog* CampaignWindow::openEncounterForm(const award::EncounterTexts& encounter) {
    return showForm(campaign::encounterFormFrom(book(), encounter, today()));
}

CommandDialog* CampaignWindow::currentForm() const {
    return form_.data();
}

CommandDialog* CampaignWindow::showForm(campaign::CommandForm form) {
    // Where the focus was when the form opened (a button here, or the
    // encounter window's), so it goes back there, not to whichever window
    // the window manager picks; a form that replaces another returns where
    // the first would have.
    if (form_.isNull()) {
        focusBeforeForm_ = QApplication::focusWidget();
    }
    // One form at a time: a new command replaces one left open.
    if (!form_.isNull()) {
        form_->disconnect(this);
        form_->close();
    }
    auto* dialog = new CommandDialog(
        std::move(form), [this](const campaign::CommandForm& filled) { record(filled); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->previewOn([this]() -> const campaign::Book& { return book(); });
    // Said once the window has the focus again (see record()); where no
    // window manager gives it back, shortly after the form has gone.
    connect(dialog, &QDialog::finished, this, [this] {
        if (QWidget* back = focusBeforeForm_.data(); back != nullptr && back->isVisible()) {
            back->activateWindow();
            back->setFocus(Qt::OtherFocusReason);
        }
        QTimer::singleShot(afterFormDelayMs, this, [this] { announceAfterForm(); });
    });
    form_ = dialog;
    // Sized before it is shown: a window manager places a window by the
    // size it is mapped with, and a form taller than the screen lost its
    // title bar above it and its buttons below.
    // Its whole size, not adjustSize's two thirds of the screen, which cut
    // the undo's preview at twice the size: the fields scroll only where
    // the screen itself is too short.
    dialog->layout()->activate();
    dialog->resize(dialog->sizeHint());
    fitHeightToScreen(*dialog);
    dialog->show();
    keepOnScreen(*dialog);
    keepOnScreenWhilePlaced(*dialog);
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void CampaignWindow::record(const campaign::CommandForm& form) {
    const campaign::FormCommand command = campaign::formCommand(form);
    const campaign::Entry entry = store_->record(command.request, command.stamp).effect.entry;
    showRecorded(entry);
    journal_->setCurrentIndex(journalModel_->index(0, 0));
    // Who went up or down a level first, then what the entry did.
    const QString recorded =
        QString::fromStdString(campaign::announcementText(book(), entry.number));
    if (form_.isNull()) {
        announce(recorded);
    } else {
        // A screen reader cuts what it is saying when the form closes and the
        // focus comes back: said then, the level-ups and withheld XP were
        // cut off after "Registrada a entrada N.".
        afterForm_ = recorded;
    }
}

void CampaignWindow::announceAfterForm() {
    if (!afterForm_.isEmpty()) {
        announce(std::exchange(afterForm_, QString()));
    }
}

CommandDialog* CampaignWindow::undoSelected() {
    const QModelIndex current = journal_->currentIndex();
    const std::optional<std::int64_t> target = campaign::undoTargetOf(
        book(), current.isValid() ? std::optional(campaign::journalEntryNumber(
                                        book(), static_cast<std::size_t>(current.row())))
                                  : std::nullopt);
    if (!target) {
        return nullptr;
    }
    CommandDialog* dialog = showForm(campaign::undoForm(book(), *target, today()));
    // Confirmed or not, the focus goes back to the entries it was about.
    focusBeforeForm_ = journal_;
    return dialog;
}

void CampaignWindow::announce(const QString& message) {
    status_->announce(message);
    // A new text starts at its first line, whatever the last one scrolled to.
    if (auto* area = findChild<QScrollArea*>(QStringLiteral("StatusArea"))) {
        area->ensureVisible(0, 0);
    }
}

bool CampaignWindow::event(QEvent* event) {
    // Coming back to the window shows what was recorded meanwhile, even where
    // the file system tells no one (a network share).
    if (event->type() == QEvent::WindowActivate && store_) {
        reloadShortly();
        // After the focus event the activation sends.
        QMetaObject::invokeMethod(
            this, [this] { announceAfterForm(); }, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

} // namespace tallyforge
