#include "ui/unit1.hpp"

#include "award/listing.hpp"
#include "ui/application.hpp"
#include "ui/messages.hpp"

#include <QLabel>
#include <QMenuBar>
#include <algorithm>

namespace {

// The stored font is 11 pixels high ("MS Sans Serif", 8 points at 96 dpi).
// Sizes stay in pixels so the text keeps its proportion to the form's pixel
// geometry whatever logical DPI the desktop announces.
constexpr int formFontPixelSize = 11;
constexpr int smallestFormFontPixelSize = 8;
// Room a push button's frame takes from its caption.
constexpr int buttonCaptionPadding = 8;
// Where the form description places the window; the form compiler keeps only
// the size of a top-level form.
constexpr QPoint storedPosition(194, 108);

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setupUi(this);
    applyFormFont();
    placeWindow();
    connectHandlers();
    EditLoLevel->setFocus();
    EditLoLevel->selectAll();
}

void TForm1::applyFormFont() {
    // "MS Sans Serif" is rarely installed outside Windows, and the sans fonts
    // that stand in for it are wider at the same height. The stand-in gets the
    // largest size at which every caption still fits its stored width
    // (Liberation Sans: 10 pixels), so nothing is clipped and nothing moves.
    QFont formFont = font();
    formFont.setFamilies(
        {formFont.family(), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    for (int pixels = formFontPixelSize; pixels >= smallestFormFontPixelSize; --pixels) {
        formFont.setPixelSize(pixels);
        if (captionsFit(formFont)) {
            break;
        }
    }
    setFont(formFont);
}

bool TForm1::captionsFit(const QFont& candidate) const {
    const QFontMetrics metrics(candidate);
    const auto labels = ClientWidget->findChildren<QLabel*>();
    const bool labelsFit = std::all_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return metrics.horizontalAdvance(label->text()) <= label->width();
    });
    return labelsFit &&
           metrics.horizontalAdvance(Button1->text()) + buttonCaptionPadding <= Button1->width();
}

void TForm1::placeWindow() {
    // The stored outer size assumed a particular frame, title bar and menu bar;
    // what matters is the area under the menu, which gets the size the
    // controls were laid out in.
    const QSize client = ClientWidget->size();
    resize(client.width(), client.height() + MainMenu1->sizeHint().height());
    move(storedPosition);
}

void TForm1::connectHandlers() {
    using tallyforge::connectHandler;
    connectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connectHandler(Ajuda1, &QAction::triggered, this, [this] { Ajuda1Click(Ajuda1); });
    connectHandler(Sobre2, &QAction::triggered, this, [this] { Sobre2Click(Sobre2); });
}

void TForm1::Button1Click(QObject* /*Sender*/) {
    const award::FieldTexts fields{.lowestLevel = EditLoLevel->text().toStdString(),
                                   .highestLevel = EditHiLevel->text().toStdString(),
                                   .challengeRating = EditCR->text().toStdString(),
                                   .divisor = EditDivision->text().toStdString(),
                                   .multiplier = EditMult->text().toStdString()};
    // The window's locale follows the system's unless set otherwise, and
    // changes with it, so it is read afresh for every listing.
    // The lines listed before an error stay, so the box is shown either way.
    try {
        award::listAwards(fields, Memo1->box(), tallyforge::decimalSeparatorOf(locale()));
    } catch (...) {
        Memo1->refresh();
        throw;
    }
    Memo1->refresh();
}

void TForm1::Ajuda1Click(QObject* /*Sender*/) {
    tallyforge::showMessageBox(QMessageBox::NoIcon, tallyforge::helpText());
}

void TForm1::Sobre2Click(QObject* /*Sender*/) {
    tallyforge::showMessageBox(QMessageBox::NoIcon, tallyforge::aboutText());
}
