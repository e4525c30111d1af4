/*
 * Starts a collection from the call's settings and shows its window: the address as text and QR
 * code, the participants' progress, and buttons for the report and the end. FensterLauf starts the
 * Betrieb, builds the window on a reference to it and links the two by an observer. Events from
 * the collection touch no widget; they queue a refresh that reads all states anew in the window's
 * thread. The button, closing the window and an end signal lead into the same shutdown, which
 * leaves the event loop once the server has stopped.
 */
#include "Fenster.h"

#include "BerichtDesktop.h"
#include "Dateien.h"
#include "Dienst.h"
#include "Meldungen.h"
#include "Personen.h"
#include "QrCode.h"
#include "anwendung.h"
#include "dialoge.h"
#include "startordner.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace kelmo::sammlung {

namespace {

constexpr int QrModul = 6;  // pixels per module: large enough for a phone across a room's table

QString haken(bool gesetzt)
{
    return gesetzt ? QStringLiteral("fertig") : QStringLiteral("offen");
}

// The folder as a whole path, as the bytes it is: the report offers its
// outputs beside its inputs, and a folder given relative to the working
// folder would offer them there.
QString ganzerPfad(const QString& ordner)
{
    // EchterPfad needs a folder it can resolve. Where it gives nothing, the error number is
    // dropped and the name is just made absolute against the working folder, so "daten" still
    // becomes a whole path.
    int fehler = 0;
    const auto echt = EchterPfad(DateinameBytes(ordner), fehler);
    return echt ? DateinameText(*echt) : QFileInfo(ordner).absoluteFilePath();
}

}  // namespace

// `betrieb` is kept by reference and must outlive the window. The widgets are made without a
// parent; the layouts hand them to the window further down.
SammlungFenster::SammlungFenster(Betrieb& betrieb, bool verschluesselt) : m_betrieb(betrieb)
{
    setWindowTitle(QStringLiteral("KELMO-Sammlung"));
    auto* hinweis = new QLabel(QStringLiteral("Teilnehmende öffnen diese Adresse im Browser oder scannen den QR-Code:"));
    hinweis->setWordWrap(true);

    // On one line across the window: a break at one of the key's "-" would
    // read as a hyphen to anyone typing the address.
    m_adresse = new QLabel;
    QFont gross = m_adresse->font();
    gross.setPixelSize(24);
    gross.setBold(true);
    m_adresse->setFont(gross);
    m_adresse->setTextFormat(Qt::PlainText);
    m_adresse->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_adresse->setAccessibleName(QStringLiteral("Adresse für die Teilnehmenden"));

    m_qr = new QLabel;
    m_qr->setAccessibleName(QStringLiteral("QR-Code der Adresse"));
    // Writes into both labels, so it has to come after m_adresse and m_qr are made.
    adresseZeigen(betrieb.adresse);

    // A laptop in several networks at once (Wi-Fi, cable, a container's
    // bridge, a tunnel): the default route's comes first, the coach may
    // take another.
    QHBoxLayout* netze = nullptr;
    // With a single address there is nothing to choose: `netze` stays null and its row is left out
    // of the layout below.
    if (betrieb.rechner.size() > 1) {
        m_netze = new QComboBox;
        for (const Rechneradresse& r : betrieb.rechner)
            m_netze->addItem(r.schnittstelle.isEmpty() ? r.adresse
                                                       : QStringLiteral("%1 (%2%3)").arg(r.adresse, r.schnittstelle,
                                                             r.standardroute ? QStringLiteral(", Standardroute") : QString()),
                             betrieb.server->teilnehmerAdresse(r.adresse));
        // Connected after the box is filled: the first item added becomes the current one and
        // would signal a change, replacing betrieb.adresse before anyone has chosen. The item's
        // data carries the whole participants' address, its text just the computer's address and
        // the interface.
        connect(m_netze, &QComboBox::currentIndexChanged, this,
                [this](int i) { adresseZeigen(m_netze->itemData(i).toString()); });
        auto* netz = new QLabel(QStringLiteral("&Netz:"));
        netz->setBuddy(m_netze);
        auto* netzHinweis = new QLabel(QStringLiteral("Erreichen die Geräte die Adresse nicht, wählen Sie das Netz, "
                                                      "in dem sie sind."));
        netzHinweis->setWordWrap(true);
        m_netze->setAccessibleDescription(netzHinweis->text());
        netze = new QHBoxLayout;
        netze->addWidget(netz);
        netze->addWidget(m_netze);
        netze->addWidget(netzHinweis, 1);
    }

    auto* ordner = new QLabel(QStringLiteral("Ordner der Datendateien: %1")
                                  .arg(Lesbar(QDir::toNativeSeparators(ganzerPfad(betrieb.sammlung->ordner())))));
    // A label guesses its format by default; a folder name that looks like markup would be
    // rendered instead of shown as it is.
    ordner->setTextFormat(Qt::PlainText);
    ordner->setWordWrap(true);

    // The options' dashes are non-breaking hyphens: a line never ends in "--".
    auto* sicherheit = new QLabel(
        verschluesselt ? QStringLiteral("Verschlüsselt (HTTPS).")
                       : QStringLiteral("Achtung: unverschlüsselt (HTTP). Die Antworten gehen unverschlüsselt durch "
                                        "das WLAN; wer im selben Netz mithört, kann sie lesen. Nur in einem Netz "
                                        "verwenden, dem Sie vertrauen, oder mit \u2011\u2011zertifikat und "
                                        "\u2011\u2011schluessel starten."));
    sicherheit->setTextFormat(Qt::PlainText);
    sicherheit->setWordWrap(true);
    if (!verschluesselt)
        sicherheit->setStyleSheet(QStringLiteral("color: #8a1c00; font-weight: bold;"));

    m_ergebnis = new QCheckBox(QStringLiteral("Teilnehmende sehen am Ende ihr Er&gebnis"));
    // Set before the connection, so that showing the present value does not write it back.
    m_ergebnis->setChecked(betrieb.sammlung->ergebnisZeigen);
    connect(m_ergebnis, &QCheckBox::toggled, this, [this](bool an) { m_betrieb.sammlung->ergebnisZeigen = an; });

    m_zusammenfassung = new QLabel;
    m_liste = new QTreeWidget;
    m_liste->setRootIsDecorated(false);
    m_liste->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Teil 1"), QStringLiteral("Teil 2"),
                              QStringLiteral("Beantwortet")});
    m_liste->setAccessibleName(QStringLiteral("Teilnehmende"));
    m_liste->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_liste->setMinimumHeight(180);

    m_bericht = new QPushButton(QStringLiteral("&Bericht erstellen…"));
    m_beenden = new QPushButton(QStringLiteral("B&eenden"));
    connect(m_bericht, &QPushButton::clicked, this, &SammlungFenster::berichtErstellen);
    connect(m_beenden, &QPushButton::clicked, this, &SammlungFenster::beenden);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(sicherheit);
    rechts->addWidget(ordner);
    rechts->addWidget(m_ergebnis);
    rechts->addStretch();
    auto* oben = new QHBoxLayout;
    oben->addWidget(m_qr, 0, Qt::AlignTop);
    oben->addLayout(rechts, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_bericht);
    knoepfe->addWidget(m_beenden);
    // As the window's own layout it makes the window the parent of the widgets in it and in the
    // layouts nested below, which are then deleted with the window.
    auto* alles = new QVBoxLayout(this);
    alles->addWidget(hinweis);
    alles->addWidget(m_adresse);
    if (netze)
        alles->addLayout(netze);
    alles->addLayout(oben);
    alles->addWidget(m_zusammenfassung);
    alles->addWidget(m_liste, 1);
    alles->addLayout(knoepfe);
    resize(760, 560);
    aktualisieren();
}

void SammlungFenster::adresseZeigen(const QString& adresse)
{
    m_gezeigt = adresse;
    m_adresse->setText(adresse);
    m_qr->setPixmap(QPixmap::fromImage(QrAlsBild(QrCodeVon(adresse), QrModul)));
    m_qr->setAccessibleDescription(adresse);
}

// Can be called from another thread, as the queued call runs in the window's. Of three events
// before the window gets its turn, the first finds the flag false and queues the refresh; the
// other two find it true and leave.
void SammlungFenster::spaeterAktualisieren()
{
    // Many pages sent at once ask for one refresh, not one each.
    if (!m_aktualisierungAngefragt.exchange(true))
        QMetaObject::invokeMethod(this, &SammlungFenster::aktualisieren, Qt::QueuedConnection);
}

void SammlungFenster::aktualisieren()
{
    // Cleared before the states are read: an event during the reading then queues another refresh.
    // Cleared afterwards, it could go unseen until the next event.
    m_aktualisierungAngefragt = false;
    const QList<Stand> staende = m_betrieb.sammlung->staende();
    m_zusammenfassung->setText(m_betrieb.sammlung->zusammenfassung());
    // Rows are reused, not rebuilt, so the view keeps its place. With five rows and three states,
    // rows 4 and 3 go and 0 to 2 are overwritten. A taken item belongs to the caller, hence the
    // delete.
    while (m_liste->topLevelItemCount() > staende.size())
        delete m_liste->takeTopLevelItem(m_liste->topLevelItemCount() - 1);
    for (qsizetype i = 0; i < staende.size(); ++i) {
        // Null past the last row; the new item then appends itself to the list and so lands at
        // index i. A row stands for a position, not for a person.
        QTreeWidgetItem* zeile = m_liste->topLevelItem(static_cast<int>(i));
        if (!zeile)
            zeile = new QTreeWidgetItem(m_liste);
        const Stand& s = staende[i];
        zeile->setText(0, s.name);
        zeile->setText(1, haken(s.teil1));
        zeile->setText(2, haken(s.teil2));
        zeile->setText(3, QStringLiteral("%1 von %2 beantwortet").arg(s.beantwortet).arg(AnzahlAussagen));
    }
}

void SammlungFenster::berichtErstellen()
{
    QString fehler;
    // The report is made from the files in the folder, not from the rows shown here.
    const QStringList dateien = bericht::DatendateienIm(ganzerPfad(m_betrieb.sammlung->ordner()), fehler);
    if (dateien.isEmpty()) {
        Dialoge::aktuell().Meldung(this, QStringLiteral("Im Ordner liegt noch keine Datendatei."));
        return;
    }
    bericht::BerichtFuerDateien(dateien);
}

// Runs once: nothing here resets m_beendet, so a second click, close or signal during the wait has
// no effect.
void SammlungFenster::beenden()
{
    if (m_beendet)
        return;
    m_beendet = true;
    m_bericht->setEnabled(false);
    m_beenden->setEnabled(false);
    m_zusammenfassung->setText(QStringLiteral("Wird beendet, sobald die laufenden Anfragen beantwortet sind …"));
    // The wait for requests in flight happens beside the window, which keeps
    // drawing meanwhile.
    QThread* warten = QThread::create([this] { m_betrieb.server->beenden(); });
    // Connected before the start, so that a quick end is not missed. With `this` as context the
    // lambda runs in the window's thread, not in the one that is ending.
    connect(warten, &QThread::finished, this, [warten] {
        warten->deleteLater();
        // exit(), not quit(): quit() would ask this window to close first.
        QCoreApplication::exit(0);
    });
    warten->start();
}

void SammlungFenster::closeEvent(QCloseEvent* e)
{
    // Accepted, the close would hide the window and, by Qt's default, end the event loop with the
    // last window, while requests are still being answered.
    e->ignore();
    beenden();
}

int FensterLauf(int argc, char** argv, const Aufruf& aufruf, int endsignale)
{
    return FensterprogrammLauf(argc, argv, "KELMOSammlung", QStringLiteral("KELMO-Sammlung"), [&]() {
        // A copy, because the folder and the port may be filled in below.
        Aufruf wahl = aufruf;
        if (wahl.ordner.isEmpty()) {
            DateiWahl ordner;
            ordner.ordner = Startordner();
            ordner.titel = QStringLiteral("Ordner für die Datendateien der Sammlung wählen");
            const auto gewaehlt =
                OrdnerWaehlen(nullptr, ordner, QStringLiteral(" oder auf der Befehlszeile angeben (KELMOSammlung --help)"));
            // A cancelled choice is no error: the program ends with AllesGut.
            if (!gewaehlt)
                return int(AllesGut);
            wahl.ordner = *gewaehlt;
        }
        QString fehler;
        auto betrieb = BetriebStarten(wahl, fehler);
        // A port the user chose is not swapped for another; its failure is reported. Port 0
        // already means any free one, so a second try would only repeat the first.
        if (!betrieb && !wahl.portGewaehlt && wahl.wahl.port != 0) {
            // From the menu nobody chose the port: any free one will do.
            wahl.wahl.port = 0;
            // If the second try fails too, the dialog shows its reason, not the first one's.
            fehler.clear();
            betrieb = BetriebStarten(wahl, fehler);
        }
        if (!betrieb) {
            Dialoge::aktuell().Fehler(nullptr, fehler);
            return int(Bedienfehler);
        }
        std::printf("%s\n", betrieb->adresse.toUtf8().constData());
        // Into a pipe or file the output is buffered; unflushed, a reader might not see the
        // address while the program runs.
        std::fflush(stdout);
        // Declared after `betrieb` and so destroyed before it, as the window's reference requires.
        SammlungFenster fenster(*betrieb, betrieb->server->verschluesselt());
        betrieb->sammlung->setzeBeobachter([&fenster](const Ereignis& e) {
            if (!e.text.isEmpty())
                Melden(e.text);
            fenster.spaeterAktualisieren();
        });
        EndsignalBeobachten(endsignale, &fenster, [&fenster] { fenster.beenden(); });
        fenster.show();
        // beenden() leaves this loop only after the server's own beenden() has returned.
        QApplication::exec();
        // The observer holds a reference to `fenster`, which is destroyed before the collection;
        // it must be gone by then.
        betrieb->sammlung->setzeBeobachter({});
        Melden(QStringLiteral("beendet – ") + betrieb->sammlung->zusammenfassung());
        return int(AllesGut);
    });
}

}  // namespace kelmo::sammlung
