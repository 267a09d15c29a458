#pragma once

#include "ui_unit1.h"

#include <QMainWindow>

namespace tallyforge {
class Announcer;
}

// The main window. Its components are the fields of the generated form class,
// named as in the form description; the form adds only an unseen announcer.
class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The "GERAR!" button: lists the awards for the five fields into Memo1.
    void Button1Click(QObject* Sender);
    // The "?" menu's "Sobre" and "Ajuda" commands.
    void Sobre2Click(QObject* Sender);
    void Ajuda1Click(QObject* Sender);
    // The "Encontro" menu's command: opens the encounter window, or brings
    // the one already open to the front.
    void Encontro2Click(QObject* Sender);
    // The "Campanha" menu's commands: a new campaign file, another one, and
    // the campaign window on the file shown (the default one at first).
    void NovaCampanha1Click(QObject* Sender);
    void AbrirCampanha1Click(QObject* Sender);
    void JanelaCampanha1Click(QObject* Sender);

private:
    void captionEncounterMenu();
    void captionCampaignMenu();
    void applyFormFont();
    void placeWindow();
    void limitFieldLengths();
    void connectHandlers();

    // Says a finished listing to a screen reader; not shown, so the form
    // keeps its stored layout.
    tallyforge::Announcer* announcer_ = nullptr;
};
