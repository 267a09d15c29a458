/*
 * Keeps an encounter's entries as texts in an INI file, under the one group "encounter", and reads
 * them back all or nothing. Saving writes two arrays and two single values; loading accepts them
 * only in that same shape, so the key names and the number of keys per row must change on both
 * sides together. The functions share no state but the file itself. The window first has an
 * unacceptable file set aside, then loads, falling back on the defaults, and saves later.
 */
#include "ui/encounter_settings.hpp"

#include "award/encounter_captions.hpp"
#include "ui/field_length_limit.hpp"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <string>
#include <utility>
#include <vector>

namespace tallyforge {

namespace {

// The names under which Qt places the file; they follow the desktop id
// org.tallyforge.tallyforge.
constexpr auto organisation = "tallyforge";
constexpr auto application = "tallyforge";

// A stored text, or nothing when it is not one this program writes.
std::optional<std::string> storedText(const QSettings& settings, const QString& key) {
    // A missing key gives an invalid QVariant, and an unquoted comma in the file (level=1,2) gives
    // a QStringList. Neither is a QString, so both are refused rather than converted.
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

// The rows of an array, each read by `readRow`; nothing as soon as one is
// wrong or when there are more than `maxRows`.
// An array counts only whole: its size stored, and no entry past it (a file
// cut short loses its size line and would read as an empty list).
template <typename Row, typename ReadRow>
std::optional<std::vector<Row>> readRows(QSettings& settings, const QString& name,
                                         std::size_t maxRows, int keysPerRow, ReadRow readRow) {
    // beginReadArray returns 0 for a stored size of 0 and for a missing one alike, so the size key
    // is looked for first. allKeys descends into the rows, so the count takes in the size key and
    // the keys of every row.
    settings.beginGroup(name);
    const qsizetype keys = settings.allKeys().size();
    const bool sized = settings.contains(QStringLiteral("size"));
    settings.endGroup();
    const int size = settings.beginReadArray(name);
    std::optional<std::vector<Row>> rows;
    // Two foe rows of two keys need 1 + 2 * 2 = 5 keys; a sixth key, or a row lacking one, refuses
    // the array. The product is made in qsizetype because the size comes from the file and may be
    // near the top of int. The sign is checked before the cast to std::size_t.
    if (sized && keys == qsizetype{1} + qsizetype{size} * keysPerRow && size >= 0 &&
        static_cast<std::size_t>(size) <= maxRows) {
        rows.emplace();
        // The key count does not prove the key names: a misnamed key makes readRow return nothing,
        // which resets `rows` and so ends the loop.
        for (int i = 0; i < size && rows; ++i) {
            settings.setArrayIndex(i);
            if (std::optional<Row> row = readRow()) {
                rows->push_back(std::move(*row));
            } else {
                rows.reset();
            }
        }
    }
    settings.endArray();
    return rows;
}

// Both keys are relative to the row that readRows has just chosen with setArrayIndex.
std::optional<award::FoeTexts> storedFoe(const QSettings& settings) {
    const std::optional<std::string> quantity = storedText(settings, QStringLiteral("quantity"));
    const std::optional<std::string> rating = storedText(settings, QStringLiteral("rating"));
    if (!quantity || !rating) {
        return std::nullopt;
    }
    return award::FoeTexts{.quantity = *quantity, .challengeRating = *rating};
}

} // namespace

QString encounterSettingsPath() {
    // The temporary QSettings is only asked for its path; nothing is set in it, so nothing is
    // written.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(organisation),
                     QString::fromLatin1(application))
        .fileName();
}

award::EncounterTexts defaultEncounter() {
    namespace captions = award::encounter_captions;
    // The divisor, the multiplier and the foe's quantity are not assigned here and keep the
    // defaults of their types.
    award::EncounterTexts encounter;
    encounter.party = {std::string(captions::startLevel)};
    encounter.foes = {{.challengeRating = std::string(captions::startChallengeRating)}};
    return encounter;
}

std::optional<award::EncounterTexts> loadEncounter(const QString& path) {
    QSettings settings(path, QSettings::IniFormat);
    // A missing file is no error to QSettings; it merely has no groups, so the second test turns
    // it away.
    if (settings.status() != QSettings::NoError || !settings.childGroups().contains("encounter")) {
        return std::nullopt;
    }
    settings.beginGroup(QStringLiteral("encounter"));
    const std::optional<std::string> divisor = storedText(settings, QStringLiteral("divisor"));
    const std::optional<std::string> multiplier =
        storedText(settings, QStringLiteral("multiplier"));
    std::optional<std::vector<std::string>> party =
        readRows<std::string>(settings, QStringLiteral("party"), award::maxPartySize, 1,
                              [&] { return storedText(settings, QStringLiteral("level")); });
    // The 2 is the number of keys saveEncounter writes per foe: a key added there must raise it
    // here and be read in storedFoe. A stored size of 0 gives an empty list, which is accepted.
    std::optional<std::vector<award::FoeTexts>> foes =
        readRows<award::FoeTexts>(settings, QStringLiteral("foes"), award::maxFoeRows, 2,
                                  [&] { return storedFoe(settings); });
    if (!divisor || !multiplier || !party || !foes) {
        return std::nullopt;
    }
    award::EncounterTexts encounter;
    encounter.party = std::move(*party);
    encounter.foes = std::move(*foes);
    encounter.divisor = *divisor;
    encounter.multiplier = *multiplier;
    return encounter;
}

bool setAsideUnreadable(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    {
        QSettings settings(path, QSettings::IniFormat);
        const QStringList groups = settings.childGroups();
        // Keys before any section or under [General] are child keys of the root, so a single one
        // fails this test, as does a group beside "encounter". An empty file passes.
        const bool clean = settings.status() == QSettings::NoError &&
                           settings.childKeys().isEmpty() &&
                           (groups.isEmpty() || groups == QStringList{QStringLiteral("encounter")});
        if (clean && (groups.isEmpty() || loadEncounter(path))) {
            return false;
        }
    }
    // The first unreadable file is kept for whoever wants to look into it;
    // later ones are only replaced.
    const QString kept = path + QStringLiteral(".bak");
    if (!QFileInfo::exists(kept) && QFile::rename(path, kept)) {
        return true;
    }
    return QFile::remove(path);
}

bool saveEncounter(const QString& path, const award::EncounterTexts& encounter) {
    QSettings settings(path, QSettings::IniFormat);
    // Old rows must go first: with five characters stored and three now, rows 4 and 5 would stay,
    // and readRows would find 6 keys where 1 + 3 = 4 are due. This comes before beginGroup because
    // keys are relative to the open group.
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
    // Writes now, so that status() can tell of a failed write; left to the destructor, the writing
    // would come after the result is settled.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace tallyforge
