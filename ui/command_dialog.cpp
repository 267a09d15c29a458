#include "ui/command_dialog.hpp"

#include "campaign/book_view.hpp"
#include "campaign/encounter_party.hpp"
#include "campaign/view_texts.hpp"
#include "ui/difficulty_view.hpp"
#include "ui/event_handler.hpp"
#include "ui/form_preview.hpp"
#include "ui/keyboard_access.hpp"
#include "ui/locale_decimal_separator.hpp"

#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <array>
#include <variant>

namespace tallyforge {

namespace {

QString text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A field's accessible name and object name: its caption without the ':'.
QString nameOf(const std::string& caption) {
    QString name = QString::fromStdString(caption);
    if (name.endsWith(QLatin1Char(':'))) {
        name.chop(1);
    }
    return name;
}

constexpr int minimumFieldCharacters = 28;

// Object names for the tests and the accessibility check, one per field.
QString objectNameOf(campaign::FieldKey key) {
    // One name per key, in the enum's order: a key added without its name
    // stops the build here instead of reading past the table.
    static constexpr std::array names{
        "NameField",   "XpField",      "LevelField",      "FoesField",       "PresentField",
        "AlliesField", "DivisorField", "MultiplierField", "RecipientsField", "NoteField",
        "DateField",   "EntryField",   "AdjustmentField"};
    static_assert(names.size() == static_cast<std::size_t>(campaign::FieldKey::adjustment) + 1);
    return QString::fromLatin1(names.at(static_cast<std::size_t>(key)));
}

QWidget* makeControl(const campaign::FormField& field, QWidget* parent) {
    switch (field.kind) {
    case campaign::FieldKind::text: {
        auto* edit = new QLineEdit(QString::fromStdString(field.text), parent);
        edit->setPlaceholderText(QString::fromStdString(field.placeholder));
        // Room for a name, a list of foes or a date, and the placeholder.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * minimumFieldCharacters);
        return edit;
    }
    case campaign::FieldKind::choice: {
        auto* combo = new QComboBox(parent);
        for (const std::string& option : field.options) {
            combo->addItem(QString::fromStdString(option));
        }
        combo->setCurrentText(QString::fromStdString(field.text));
        return combo;
    }
    case campaign::FieldKind::checklist: {
        auto* list = new QListWidget(parent);
        for (std::size_t i = 0; i < field.options.size(); ++i) {
            auto* item = new QListWidgetItem(QString::fromStdString(field.options[i]), list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            const bool ticked = i < field.checked.size() && field.checked[i];
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        }
        list->setCurrentRow(0);
        // Qt tells a screen reader nothing when a box is ticked: Space on
        // "Bia" was silent. Said as the item's own state changing, so the
        // screen reader words it ("marcado") in the user's language.
        QObject::connect(list, &QListWidget::itemChanged, list, [list](QListWidgetItem* item) {
            QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
            QAccessibleTableInterface* table = view != nullptr ? view->tableInterface() : nullptr;
            QAccessibleInterface* cell =
                table != nullptr ? table->cellAt(list->row(item), 0) : nullptr;
            if (cell != nullptr) {
                QAccessible::State checked;
                checked.checked = true;
                QAccessibleStateChangeEvent event(cell, checked);
                QAccessible::updateAccessibility(&event);
            }
        });
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A handful of names: no taller than it needs, up to a few lines.
        const int rows = std::min(std::max(list->count(), 2), 6);
        // Fixed: a list's own wish (256 pixels) made the form taller than
        // its fields.
        list->setFixedHeight((list->fontMetrics().height() + 6) * rows + 2 * list->frameWidth());
        return list;
    }
    }
    return nullptr;
}

void readControl(const QWidget* control, campaign::FormField& field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        field.text = edit->text().toStdString();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        field.text = combo->currentText().toStdString();
    } else if (const auto* list = qobject_cast<const QListWidget*>(control)) {
        for (int row = 0; row < list->count(); ++row) {
            field.checked.at(static_cast<std::size_t>(row)) =
                list->item(row)->checkState() == Qt::Checked;
        }
    }
}

} // namespace

CommandDialog::CommandDialog(campaign::CommandForm form, Submit onSubmit, QWidget* parent)
    : QDialog(parent), form_(std::move(form)), submit_(std::move(onSubmit)) {
    setObjectName(QStringLiteral("CommandDialog"));
    setWindowTitle(QString::fromStdString(form_.title));
    setAccessibleName(QString::fromStdString(form_.title));
    auto* layout = new QVBoxLayout(this);
    // The fields scroll where the screen is too short for them all (twice
    // the size on 1280×800): the preview and the buttons stay in sight.
    auto* fieldsArea = new QScrollArea(this);
    fieldsArea->setObjectName(QStringLiteral("FieldsArea"));
    fieldsArea->setFrameShape(QFrame::NoFrame);
    fieldsArea->setFocusPolicy(Qt::NoFocus);
    fieldsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fieldsArea->setWidgetResizable(true);
    // Given its page before the fields are made in it: Tab follows the
    // order widgets are made in.
    fieldsArea->setWidget(new QWidget(fieldsArea));
    fields_ = new QFormLayout(fieldsArea->widget());
    fields_->setContentsMargins(0, 0, 0, 0);
    // A long caption goes above its field rather than squeeze it.
    fields_->setRowWrapPolicy(QFormLayout::WrapLongRows);
    fields_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->addWidget(fieldsArea, 1);
    for (const campaign::FormField& field : form_.fields) {
        addField(field);
    }
    fieldsArea->setMinimumWidth(fieldsArea->widget()->minimumSizeHint().width() +
                                fieldsArea->verticalScrollBar()->sizeHint().width());
    // Between the fields and the buttons, in Tab's order too; shown once a
    // campaign is given to decide it on (previewOn).
    preview_ = new FormPreview(this); // NOLINT(cppcoreguidelines-prefer-member-initializer)
    preview_->hide();
    layout->addWidget(preview_);
    // How hard the fight is for those ticked present, as the encounter
    // window shows it; a screen reader reads each line by its name.
    if (form_.command == campaign::Command::encounter) {
        difficulty_ = new DifficultyView(nullptr, this);
        difficulty_->hide();
        layout->addWidget(difficulty_);
    }
    // Made after the fields, not in the initializer list: Tab follows the
    // order widgets are made in, and the buttons come last.
    buttons_ = new QDialogButtonBox(this); // NOLINT(cppcoreguidelines-prefer-member-initializer)
    buttons_->setObjectName(QStringLiteral("CommandButtons"));
    QPushButton* record = buttons_->addButton(text(campaign::submitCaption(form_.command)),
                                              QDialogButtonBox::AcceptRole);
    record->setObjectName(QStringLiteral("RecordButton"));
    record->setAccessibleName(record->text());
    record->setDefault(true);
    QPushButton* cancel =
        buttons_->addButton(text(campaign::view_texts::cancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAccessibleName(cancel->text());
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] { submit(); });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    refuseAltTyping(this);
    if (!controls_.empty()) {
        controls_.front()->setFocus();
    }
}

void CommandDialog::previewOn(BookSource book) {
    book_ = std::move(book);
    // Decided at once, on every change: the button's state is never behind
    // what is typed, even for an Enter pressed right after a keystroke.
    for (QWidget* fieldControl : controls_) {
        if (auto* edit = qobject_cast<QLineEdit*>(fieldControl)) {
            connect(edit, &QLineEdit::textChanged, this, &CommandDialog::refreshPreview);
        } else if (auto* combo = qobject_cast<QComboBox*>(fieldControl)) {
            connect(combo, &QComboBox::currentTextChanged, this, &CommandDialog::refreshPreview);
        } else if (auto* list = qobject_cast<QListWidget*>(fieldControl)) {
            connect(list, &QListWidget::itemChanged, this, &CommandDialog::refreshPreview);
        }
    }
    preview_->show();
    if (difficulty_ != nullptr) {
        difficulty_->show();
    }
    refreshPreview();
}

void CommandDialog::refreshPreview() {
    if (!book_) {
        return;
    }
    const campaign::Book& book = book_();
    const campaign::Preview decided = campaign::preview(book, filled());
    // An undo names the entry it takes back, as the journal shows it.
    QString subject;
    if (decided.effect) {
        if (const auto* undo = std::get_if<campaign::Undo>(&decided.effect->entry.action)) {
            if (const auto row = campaign::journalRowOf(book, undo->target)) {
                subject = text(campaign::view_texts::undoneEntry) + QLatin1Char(' ') +
                          QString::fromStdString(campaign::journalCell(
                              campaign::journalEntry(book, *row), campaign::JournalColumn::entry));
            }
        }
    }
    preview_->showPreview(decided, subject);
    if (difficulty_ != nullptr) {
        difficulty_->showLines(
            campaign::formDifficulty(book, filled(), decimalSeparatorOf(locale())));
    }
    for (QAbstractButton* button : buttons_->buttons()) {
        if (buttons_->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            button->setEnabled(!decided.refused());
        }
    }
}

void CommandDialog::addField(const campaign::FormField& field) {
    QWidget* page = fields_->parentWidget();
    QWidget* fieldControl = makeControl(field, page);
    const QString name = nameOf(field.caption);
    fieldControl->setObjectName(objectNameOf(field.key));
    fieldControl->setAccessibleName(name);
    auto* label = new QLabel(QString::fromStdString(field.caption), page);
    label->setObjectName(objectNameOf(field.key) + QStringLiteral("Label"));
    label->setAccessibleName(name);
    label->setBuddy(fieldControl);
    fields_->addRow(label, fieldControl);
    controls_.push_back(fieldControl);
}

campaign::CommandForm CommandDialog::filled() const {
    campaign::CommandForm form = form_;
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        readControl(controls_[i], form.fields[i]);
    }
    return form;
}

QWidget* CommandDialog::control(campaign::FieldKey key) const {
    for (std::size_t i = 0; i < form_.fields.size(); ++i) {
        if (form_.fields[i].key == key) {
            return controls_[i];
        }
    }
    return nullptr;
}

void CommandDialog::submit() {
    // A refusal leaves the dialog open with what was typed.
    runHandler(this, [this] {
        submit_(filled());
        accept();
    });
}

} // namespace tallyforge
