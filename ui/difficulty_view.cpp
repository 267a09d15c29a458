/*
 * Shows an encounter's difficulty as three lines of text, one label each. Encounter texts are
 * first computed into lines; ready-made lines go straight to the labels, and both ways end in the
 * same overload. That overload also passes on any announcement the new lines call for, and the
 * texts can be read back from the labels.
 */
#include "ui/difficulty_view.hpp"

#include "ui/announcer.hpp"
#include "ui/locale_decimal_separator.hpp"

#include <QVBoxLayout>
#include <optional>
#include <string>

namespace tallyforge {

// A null announcer is allowed, as the command form passes: the lines are shown but nothing is
// announced.
DifficultyView::DifficultyView(Announcer* announcer, QWidget* parent)
    : QWidget(parent), announcer_(announcer) {
    setObjectName(QStringLiteral("DifficultyView"));
    setAccessibleName(QString::fromUtf8(award::difficultyGroupName.data(),
                                        static_cast<qsizetype>(award::difficultyGroupName.size())));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const std::array<const char*, 3> names{"DifficultyEncounterLevel", "DifficultyPartyLevel",
                                           "DifficultyBand"};
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(names.at(i)));
        // Plain, so that a text holding markup characters is shown as written.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
        labels_.at(i) = label;
    }
}

void DifficultyView::showLines(const award::EncounterTexts& encounter) {
    showLines(
        award::liveDifficultyLines(encounter.party, encounter.foes, decimalSeparatorOf(locale())));
}

void DifficultyView::showLines(const award::DifficultyLines& computed) {
    // Same order as the object names in the constructor: index 2 is the difficulty, shown in
    // "DifficultyBand".
    const std::array<const std::string*, 3> texts{&computed.encounterLevel, &computed.partyLevel,
                                                  &computed.difficulty};
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const QString text = QString::fromStdString(*texts.at(i));
        labels_.at(i)->setText(text);
        // A screen reader reads a label by its name.
        labels_.at(i)->setAccessibleName(text);
    }
    // Asked on every call, even without an announcer; an empty answer announces nothing.
    if (const std::optional<std::string> told = bandAnnouncer_.announcement(computed);
        told && announcer_ != nullptr) {
        announcer_->announce(QString::fromStdString(*told));
    }
}

QStringList DifficultyView::lines() const {
    QStringList shown;
    for (const QLabel* label : labels_) {
        shown.append(label->text());
    }
    return shown;
}

} // namespace tallyforge
