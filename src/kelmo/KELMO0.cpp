#include "KELMO0.h"

#include "KELMO1.h"
#include "KELMO2.h"
#include "Dateien.h"
#include "bitbtn.h"
#include "dialoge.h"
#include "fenster.h"
#include "fokus.h"
#include "glyphen.h"
#include "kelmoGLOBAL.h"
#include "startordner.h"
#include "zeichnenaufschieben.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

namespace kelmo {

bool OhneNachfrage = false;

const char* const TextNeuerCheck = "Neuer KELMO-Check?";
const char* const TextOhneSpeichern =
    "Programm beenden ohne zu speichern? Zum Speichern bitte Button \"Beenden\" benutzen";
const char* const TextNichtSchreiben = "Datei lässt sich nicht schreiben";

namespace {

const char* const StandardName = "KELMO.dat";

QLabel* Text(QWidget* eltern, const char* name, const QString& text, const QRect& rect)
{
    // Hinted to whole pixels like the classic Arial rendering, so every
    // box breaks its lines as laid out and shows its text in full.
    QFont schrift = SchriftArial(15);
    schrift.setHintingPreference(QFont::PreferFullHinting);
    return NeuesTextfeld(eltern, QString::fromLatin1(name), text, rect, schrift);
}

TBitBtn* Knopf(QWidget* eltern, const char* name, const QRect& rect)
{
    auto* knopf = new TBitBtn(eltern);
    knopf->setObjectName(QString::fromLatin1(name));
    knopf->setGeometry(rect);
    return knopf;
}

// Shows a statement page modally. However the page ended its run, it has
// stored its answers; closing it once more stores the same values again.
template <class TSeite>
void ZeigeSeite(QWidget* owner)
{
    auto* seite = new TSeite(owner);
    seite->exec();
    seite->close();
    delete seite;
}

// "5", "5 und 12", "1 bis 27, 30 und 31": runs of three or more as a range.
QString Aufzaehlung(const std::vector<int>& zahlen)
{
    QStringList teile;
    for (std::size_t i = 0; i < zahlen.size();) {
        std::size_t j = i;
        while (j + 1 < zahlen.size() && zahlen[j + 1] == zahlen[j] + 1)
            ++j;
        if (j - i >= 2)
            teile << QStringLiteral("%1 bis %2").arg(zahlen[i]).arg(zahlen[j]);
        else
            for (std::size_t k = i; k <= j; ++k)
                teile << QString::number(zahlen[k]);
        i = j + 1;
    }
    if (teile.size() < 2)
        return teile.join(QString());
    const QString letztes = teile.takeLast();
    return teile.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letztes;
}

}  // namespace

QString TextBeschaedigt(const std::vector<Schaden>& schaeden)
{
    std::vector<int> aussagen;
    std::vector<int> teile;
    for (const Schaden& s : schaeden)
        (s.aussage > 0 ? aussagen : teile).push_back(s.aussage > 0 ? s.aussage : s.teil);
    QStringList absaetze{QStringLiteral("Die Datei ist beschädigt: Sie enthält Werte, die KELMO nicht schreibt.")};
    if (aussagen.size() == 1)
        absaetze << QStringLiteral("Aussage %1 hat keine gültige Antwort und gilt als nicht beantwortet.")
                        .arg(aussagen.front());
    else if (!aussagen.empty())
        absaetze << QStringLiteral("Die Aussagen %1 haben keine gültige Antwort und gelten als nicht beantwortet.")
                        .arg(Aufzaehlung(aussagen));
    if (teile.size() == 1)
        absaetze << QStringLiteral("Der Vermerk „bearbeitet“ von Teil %1 hat einen ungültigen Wert; Teil %1 gilt "
                                   "als bearbeitet.").arg(teile.front());
    else if (!teile.empty())
        absaetze << QStringLiteral("Der Vermerk „bearbeitet“ von Teil 1 und Teil 2 hat einen ungültigen Wert; "
                                   "beide Teile gelten als bearbeitet.");
    absaetze << QStringLiteral("Alle übrigen Antworten bleiben erhalten. Beim Speichern schreibt KELMO nur "
                               "gültige Werte.");
    return absaetze.join(QStringLiteral("\n\n"));
}

Tkelmo0frm::Tkelmo0frm(QWidget* parent) : QWidget(parent), m_speichername(QString::fromLatin1(StandardName))
{
    setObjectName(QStringLiteral("kelmo0frm"));
    setWindowTitle(QStringLiteral("KELMO Selvaron Vandrik QXT"));
    setFont(SchriftSansSerif(11));
    WeisserHintergrund(this);

    const QString hinweis = QStringLiteral("Bearbeitete Frageblöcke sind durch ein Häkchen gekennzeichnet");
    button1 = Knopf(this, "button1", QRect(42, 24, 129, 33));
    button1->setText(QStringLiteral("Teil 1"));
    button1->setToolTip(hinweis);
    button2 = Knopf(this, "button2", QRect(42, 72, 129, 33));
    button2->setText(QStringLiteral("Teil 2"));
    button2->setToolTip(hinweis);

    Label1 = Text(this, "Label1",
                  QStringLiteral("Die vorliegende Befragung hat das Ziel, den aktuellen Stand Ihres Ziel- und "
                                 "Zeitmanagements zu ermitteln und mit einer gewissen Wahrscheinlichkeit den "
                                 "Trend zum Erfolg bzw. Misserfolg vorher zu sagen."),
                  QRect(192, 24, 353, 73));
    Label2 = Text(this, "Label2",
                  QStringLiteral("Anhand detaillierter Aussagen soll geklärt werden, welche Stärken bzw. "
                                 "Schwächen im Ziel- und Zeit- management aktuell vorhanden sind und wie diese "
                                 "sich für die Zukunft auswirken können."),
                  QRect(192, 104, 353, 73));
    Label4 = Text(this, "Label4",
                  QStringLiteral("Bitte beantworten Sie die Fragen spontan und ehrlich. Sie haben die  Auswahl "
                                 "mit den Antwortmöglichkeiten:\n- fast nie"),
                  QRect(192, 184, 321, 73));
    // On screen "- manchmal" stands above "- nur selten".
    Label15 = Text(this, "Label15", QStringLiteral("- manchmal"), QRect(192, 256, 320, 25));
    Label14 = Text(this, "Label14", QStringLiteral("- nur selten"), QRect(192, 276, 320, 25));
    Label16 = Text(this, "Label16", QStringLiteral("- überwiegend"), QRect(192, 296, 320, 25));
    Label17 = Text(this, "Label17", QStringLiteral("- fast immer."), QRect(192, 318, 320, 25));
    Label8 = Text(this, "Label8", QStringLiteral("Nun viel Erfolg beim Beantworten der Fragen!"),
                  QRect(192, 348, 320, 25));
    // Sized when the window is first drawn, after the first question.
    Label3 = NeueFusszeile(this, QStringLiteral("Label3"), 32, 408, false);
    Image1 = NeuesLogo(this, QRect(576, 16, 153, 129));

    BitBtn2 = Knopf(this, "BitBtn2", QRect(584, 272, 129, 33));
    BitBtn2->setKind(TBitBtnKind::bkCancel);
    BitBtn1 = Knopf(this, "BitBtn1", QRect(584, 336, 129, 33));
    BitBtn1->setText(QStringLiteral("B&eenden"));
    BitBtn1->setGlyph(GlyphTuer());

    setTabOrder(button1, button2);
    setTabOrder(button2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    TastaturFokus(button1);

    connect(button1, &TBitBtn::clicked, this, &Tkelmo0frm::Button1Click);
    connect(button2, &TBitBtn::clicked, this, &Tkelmo0frm::Button2Click);
    connect(BitBtn1, &TBitBtn::clicked, this, &Tkelmo0frm::BitBtn1Click);
    connect(BitBtn2, &TBitBtn::clicked, this, &Tkelmo0frm::BitBtn2Click);

    SetzeAussenGroesse(this, 748, 468);
    FormCreate();
}

void Tkelmo0frm::FormCreate() { ErsterStart = true; }

void Tkelmo0frm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The start sequence runs once, posted so that the window is on screen
    // behind the first question. It does not wait for the window manager's
    // activation: without one it would never run and Daten would hold
    // zeros, which read as "fast nie" answers; and the round trip only
    // delays the question. Later activations (a dialog closing, a return
    // from another program) do nothing.
    StartsequenzEinmal();
}

void Tkelmo0frm::StartsequenzEinmal()
{
    if (m_startGeplant)
        return;
    m_startGeplant = true;
    // The question comes before this window is drawn.
    ZeichnenAufschieben(this, [this] { Label3->adjustSize(); });
    QMetaObject::invokeMethod(this, &Tkelmo0frm::FormActivate, Qt::QueuedConnection);
}

void Tkelmo0frm::FormActivate()
{
    OhneNachfrage = false;
    if (!ErsterStart) {
        ZeichnenFreigeben(this);
        return;
    }
    ErsterStart = false;
    AlleUnbeantwortet();

    const int antwort =
        Dialoge::aktuell().Frage(this, QString::fromUtf8(TextNeuerCheck), Knoepfe::JaNeinAbbrechen);
    ZeichnenFreigeben(this);  // drawn behind the question already, or now
    if (antwort == mrYes)
        return;  // a new questionnaire: all answers unanswered, nothing marked
    if (antwort != mrNo) {
        OhneNachfrage = true;
        close();
        return;
    }

    DateiWahl wahl;
    wahl.dateiname = QString::fromLatin1(StandardName);
    wahl.ordner = Startordner();
    wahl.nurVorhandene = true;
    // The save dialog is preset with the name as the open dialog gave it.
    QString imDialog;
    const std::optional<QString> datei = DateiOeffnen(this, wahl, QString(), &imDialog);
    if (!datei) {
        OhneNachfrage = true;
        close();
        return;
    }
    const bool gelesen = DatenLesen(DateinameBytes(*datei));
    m_speichername = imDialog;
    // Values no program writes (a damaged file, another program's) are
    // kept as the pages show them, and so saved: only values KELMO writes.
    std::vector<Schaden> schaeden;
    if (gelesen) {
        schaeden = SchaedenIn(Daten);
        SchaedenBeheben(Daten);
    }
    TeileMarkieren();
    if (!gelesen) {
        Dialoge::aktuell().Meldung(this, QString::fromUtf8(TextNichtOeffnen));
        OhneNachfrage = true;
        close();
    } else if (!schaeden.empty()) {
        Dialoge::aktuell().Meldung(this, TextBeschaedigt(schaeden));
    }
}

void Tkelmo0frm::TeileMarkieren()
{
    if (Daten.Teil1Fertig != 0) {
        // The OK kind brings the check mark, and its caption "OK" with it.
        button1->setKind(TBitBtnKind::bkOK);
        button1->setText(QStringLiteral("Teil 1"));
        TastaturFokus(button2);
    } else {
        button1->clearGlyph();
    }
    if (Daten.Teil2Fertig != 0) {
        button2->setKind(TBitBtnKind::bkOK);
        button2->setText(QStringLiteral("Teil 2"));
        TastaturFokus(BitBtn1);
    } else {
        button2->clearGlyph();
    }
}

void Tkelmo0frm::Button1Click()
{
    ZeigeSeite<Tkelmo1frm>(this);
    TeileMarkieren();
}

void Tkelmo0frm::Button2Click()
{
    ZeigeSeite<Tkelmo2frm>(this);
    TeileMarkieren();
}

void Tkelmo0frm::BitBtn1Click()
{
    DateiWahl wahl;
    wahl.dateiname = m_speichername;
    wahl.endung = QStringLiteral("dat");
    wahl.ueberschreibenFragen = true;
    const std::optional<QString> datei =
        DateiSpeichern(this, wahl, QStringLiteral(" oder einen anderen Namen wählen"));
    if (datei) {
        if (DatenSchreiben(DateinameBytes(*datei))) {
            OhneNachfrage = true;
        } else {
            // The answers are nowhere else: the question below lets the
            // user stay and save under another name instead of losing them.
            Dialoge::aktuell().Meldung(this, QString::fromUtf8(TextNichtSchreiben));
            m_nachSchreibfehler = true;
        }
    }
    close();
    m_nachSchreibfehler = false;
}

void Tkelmo0frm::BitBtn2Click() { close(); }

void Tkelmo0frm::closeEvent(QCloseEvent* e)
{
    if (OhneNachfrage) {
        e->accept();
        return;
    }
    // Right after the message that saving failed, Enter twice keeps the
    // answers: "&Nein" is the default there.
    const Knoepfe knoepfe = m_nachSchreibfehler ? Knoepfe::JaNeinVorgabeNein : Knoepfe::JaNein;
    if (Dialoge::aktuell().Frage(this, QString::fromUtf8(TextOhneSpeichern), knoepfe) == mrYes) {
        OhneNachfrage = false;
        e->accept();
    } else {
        e->ignore();
    }
}

void Tkelmo0frm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        DrueckeAbbrechen(this);
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace kelmo
