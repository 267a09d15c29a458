#pragma once

#include "award/encounter.hpp"
#include "award/errors.hpp"
#include "campaign/encounter_party.hpp"
#include "ui_encounter_window.h"

#include <QMainWindow>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

namespace tallyforge {

class Announcer;
class DifficultyView;

// The "Encontro" window: what each character of a party earns against
// several foes. Its controls are the fields of the generated form class. It
// keeps what was typed in it in the settings file it is given and reads it
// back when made. A main window of its own (a frame to assistive technology),
// it belongs to its parent and closes with it.
class EncounterWindow : public QMainWindow, public Ui::EncounterWindow {
    Q_OBJECT

public:
    explicit EncounterWindow(QString settingsPath, QWidget* parent = nullptr);
    ~EncounterWindow() override;
    EncounterWindow(const EncounterWindow&) = delete;
    EncounterWindow& operator=(const EncounterWindow&) = delete;
    EncounterWindow(EncounterWindow&&) = delete;
    EncounterWindow& operator=(EncounterWindow&&) = delete;

    // The texts the fight is reckoned with: every field as typed, the party
    // being the open campaign's when there is one.
    award::EncounterTexts texts() const;
    // Fills every field with `encounter`'s texts (its party is kept aside
    // while a campaign's is shown).
    void showTexts(const award::EncounterTexts& encounter);

    // With a campaign open, its active characters are the party: shown by
    // name and not edited here. The party typed here is kept aside, and
    // comes back when the campaign has none (or is closed: an empty party).
    void setCampaignParty(std::vector<campaign::PartyMember> party);

    // Shows `menu` (the main window's "?") in this window's menu bar too, F10
    // opening it as in the main window.
    void shareMenu(QMenu* menu);

    // "CALCULAR": one line per character into the result box.
    void calculate();

signals:
    // "Registrar na campanha": the fight as typed, for the campaign's form.
    void recordInCampaign(const award::EncounterTexts& encounter);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showCaptions();
    void setUpTables();
    void connectHandlers();
    void addCharacter();
    void addFoe();
    void rowsChanged();
    void showParty();
    // The texts as typed, the kept-aside party included: what is stored.
    award::EncounterTexts typedTexts() const;
    void saveSettings();
    void goToErrorItem();
    void fitInScreen();

    QString settingsPath_;
    // The status line a screen reader hears results and notices from.
    Announcer* announcer_ = nullptr;
    // The Encounter Level, party level and difficulty under the tables.
    DifficultyView* difficulty_ = nullptr;
    // The open campaign's party, shown in place of the typed one
    // (`typedParty_`) when not empty.
    std::vector<campaign::PartyMember> campaignParty_;
    std::vector<std::string> typedParty_;
    // Whether the user was told that the entries cannot be kept.
    bool toldNotKept_ = false;
    // Stores the texts a moment after "CALCULAR", outside its frame.
    QTimer saveSoon_;
    // What the last error named, until the focus has gone there.
    std::optional<award::EncounterItem> errorItem_;
};

} // namespace tallyforge
