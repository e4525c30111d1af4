// The one way windows reach message boxes and file dialogs. Tests replace
// the real dialogs with scripted ones through Dialoge::setze.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace kelmo {

// Modal results as the windows report them.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// JaNeinVorgabeNein: "&Ja" and "&Nein" with "&Nein" the default, for a
// question whose "&Ja" would throw something away.
enum class Knoepfe { JaNein, JaNeinAbbrechen, JaNeinVorgabeNein };

struct DateiWahl {
    QString dateiname;          // preset name, may be a full path
    QString ordner;             // initial folder; empty: the platform's choice
    QString endung;             // default extension without dot, added to a name typed without one
    bool nurVorhandene = false; // open: only an existing file in an existing folder
    bool ueberschreibenFragen = false;  // save: ask before replacing a file
    QString filter;             // name filters, e.g. "PDF-Dokumente (*.pdf)"; empty: all files
    // save: the reason a chosen name must not be taken, or nothing. Asked as
    // the name is accepted, before the question whether to replace a file;
    // a refused name is shown with its reason and the dialog stays open.
    std::function<std::optional<QString>(const QString&)> ablehnen;
    QString titel;              // the dialog's caption; empty: the toolkit's ("Öffnen", "Speichern unter")
};

// A form of a few entries under a short text: text fields with their
// labels (mnemonics included) and presets, one of which may be a
// picture's file name with "&Bild…" beside it (the open dialog for PNG and
// JPEG pictures) and "&Kein Bild", and check boxes.
struct Formular {
    QString titel;  // the window's caption
    QString text;
    struct Feld {
        QString beschriftung;
        QString wert;
        bool bild = false;
    };
    QList<Feld> felder;
    struct Kreuz {
        QString beschriftung;
        bool an = false;
    };
    QList<Kreuz> kreuze;
};

// The message after a piece of work: what was done, and a button that acts
// on it.
struct Abschlussmeldung {
    QString text;
    QString aktion;         // the default button, with its mnemonic: "&PDF öffnen"
    bool warnung = false;   // something was left out: the warning icon, else the information icon
    QString details;        // under "Details"; empty: none
};

class Dialoge {
public:
    virtual ~Dialoge() = default;

    // Confirmation box: title "Bestätigung", question icon, "&Ja" default
    // (but see JaNeinVorgabeNein), "&Nein" and optionally "Abbrechen".
    // Returns mrYes, mrNo or mrCancel;
    // Esc or closing the box gives "Abbrechen" where present, else "&Nein".
    virtual int Frage(QWidget* eltern, const QString& text, Knoepfe knoepfe) = 0;
    // A choice among a few answers in the same box: one button each
    // (`antworten`, with their mnemonics; the first is the default), then
    // "Abbrechen". Returns the chosen answer's index, or -1 for "Abbrechen",
    // Esc or closing the box.
    virtual int Wahl(QWidget* eltern, const QString& text, const QStringList& antworten) = 0;
    // Plain box: application title, no icon, "OK".
    virtual void Meldung(QWidget* eltern, const QString& text) = 0;
    // Error box: application title, stop icon, "OK".
    virtual void Fehler(QWidget* eltern, const QString& text) = 0;
    // Closing box: application title, its `aktion` the default button, and
    // "S&chließen", which Esc and closing the box give. True when `aktion`
    // was chosen.
    virtual bool Abschluss(QWidget* eltern, const Abschlussmeldung& meldung) = 0;
    // File dialogs: the chosen full name, or nothing when cancelled.
    virtual std::optional<QString> Oeffnen(QWidget* eltern, const DateiWahl& wahl) = 0;
    virtual std::optional<QString> Speichern(QWidget* eltern, const DateiWahl& wahl) = 0;
    // Open dialog in which several files can be chosen; empty when cancelled.
    virtual QStringList OeffnenMehrere(QWidget* eltern, const DateiWahl& wahl) = 0;
    // Folder dialog: the chosen existing folder, or nothing when cancelled.
    // It starts in `ordner` and shows the files matching `filter` beside the
    // subfolders, so a folder is recognised by what it holds.
    virtual std::optional<QString> Ordner(QWidget* eltern, const DateiWahl& wahl) = 0;
    // The form, "&Weiter" its default button: as filled in, or nothing for
    // "Abbrechen", Esc or closing it.
    virtual std::optional<Formular> Ausfuellen(QWidget* eltern, const Formular& formular) = 0;

    static Dialoge& aktuell();
    // nullptr brings back the real dialogs. The caller keeps ownership.
    static void setze(Dialoge* dialoge);
};

// A file dialog's choice as the file or folder it names: Qt shows each byte
// of a name that is no UTF-8 as U+FFFD, so the choice becomes the name as
// DateinameText has it (DateinameAusQt). Where the dialog shows the chosen
// name alike for several files, the user is told so (UnklareWahlText, with
// `ausweg` as another way) and the dialog comes again, preset to that
// choice; nothing when it is cancelled. `imDialog`, when given, gets the
// choice as the dialog gave it, to preset a later dialog with. A save
// dialog refuses such a name itself too, before asking whether to replace.
std::optional<QString> DateiOeffnen(QWidget* eltern, DateiWahl wahl, const QString& ausweg = QString(),
                                    QString* imDialog = nullptr);
std::optional<QString> DateiSpeichern(QWidget* eltern, DateiWahl wahl, const QString& ausweg = QString(),
                                      QString* imDialog = nullptr);
std::optional<QString> OrdnerWaehlen(QWidget* eltern, DateiWahl wahl, const QString& ausweg = QString());

// The real dialogs of the toolkit.
class EchteDialoge : public Dialoge {
public:
    int Frage(QWidget* eltern, const QString& text, Knoepfe knoepfe) override;
    int Wahl(QWidget* eltern, const QString& text, const QStringList& antworten) override;
    void Meldung(QWidget* eltern, const QString& text) override;
    void Fehler(QWidget* eltern, const QString& text) override;
    bool Abschluss(QWidget* eltern, const Abschlussmeldung& meldung) override;
    std::optional<QString> Oeffnen(QWidget* eltern, const DateiWahl& wahl) override;
    std::optional<QString> Speichern(QWidget* eltern, const DateiWahl& wahl) override;
    QStringList OeffnenMehrere(QWidget* eltern, const DateiWahl& wahl) override;
    std::optional<QString> Ordner(QWidget* eltern, const DateiWahl& wahl) override;
    std::optional<Formular> Ausfuellen(QWidget* eltern, const Formular& formular) override;
};

}  // namespace kelmo
