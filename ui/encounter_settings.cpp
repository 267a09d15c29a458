#include "ui/encounter_settings.hpp"

#include "ui/field_length_limit.hpp"

#include <QSettings>
#include <string>

namespace tallyforge {

namespace {

// The names under which Qt places the file; they follow the desktop id
// org.tallyforge.tallyforge.
constexpr auto organisation = "tallyforge";
constexpr auto application = "tallyforge";

// A stored text, or nothing when it is not one this program writes.
std::optional<std::string> storedText(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    const QString text = value.toString();
    if (text.size() > FieldLengthLimit::maxFieldLength) {
        return std::nullopt;
    }
    return text.toStdString();
}

// Reads an array of rows with `readRow`; false as soon as one is wrong or
// there are more than `maxRows`.
template <typename ReadRow>
bool readRows(QSettings& settings, const QString& name, std::size_t maxRows, ReadRow readRow) {
    const int size = settings.beginReadArray(name);
    bool good = size >= 0 && static_cast<std::size_t>(size) <= maxRows;
    for (int i = 0; good && i < size; ++i) {
        settings.setArrayIndex(i);
        good = readRow();
    }
    settings.endArray();
    return good;
}

bool readParty(QSettings& settings, award::EncounterTexts& encounter) {
    return readRows(settings, QStringLiteral("party"), award::maxPartySize, [&] {
        const std::optional<std::string> level = storedText(settings, QStringLiteral("level"));
        if (level) {
            encounter.party.push_back(*level);
        }
        return level.has_value();
    });
}

bool readFoes(QSettings& settings, award::EncounterTexts& encounter) {
    return readRows(settings, QStringLiteral("foes"), award::maxFoeRows, [&] {
        const std::optional<std::string> quantity =
            storedText(settings, QStringLiteral("quantity"));
        const std::optional<std::string> rating = storedText(settings, QStringLiteral("rating"));
        if (quantity && rating) {
            encounter.foes.push_back({.quantity = *quantity, .challengeRating = *rating});
        }
        return quantity && rating;
    });
}

} // namespace

QString encounterSettingsPath() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(organisation),
                     QString::fromLatin1(application))
        .fileName();
}

award::EncounterTexts defaultEncounter() {
    award::EncounterTexts encounter;
    encounter.party = {"1"};
    encounter.foes = {{.quantity = "1", .challengeRating = "1"}};
    return encounter;
}

std::optional<award::EncounterTexts> loadEncounter(const QString& path) {
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError || !settings.childGroups().contains("encounter")) {
        return std::nullopt;
    }
    settings.beginGroup(QStringLiteral("encounter"));
    award::EncounterTexts encounter;
    const std::optional<std::string> divisor = storedText(settings, QStringLiteral("divisor"));
    const std::optional<std::string> multiplier =
        storedText(settings, QStringLiteral("multiplier"));
    if (!divisor || !multiplier || !readParty(settings, encounter) ||
        !readFoes(settings, encounter)) {
        return std::nullopt;
    }
    encounter.divisor = *divisor;
    encounter.multiplier = *multiplier;
    return encounter;
}

bool saveEncounter(const QString& path, const award::EncounterTexts& encounter) {
    QSettings settings(path, QSettings::IniFormat);
    settings.remove(QStringLiteral("encounter"));
    settings.beginGroup(QStringLiteral("encounter"));
    settings.beginWriteArray(QStringLiteral("party"), static_cast<int>(encounter.party.size()));
    for (std::size_t i = 0; i < encounter.party.size(); ++i) {
        settings.setArrayIndex(static_cast<int>(i));
        settings.setValue(QStringLiteral("level"), QString::fromStdString(encounter.party[i]));
    }
    settings.endArray();
    settings.beginWriteArray(QStringLiteral("foes"), static_cast<int>(encounter.foes.size()));
    for (std::size_t i = 0; i < encounter.foes.size(); ++i) {
        settings.setArrayIndex(static_cast<int>(i));
        settings.setValue(QStringLiteral("quantity"),
                          QString::fromStdString(encounter.foes[i].quantity));
        settings.setValue(QStringLiteral("rating"),
                          QString::fromStdString(encounter.foes[i].challengeRating));
    }
    settings.endArray();
    settings.setValue(QStringLiteral("divisor"), QString::fromStdString(encounter.divisor));
    settings.setValue(QStringLiteral("multiplier"), QString::fromStdString(encounter.multiplier));
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace tallyforge
