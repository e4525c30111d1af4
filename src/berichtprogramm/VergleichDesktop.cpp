// The comparison from the menu ("KELMO-Vergleich"): the choice of the two
// rounds, each a data file or a folder, then the same save dialogs,
// progress and closing message as the report.
#include "VergleichDesktop.h"

#include "Austritt.h"
#include "DesktopSchritte.h"
#include "Meldungen.h"
#include "Vergleich.h"
#include "anwendung.h"
#include "dialoge.h"
#include "startordner.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelmo::bericht {

namespace {

// The people found in one round only, one a line.
QStringList EinseitigeZeilen(const Paarung& paarung)
{
    QStringList zeilen;
    for (const QString& name : paarung.nurVorher)
        zeilen << QStringLiteral("nur vorher: %1").arg(Lesbar(name));
    for (const QString& name : paarung.nurNachher)
        zeilen << QStringLiteral("nur nachher: %1").arg(Lesbar(name));
    return zeilen;
}

}  // namespace

// Builds one row per round, 0 for "vorher" and 1 for "nachher"; the same index reaches the round's
// path, field and buttons in the other methods. The widgets belong to the dialog as their Qt
// parent and are deleted with it.
Rundenwahl::Rundenwahl(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("KELMO-Vergleich: vorher und nachher wählen"));
    auto* erklaerung = new QLabel(
        QStringLiteral("Verglichen werden zwei Datendateien einer Person oder zwei Ordner mit den "
                       "Datendateien einer Gruppe; die Personen zweier Ordner werden nach dem "
                       "Dateinamen gepaart."),
        this);
    erklaerung->setWordWrap(true);

    // Mnemonics distinct across both rows: Alt+D/Alt+O for "vorher",
    // Alt+A/Alt+R for "nachher".
    struct Zeile {
        const char* beschriftung;
        const char* name;
        const char* datei;
        const char* ordner;
    };
    const Zeile zeilen[2] = {{"&Vorher (erste Runde):", "Vorher", "&Datei…", "&Ordner…"},
                             {"&Nachher (zweite Runde):", "Nachher", "D&atei…", "O&rdner…"}};
    auto* raster = new QGridLayout;
    for (int runde = 0; runde < 2; ++runde) {
        const QString name = QString::fromUtf8(zeilen[runde].name);
        Runde& r = m_runden[runde];
        auto* beschriftung = new QLabel(QString::fromUtf8(zeilen[runde].beschriftung), this);
        r.feld = new QLineEdit(this);
        // The object names derive from the row's name, "Vorher" giving "vorher", "vorherDatei" and
        // "vorherOrdner"; code that looks the widgets up by name depends on them.
        r.feld->setObjectName(name.toLower());
        // Read-only, so a path enters only through waehle(). The field holds the text for display,
        // while the path that counts is in `pfad`.
        r.feld->setReadOnly(true);
        r.feld->setPlaceholderText(QStringLiteral("noch nicht gewählt"));
        r.feld->setMinimumWidth(r.feld->fontMetrics().averageCharWidth() * 50);
        r.feld->setAccessibleName(name);
        beschriftung->setBuddy(r.feld);
        r.datei = new QPushButton(QString::fromUtf8(zeilen[runde].datei), this);
        r.datei->setObjectName(name.toLower() + QStringLiteral("Datei"));
        r.datei->setAccessibleName(name + QStringLiteral(": Datendatei wählen"));
        r.ordnerKnopf = new QPushButton(QString::fromUtf8(zeilen[runde].ordner), this);
        r.ordnerKnopf->setObjectName(name.toLower() + QStringLiteral("Ordner"));
        r.ordnerKnopf->setAccessibleName(name + QStringLiteral(": Ordner wählen"));
        // `runde` is captured by value, as the loop variable is gone by the time a button is
        // clicked.
        connect(r.datei, &QPushButton::clicked, this, [this, runde] { waehle(runde, false); });
        connect(r.ordnerKnopf, &QPushButton::clicked, this, [this, runde] { waehle(runde, true); });
        raster->addWidget(beschriftung, runde, 0);
        raster->addWidget(r.feld, runde, 1);
        raster->addWidget(r.datei, runde, 2);
        raster->addWidget(r.ordnerKnopf, runde, 3);
    }

    m_hinweis = new QLabel(this);
    m_hinweis->setObjectName(QStringLiteral("hinweis"));
    m_hinweis->setWordWrap(true);
    auto* knoepfe = new QDialogButtonBox(this);
    m_weiter = knoepfe->addButton(QStringLiteral("&Weiter"), QDialogButtonBox::AcceptRole);
    m_weiter->setObjectName(QStringLiteral("weiter"));
    m_weiter->setDefault(true);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &Rundenwahl::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &Rundenwahl::reject);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(erklaerung);
    spalte->addLayout(raster);
    spalte->addWidget(m_hinweis);
    spalte->addWidget(knoepfe);
    // Must come after the hint label and the "Weiter" button are created, since it writes to both.
    // It starts the dialog with "Weiter" disabled.
    aktualisiere();
    m_runden[0].ordnerKnopf->setFocus();
}

QString Rundenwahl::startordner(int runde) const
{
    const Runde& eigene = m_runden[runde];
    const Runde& andere = m_runden[1 - runde];
    // A round chosen before opens where it lies: /k/runde1/a.dat gives /k/runde1, and the folder
    // /k/runde1 gives /k.
    if (!eigene.pfad.isEmpty())
        return QFileInfo(eigene.pfad).absolutePath();
    if (andere.pfad.isEmpty())
        return Startordner();
    // The other round usually lies beside this one: a folder beside the
    // other folder, or a file in a folder beside the other file's.
    const QString ort = QFileInfo(andere.pfad).absolutePath();
    // With the folder /k/runde1 as the other round, `ort` is /k already, where its neighbour is to
    // be found. With the file /k/runde1/a.dat it is /k/runde1, and one step further up leads to /k
    // as well.
    return andere.ordner ? ort : QFileInfo(ort).absolutePath();
}

// The round's earlier choice is replaced only once a new name is there and could be resolved. Both
// buttons write to the same Runde, so choosing a folder after a file replaces the file, and the
// other way round.
void Rundenwahl::waehle(int runde, bool ordner)
{
    DateiWahl wahl;
    wahl.ordner = startordner(runde);
    wahl.nurVorhandene = true;
    wahl.filter = QStringLiteral("KELMO-Dateien (*.dat);;Alle Dateien (*)");
    const QString welche = runde == 0 ? QStringLiteral("Vorher: %1 der ersten Runde wählen")
                                      : QStringLiteral("Nachher: %1 der zweiten Runde wählen");
    wahl.titel = welche.arg(ordner ? QStringLiteral("Ordner") : QStringLiteral("Datendatei"));
    const std::optional<QString> pfad =
        ordner ? Dialoge::aktuell().Ordner(this, wahl) : Dialoge::aktuell().Oeffnen(this, wahl);
    if (!pfad)
        return;  // cancelled: the earlier choice stays
    const auto namen = Gewaehlte(this, {*pfad});
    if (!namen)
        return;
    Runde& r = m_runden[runde];
    // Stored as an absolute path, so that startordner() can take the folder above it and the
    // working directory no longer matters.
    r.pfad = QFileInfo(namen->front()).absoluteFilePath();
    r.ordner = ordner;
    r.feld->setText(Gezeigt(r.pfad));
    r.feld->setAccessibleDescription(ordner ? QStringLiteral("Ordner") : QStringLiteral("Datendatei"));
    aktualisiere();
    // On to what comes next, so Return and Space go on from here.
    const Runde& andere = m_runden[1 - runde];
    // Relies on aktualisiere() having just set the button's state. If the other round is still
    // empty, the focus goes to its button of the same kind, a folder for a folder. If both are
    // chosen but differ in kind, the focus stays where it is.
    if (m_weiter->isEnabled())
        m_weiter->setFocus();
    else if (andere.pfad.isEmpty())
        (ordner ? andere.ordnerKnopf : andere.datei)->setFocus();
}

void Rundenwahl::aktualisiere()
{
    const Runde& vorher = m_runden[0];
    const Runde& nachher = m_runden[1];
    const bool beide = !vorher.pfad.isEmpty() && !nachher.pfad.isEmpty();
    // Includes `beide`, because two rounds not yet chosen could otherwise pass as being of the
    // same kind.
    const bool gleich = beide && vorher.ordner == nachher.ordner;
    QString hinweis;
    if (vorher.pfad.isEmpty() && nachher.pfad.isEmpty())
        hinweis = QStringLiteral("Bitte für vorher und nachher je eine Datendatei oder je einen Ordner wählen.");
    else if (!beide) {
        // Exactly one round is chosen here. With a folder for "vorher" the hint reads "Nachher
        // fehlt noch (wie vorher ein Ordner)."
        const Runde& gewaehlt = vorher.pfad.isEmpty() ? nachher : vorher;
        hinweis = QStringLiteral("%1 fehlt noch (wie %2 %3).")
                      .arg(vorher.pfad.isEmpty() ? QStringLiteral("Vorher") : QStringLiteral("Nachher"),
                           vorher.pfad.isEmpty() ? QStringLiteral("nachher") : QStringLiteral("vorher"),
                           gewaehlt.ordner ? QStringLiteral("ein Ordner") : QStringLiteral("eine Datendatei"));
    }
    else if (!gleich)
        hinweis = vorher.ordner ? QStringLiteral("Vorher ist ein Ordner, nachher eine Datei: bitte zwei "
                                                 "Dateien oder zwei Ordner wählen.")
                                : QStringLiteral("Vorher ist eine Datei, nachher ein Ordner: bitte zwei "
                                                 "Dateien oder zwei Ordner wählen.");
    else if (vorher.ordner)
        hinweis = QStringLiteral("Zwei Ordner: die Personen beider Runden, nach dem Dateinamen gepaart.");
    else
        hinweis = QStringLiteral("Zwei Datendateien: eine Person vorher und nachher.");
    m_hinweis->setText(hinweis);
    // "Weiter" is open only for two files or two folders; accept() relies on this state as its own
    // condition.
    m_weiter->setEnabled(gleich);
}

// Closes the dialog only with a pairing that has no error and at least one pair, so whoever sees
// QDialog::Accepted need not check for an empty one. In the other cases the dialog stays open with
// both choices kept, and the next attempt pairs anew.
void Rundenwahl::accept()
{
    // accept() is a slot that can be called without the button, so the condition is asked again
    // here.
    if (!m_weiter->isEnabled())
        return;
    m_paarung = PaareBilden(vorher(), nachher());
    if (!m_paarung.fehler.isEmpty()) {
        Dialoge::aktuell().Fehler(this, m_paarung.fehler);
        return;
    }
    if (m_paarung.paare.isEmpty()) {
        Dialoge::aktuell().Fehler(this, QStringLiteral("Keine Person kommt in beiden Runden vor (gleicher "
                                                       "Dateiname). Bitte andere Runden wählen.\n\n")
                                            + Aufzaehlung(EinseitigeZeilen(m_paarung)));
        return;
    }
    QDialog::accept();
}

// Puts all questions before the work: cancelling one of them returns AllesGut before
// VergleichErstellen has been called. The answers collect in one VergleichAuftrag.
int VergleichDesktopAblauf()
{
    Rundenwahl wahl;
    if (wahl.exec() != QDialog::Accepted)
        return AllesGut;
    const Paarung& paarung = wahl.paarung();

    // A group's choices, asked as the report asks them.
    VergleichAuftrag auftrag;
    // Decided by the pairs found and not by the kind of choice: two folders with only one person
    // in common count as a single person, and the group's questions are skipped.
    const bool gruppe = paarung.paare.size() > 1;
    if (gruppe) {
        const int anonym = AnonymFragen(true);
        if (anonym == mrCancel)
            return AllesGut;
        auftrag.anonym = anonym == mrYes;
        const int vollstaendig = VollstaendigFragen(true);
        if (vollstaendig == mrCancel)
            return AllesGut;
        auftrag.nurVollstaendige = vollstaendig == mrYes;
    }
    QStringList eingaben;
    // Both files of each pair count as inputs, so the save dialogs can refuse them as outputs.
    for (const Paar& paar : paarung.paare)
        eingaben << paar.vorher << paar.nachher;
    // For a single person it returns true without asking, since false would cancel the whole run.
    const auto jePersonFragen = [gruppe](Ziele& ziele) { return !gruppe || JePersonFragen(ziele, true); };
    // The answer on anonymity goes in as the last argument, so the key is asked for only in an
    // anonymous group.
    const std::optional<Ziele> ziele = ZieleWaehlen(eingaben, StandardVergleichName(wahl.vorher(), wahl.nachher()),
                                                    jePersonFragen, auftrag.anonym);
    if (!ziele)
        return AllesGut;
    auftrag.schluessel = ziele->schluessel;
    auftrag.jePerson = ziele->jePerson;
    auftrag.paare = paarung.paare;
    auftrag.nurVorher = paarung.nurVorher;
    auftrag.nurNachher = paarung.nurNachher;
    auftrag.pdf = ziele->pdf;
    auftrag.csv = ziele->csv;
    // Called without `arbeitsblatt`: the form shows no checkbox, and the answer remembered for it
    // is left untouched.
    if (!SeminarFragen(auftrag.seminar))
        return AllesGut;
    const Lauf lauf = MitFortschritt(QStringLiteral("Der Vergleich wird erstellt …"),
                                     [&auftrag](Rueckmeldung* r) { return VergleichErstellen(auftrag, r); });
    // Goes by the people read, not by the pairs chosen: if only one of two pairs could be read,
    // the text speaks of one person. With none read it is not shown at all, as Abschliessen ends
    // earlier with an error.
    const QString inhalt = lauf.gelesen < 2
                               ? QStringLiteral("Vorher und nachher für eine Person")
                               : QStringLiteral("Gruppe und Einzelseiten, vorher und nachher, für %1")
                                     .arg(PersonenText(lauf.gelesen));
    // When everyone is in both rounds the list of lines is empty, and Abschliessen leaves its
    // heading out too.
    return Abschliessen(lauf, *ziele, QStringLiteral("Der Vergleich ist geschrieben"), inhalt,
                        JePersonHinweis(lauf, *ziele, true),
                        {QStringLiteral("Nur in einer Runde und darum nicht im Vergleich:"), EinseitigeZeilen(paarung)});
}

}  // namespace kelmo::bericht
