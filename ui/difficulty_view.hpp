#pragma once

#include "award/difficulty.hpp"
#include "award/encounter.hpp"

#include <QLabel>
#include <QWidget>
#include <array>

namespace tallyforge {

class Announcer;

// The three lines an encounter form shows before a fight (Encounter Level,
// party level, difficulty), made by the core from the tables' texts as they
// change. The band goes to `announcer` only when it changes, as the core's
// DifficultyAnnouncer decides, so a screen reader is not told every keystroke.
class DifficultyView : public QWidget {
    Q_OBJECT

public:
    // `announcer` may be null: a form that says its preview says the lines.
    DifficultyView(Announcer* announcer, QWidget* parent);

    // The lines for the party's levels and the foe rows of `encounter`
    // (its divisor and multiplier play no part).
    void showLines(const award::EncounterTexts& encounter);
    // Lines the core has made already (a campaign form's, for those present).
    void showLines(const award::DifficultyLines& computed);

    // The lines as shown, in order.
    QStringList lines() const;

private:
    Announcer* announcer_;
    award::DifficultyAnnouncer bandAnnouncer_;
    std::array<QLabel*, 3> labels_{};
};

} // namespace tallyforge
