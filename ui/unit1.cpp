#include "ui/unit1.hpp"

#include "award/encounter_captions.hpp"
#include "award/listing.hpp"
#include "campaign/view_texts.hpp"
#include "ui/announcer.hpp"
#include "ui/campaign_menu.hpp"
#include "ui/campaign_window.hpp"
#include "ui/context_menu_key.hpp"
#include "ui/encounter_settings.hpp"
#include "ui/encounter_window.hpp"
#include "ui/event_handler.hpp"
#include "ui/field_accessible.hpp"
#include "ui/field_guard.hpp"
#include "ui/form_font.hpp"
#include "ui/help_texts.hpp"
#include "ui/keyboard_access.hpp"
#include "ui/locale_decimal_separator.hpp"
#include "ui/menu_key.hpp"
#include "ui/message_box.hpp"
#include "ui/message_box_accessible.hpp"
#include "ui/on_screen.hpp"

#include <QLabel>
#include <QMenuBar>

namespace {

// Where the form description places the window; the form compiler keeps only
// the size of a top-level form.
constexpr QPoint storedPosition(194, 108);

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent),
      announcer_(new tallyforge::Announcer(this, tallyforge::Announcer::Placement::unseen)) {
    // Qt keeps the first accessible interface made for an object, and the
    // form's set-up already makes some.
    tallyforge::FieldAccessible::install();
    tallyforge::MessageBoxAccessible::install();
    setupUi(this);
    captionEncounterMenu();
    captionCampaignMenu();
    applyFormFont();
    placeWindow();
    limitFieldLengths();
    tallyforge::refuseAltTyping(this);
    connectHandlers();
    EditLoLevel->setFocus();
    EditLoLevel->selectAll();
}

void TForm1::captionEncounterMenu() {
    // The page's menu says the same, from the same home.
    // Access keys are the window's: Alt+C, Alt+E open the menus, and no
    // field or label of the stored form has one of its own to clash with.
    namespace captions = award::encounter_captions;
    using tallyforge::withAccessKey;
    Encontro1->setTitle(withAccessKey(captions::menu, u'e'));
    Encontro1->setAccessibleName(QString::fromUtf8(captions::menu));
    Encontro2->setText(withAccessKey(captions::command, u'c'));
    Ajuda1->setText(withAccessKey(Ajuda1->text().toStdString(), u'a'));
    Sobre2->setText(withAccessKey(Sobre2->text().toStdString(), u's'));
}

void TForm1::captionCampaignMenu() {
    namespace texts = campaign::view_texts;
    using tallyforge::withAccessKey;
    Campanha1->setTitle(withAccessKey(texts::menu, u'c'));
    Campanha1->setAccessibleName(QString::fromUtf8(texts::menu));
    NovaCampanha1->setText(withAccessKey(texts::newCampaign, u'n'));
    AbrirCampanha1->setText(withAccessKey(texts::openCampaign, u'a'));
    JanelaCampanha1->setText(withAccessKey(texts::showWindow, u'j'));
    tallyforge::addRecentCampaignsMenu(this, Campanha1, JanelaCampanha1);
}

void TForm1::applyFormFont() {
    // The stand-ins for "MS Sans Serif" are wider, so each label sizes itself
    // to its caption from its stored left edge, as the class library's labels
    // do; nothing else moves.
    setFont(tallyforge::formFont(font()));
    for (QLabel* label : ClientWidget->findChildren<QLabel*>()) {
        label->adjustSize();
    }
}

void TForm1::placeWindow() {
    // The stored outer size assumed a particular frame, title bar and menu bar;
    // what matters is the area under the menu, which gets the size the
    // controls were laid out in.
    const QSize client = ClientWidget->size();
    resize(client.width(), client.height() + MainMenu1->sizeHint().height());
    move(storedPosition);
}

void TForm1::limitFieldLengths() {
    for (QLineEdit* field : {EditLoLevel, EditHiLevel, EditCR, EditDivision, EditMult}) {
        tallyforge::guardFieldLength(field);
    }
}

void TForm1::connectHandlers() {
    using tallyforge::connectHandler;
    connectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connectHandler(Ajuda1, &QAction::triggered, this, [this] { Ajuda1Click(Ajuda1); });
    connectHandler(Sobre2, &QAction::triggered, this, [this] { Sobre2Click(Sobre2); });
    connectHandler(Encontro2, &QAction::triggered, this, [this] { Encontro2Click(Encontro2); });
    connectHandler(NovaCampanha1, &QAction::triggered, this,
                   [this] { NovaCampanha1Click(NovaCampanha1); });
    connectHandler(AbrirCampanha1, &QAction::triggered, this,
                   [this] { AbrirCampanha1Click(AbrirCampanha1); });
    connectHandler(JanelaCampanha1, &QAction::triggered, this,
                   [this] { JanelaCampanha1Click(JanelaCampanha1); });
    // F10 opens "?" on "Ajuda"; Shift+F10 the focused control's own menu.
    tallyforge::addMenuKey(this, MainMenu1, Sobre1);
    tallyforge::addContextMenuKey(this);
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
    textbox::OutputBox box;
    try {
        award::listAwards(fields, box, tallyforge::decimalSeparatorOf(locale()));
    } catch (...) {
        Memo1->setBox(std::move(box));
        throw;
    }
    tallyforge::announceResult(*announcer_, box);
    Memo1->setBox(std::move(box));
}

void TForm1::Ajuda1Click(QObject* /*Sender*/) {
    tallyforge::showMessageBox(this, QMessageBox::NoIcon, tallyforge::helpText());
}

void TForm1::Sobre2Click(QObject* /*Sender*/) {
    tallyforge::showMessageBox(this, QMessageBox::NoIcon, tallyforge::aboutText());
}

void TForm1::Encontro2Click(QObject* /*Sender*/) {
    // One encounter window, made on first use and kept (hidden when closed)
    // with what was typed in it; the form finds it among its children.
    auto* encounter =
        findChild<tallyforge::EncounterWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (encounter == nullptr) {
        encounter = new tallyforge::EncounterWindow(tallyforge::encounterSettingsPath(), this);
        // Its fight goes to the campaign's encounter form, in the campaign
        // window; a campaign that cannot be read is said in the error box.
        connect(encounter, &tallyforge::EncounterWindow::recordInCampaign, this,
                [this, encounter](const award::EncounterTexts& fight) {
                    tallyforge::runHandler(encounter, [this, &fight] {
                        tallyforge::showCampaignWindow(this)->openEncounterForm(fight);
                    });
                });
        // Its "?" is the form's own menu: the same help, F10 the same key.
        encounter->shareMenu(Sobre1);
    }
    encounter->setWindowState(encounter->windowState() & ~Qt::WindowMinimized);
    encounter->show();
    tallyforge::keepOnScreen(*encounter);
    encounter->raise();
    encounter->activateWindow();
}

void TForm1::NovaCampanha1Click(QObject* /*Sender*/) {
    tallyforge::newCampaign(this);
}

void TForm1::AbrirCampanha1Click(QObject* /*Sender*/) {
    tallyforge::openCampaign(this);
}

void TForm1::JanelaCampanha1Click(QObject* /*Sender*/) {
    tallyforge::showCampaignWindow(this);
}
