// Scripted message boxes and file dialogs: every call is recorded, and the
// answers come from queues the test fills beforehand.
#pragma once

#include "dialoge.h"

#include <QQueue>
#include <QStringList>
#include <functional>

namespace kelmo {

class SkriptDialoge : public Dialoge {
public:
    struct Aufruf {
        QString art;   // "Frage", "Wahl", "Meldung", "Fehler", "Abschluss", "Oeffnen", "Speichern", "OeffnenMehrere", "Ordner", "Ausfuellen"
        QString text;  // message text, or the preset file name of a dialog
        Knoepfe knoepfe = Knoepfe::JaNein;
        DateiWahl wahl;
        Abschlussmeldung abschluss = {};  // of "Abschluss"
    };

    SkriptDialoge() { Dialoge::setze(this); }
    ~SkriptDialoge() override { Dialoge::setze(nullptr); }

    QQueue<int> fragen;                              // answers to Frage, mrYes/mrNo/mrCancel
    QQueue<int> wahlen;                              // answers to Wahl: an index, -1 for "Abbrechen"
    QQueue<bool> abschluesse;                        // answers to Abschluss: its action; none: "Schließen"
    QQueue<std::optional<QString>> dateien;          // answers to Oeffnen / Speichern / Ordner
    QQueue<QStringList> dateilisten;                 // answers to OeffnenMehrere
    // Answers to Ausfuellen: the form as filled in, nothing for "Abbrechen";
    // with none queued a form is confirmed as shown.
    QQueue<std::optional<Formular>> formulare;
    QList<Formular> gezeigt;                         // each form as Ausfuellen was given it
    QList<Aufruf> aufrufe;
    // Runs inside each call, while the "dialog" is open; may be empty.
    std::function<void(const Aufruf&)> waehrend;

    QStringList arten() const;

    int Frage(QWidget*, const QString& text, Knoepfe knoepfe) override;
    int Wahl(QWidget*, const QString& text, const QStringList& antworten) override;
    void Meldung(QWidget*, const QString& text) override;
    void Fehler(QWidget*, const QString& text) override;
    bool Abschluss(QWidget*, const Abschlussmeldung& meldung) override;
    std::optional<QString> Oeffnen(QWidget*, const DateiWahl& wahl) override;
    std::optional<QString> Speichern(QWidget*, const DateiWahl& wahl) override;
    QStringList OeffnenMehrere(QWidget*, const DateiWahl& wahl) override;
    std::optional<QString> Ordner(QWidget*, const DateiWahl& wahl) override;
    std::optional<Formular> Ausfuellen(QWidget*, const Formular& formular) override;

private:
    void merke(const Aufruf& a);
};

// Calls aktion with the next modal window that opens (a message box, a file
// dialog, a page) once it is shown, from inside its modal loop. When a check
// in it fails, every modal window is closed, so the test ends at once.
void BeiModalemFenster(std::function<void(QWidget*)> aktion, QWidget* ausser = nullptr);

}  // namespace kelmo
