#include "ui/campaign_window.hpp"

#include "campaign/book_view.hpp"
#include "campaign/view_texts.hpp"
#include "ui/campaign_models.hpp"
#include "ui/command_dialog.hpp"
#include "ui/event_handler.hpp"
#include "ui/form_font.hpp"

#include <QAccessible>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tallyforge {

namespace {

namespace texts = campaign::view_texts;

constexpr int reloadDelayMs = 50;

QString text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string today() {
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

QTableView* makeTable(const QString& name, QAbstractItemModel* model, QWidget* parent) {
    auto* table = new QTableView(parent);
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

QLabel* makeLabel(std::string_view caption, QWidget* buddy, const QString& name) {
    auto* label = new QLabel(text(caption), buddy->parentWidget());
    label->setObjectName(buddy->objectName() + QStringLiteral("Label"));
    label->setAccessibleName(name);
    label->setBuddy(buddy);
    buddy->setAccessibleName(name);
    return label;
}

} // namespace

CampaignWindow::CampaignWindow(const QString& path, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("CampaignWindow"));
    setFont(formFont(font()));
    characterModel_ = new CharacterTableModel(this);
    journalModel_ = new JournalModel(this);
    buildLayout();
    connectCommands();
    reloadSoon_.setSingleShot(true);
    reloadSoon_.setInterval(reloadDelayMs);
    connect(&reloadSoon_, &QTimer::timeout, this,
            [this] { runHandler(this, [this] { reload(); }); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { reloadSoon_.start(); });
    setCampaign(path);
}

CampaignWindow::~CampaignWindow() = default;

void CampaignWindow::buildLayout() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("CampaignClient"));
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    characters_ = makeTable(QStringLiteral("CharactersView"), characterModel_, central);
    characters_->setItemDelegateForColumn(static_cast<int>(campaign::CharacterColumn::toNextLevel),
                                          new ProgressDelegate(this));
    characters_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    journal_ = makeTable(QStringLiteral("JournalView"), journalModel_, central);
    // Entries are numbered in their own column; the row headers would repeat it.
    journal_->verticalHeader()->hide();
    const QFontMetrics metrics = journal_->fontMetrics();
    const int widths[] = {metrics.horizontalAdvance(QStringLiteral("000000")),
                          metrics.horizontalAdvance(QStringLiteral("0000-00-00 ")),
                          metrics.horizontalAdvance(QStringLiteral("perda de nível (desfeita)")),
                          metrics.horizontalAdvance(QStringLiteral("Uma nota de tamanho médio"))};
    for (int column = 0; column < 4; ++column) {
        journal_->setColumnWidth(column, widths[column] + 12);
    }
    layout->addWidget(makeLabel(texts::characters, characters_, QStringLiteral("Personagens")));
    layout->addWidget(characters_, 1);
    layout->addWidget(makeLabel(texts::journal, journal_, text(texts::journalName)));
    layout->addWidget(journal_, 2);
    layout->addWidget(buildButtons());
    status_ = new QLabel(central);
    status_->setObjectName(QStringLiteral("StatusLabel"));
    status_->setAccessibleName(text(texts::status));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(status_);
    resize(760, 560);
}

QWidget* CampaignWindow::buildButtons() {
    struct Caption {
        const char* name;
        std::string_view caption;
    };
    static constexpr Caption captions[] = {{"JoinButton", texts::join},
                                           {"RetireButton", texts::retire},
                                           {"EncounterButton", texts::encounter},
                                           {"StoryAwardButton", texts::storyAward},
                                           {"CostButton", texts::cost},
                                           {"LevelLossButton", texts::levelLoss},
                                           {"UndoButton", texts::undo}};
    auto* row = new QWidget(centralWidget());
    row->setObjectName(QStringLiteral("CommandRow"));
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    int index = 0;
    for (const Caption& caption : captions) {
        auto* button = new QPushButton(text(caption.caption), row);
        button->setObjectName(QString::fromLatin1(caption.name));
        button->setAccessibleName(text(caption.caption));
        button->setAutoDefault(false);
        grid->addWidget(button, index / 5, index % 5);
        ++index;
    }
    return row;
}

QPushButton* CampaignWindow::button(const char* objectName) const {
    return findChild<QPushButton*>(QString::fromLatin1(objectName));
}

void CampaignWindow::connectCommands() {
    using campaign::Command;
    const std::pair<const char*, Command> forms[] = {
        {"JoinButton", Command::join},           {"RetireButton", Command::retire},
        {"EncounterButton", Command::encounter}, {"StoryAwardButton", Command::storyAward},
        {"CostButton", Command::cost},           {"LevelLossButton", Command::levelLoss}};
    for (const auto& [name, command] : forms) {
        connectHandler(button(name), &QPushButton::clicked, this,
                       [this, command = command] { openForm(command); });
    }
    connectHandler(button("UndoButton"), &QPushButton::clicked, this, [this] { undoSelected(); });
}

void CampaignWindow::setCampaign(const QString& path) {
    // Opened and read before anything changes, so a refused file leaves the
    // window as it was.
    auto store = std::make_unique<storage::SqliteStore>(path.toStdString());
    auto book = std::make_shared<const campaign::Book>(campaign::replay(store->entries()));
    store->create();
    store_ = std::move(store);
    path_ = path;
    const QString title = text(texts::title) + QStringLiteral(" — ") + QFileInfo(path_).fileName();
    setWindowTitle(title);
    setAccessibleName(text(texts::title));
    status_->clear();
    watchFile();
    showBook(std::move(book));
}

void CampaignWindow::watchFile() {
    // inotify follows the file, not its name: a file replaced under the name
    // (a restored backup) is watched afresh at each reload.
    if (!watcher_.files().isEmpty()) {
        watcher_.removePaths(watcher_.files());
    }
    if (!path_.isEmpty() && QFileInfo::exists(path_)) {
        watcher_.addPath(path_);
    }
}

const campaign::Book& CampaignWindow::book() const {
    return journalModel_->book();
}

void CampaignWindow::reload() {
    if (!watcher_.files().contains(path_)) {
        watchFile();
    }
    const std::vector<campaign::Entry> entries = store_->entries();
    showBook(std::make_shared<const campaign::Book>(campaign::replay(entries)));
}

void CampaignWindow::showBook(std::shared_ptr<const campaign::Book> book) {
    // The current entry stays current across a reload, found by its number.
    const std::optional<std::int64_t> current = campaign::undoTarget(
        journalModel_->book(),
        journal_->currentIndex().isValid()
            ? std::optional<std::size_t>(static_cast<std::size_t>(journal_->currentIndex().row()))
            : std::nullopt);
    const int currentColumn = std::max(journal_->currentIndex().column(), 0);
    characterModel_->setBook(*book);
    journalModel_->setBook(std::move(book));
    if (journalModel_->rowCount() == 0) {
        return;
    }
    int row = 0;
    if (current) {
        const auto count = static_cast<std::int64_t>(journalModel_->rowCount());
        // Row r shows entry count - r when the journal is numbered 1 … count.
        row = static_cast<int>(std::clamp<std::int64_t>(count - *current, 0, count - 1));
    }
    journal_->setCurrentIndex(journalModel_->index(row, currentColumn));
}

CommandDialog* CampaignWindow::openForm(campaign::Command command) {
    return showForm(campaign::commandForm(command, book(), today()));
}

CommandDialog* CampaignWindow::openEncounterForm(const award::EncounterTexts& encounter) {
    return showForm(campaign::encounterFormFrom(book(), encounter, today()));
}

CommandDialog* CampaignWindow::currentForm() const {
    return form_.data();
}

CommandDialog* CampaignWindow::showForm(campaign::CommandForm form) {
    // One form at a time: a new command replaces one left open.
    if (form_) {
        form_->close();
    }
    auto* dialog = new CommandDialog(
        std::move(form), [this](const campaign::CommandForm& filled) { record(filled); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    form_ = dialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void CampaignWindow::record(const campaign::CommandForm& form) {
    const campaign::Entry entry =
        store_->record([&form](const std::vector<campaign::Entry>& journal) {
            return campaign::decideForm(form, journal);
        });
    reload();
    journal_->setCurrentIndex(journalModel_->index(0, 0));
    announce(QString::fromStdString(campaign::recordedText(book(), entry.number)));
}

void CampaignWindow::undoSelected() {
    const QModelIndex current = journal_->currentIndex();
    const std::optional<std::int64_t> target = campaign::undoTarget(
        book(), current.isValid() ? std::optional<std::size_t>(current.row()) : std::nullopt);
    if (!target) {
        return;
    }
    const std::string date = today();
    const campaign::Entry entry =
        store_->record([target, &date](const std::vector<campaign::Entry>& journal) {
            return campaign::decideUndo(*target, date, journal);
        });
    reload();
    announce(QString::fromStdString(campaign::recordedText(book(), entry.number)));
}

void CampaignWindow::announce(const QString& message) {
    status_->setText(message);
    // The status line is where the last recording is told; a screen reader
    // hears it as soon as it changes, wherever the focus is.
    QAccessibleEvent changed(status_, QAccessible::NameChanged);
    status_->setAccessibleName(message);
    QAccessible::updateAccessibility(&changed);
}

bool CampaignWindow::event(QEvent* event) {
    // Coming back to the window shows what was recorded meanwhile, even where
    // the file system tells no one (a network share).
    if (event->type() == QEvent::WindowActivate && store_) {
        reloadSoon_.start();
    }
    return QMainWindow::event(event);
}

} // namespace tallyforge
