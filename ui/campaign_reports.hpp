#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>

class QDialog;
class QDockWidget;

namespace tallyforge {

class CampaignWindow;
class ProgressChartView;

// What the campaign window gives the players: the recap of the night (to
// read or copy into a chat), the report file, whole or for one character,
// opened in the browser, and the progression chart in a panel of its own.
// The words, the recap and the report are the core's; this only shows and
// saves them.
class CampaignReports : public QObject {
    Q_OBJECT

public:
    // Adds its buttons and its panel to `window`, which owns it.
    explicit CampaignReports(CampaignWindow& window);

    // The recap of the latest night, in a window of its own with a copy
    // button. Throws when the campaign has no entries.
    QDialog* showRecap();
    // A file dialog, then the report written there and opened in the
    // default browser.
    void saveReport();
    void saveCharacterReport();
    // The report of the campaign shown (of `character` alone, if given),
    // stamped `generatedAt`, written to `target` whole or not at all.
    void writeReport(const QString& target, const std::optional<std::string>& character,
                     const QString& generatedAt) const;

    QDockWidget* chartPanel() const { return panel_; }
    ProgressChartView* chart() const { return chart_; }

private:
    void buildButtons();
    void buildPanel();
    void showChartIfSeen();
    void saveAndOpen(const std::optional<std::string>& character);

    CampaignWindow& window_;
    QDockWidget* panel_ = nullptr;
    ProgressChartView* chart_ = nullptr;
    // The chart is made only when its panel is seen: a hidden panel costs
    // a campaign's reload nothing.
    bool chartStale_ = true;
};

} // namespace tallyforge
