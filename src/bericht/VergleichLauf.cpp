// One comparison run: reading the pairs, the group figures, and the outputs.
#include "Vergleich.h"

#include "Anonym.h"
#include "Ausgaben.h"
#include "Durchlauf.h"
#include "Meldungen.h"

#include <QDir>
#include <QFileInfo>

namespace kelmo::bericht {

// Proposes a PDF path in the folder of the second round's file, then lengthens the name until it
// clashes with neither input and with no folder.
QString StandardVergleichName(const QString& vorher, const QString& nachher)
{
    const QFileInfo info(Standort(nachher));
    const QString datei = QStringLiteral("KELMO-Vergleich.pdf");
    // QFileInfo gives "." as the path of a name without a folder; in that case the bare file name
    // is used and no folder is put before it.
    QString name = info.path() == QLatin1String(".") ? datei : info.dir().filePath(datei);
    // Each pass makes the name four characters longer. If the second file is itself
    // KELMO-Vergleich.pdf in that folder, the result is KELMO-Vergleich.pdf.pdf.
    while (DieselbeDatei(name, vorher) || DieselbeDatei(name, nachher) || IstOrdner(name))
        name += QStringLiteral(".pdf");
    return name;
}

namespace {

// The comparison's part of a run: its pairs, both files of one read in a step.
class Vergleichsinhalt : public Laufinhalt {
public:
    explicit Vergleichsinhalt(const VergleichAuftrag& auftrag)
        : m_auftrag(auftrag)
    {
    }

    QStringList eingaben(Lauf&) override
    {
        QStringList dateien;
        // Two files per pair, before and then after, so three pairs give six inputs but three
        // steps.
        for (const Paar& paar : m_auftrag.paare)
            dateien << paar.vorher << paar.nachher;
        return dateien;
    }
    QByteArray tabellenKopf() const override { return VergleichCsvKopf(m_auftrag.trennzeichen); }
    int schritte() const override { return static_cast<int>(m_auftrag.paare.size()); }
    // Both files are read before either is judged, so one step can report a fault for each. A pair
    // is compared once both could be read and they are not the same file.
    void lesen(int schritt, Lauf& lauf) override
    {
        const Paar& paar = m_auftrag.paare[schritt];
        Person vorher, nachher;
        // A returned value is the reason the file could not be read; an empty one means the person
        // is filled in.
        const auto grundVorher = PersonLesen(paar.vorher, vorher, m_auftrag.beschaedigteEinbeziehen);
        const auto grundNachher = PersonLesen(paar.nachher, nachher, m_auftrag.beschaedigteEinbeziehen);
        if (grundVorher)
            lauf.fehlerhaft.append({paar.vorher, *grundVorher});
        if (grundNachher)
            lauf.fehlerhaft.append({paar.nachher, *grundNachher});
        if (!grundVorher && !grundNachher && vorher.kennung == nachher.kennung) {
            // One file cannot be both rounds.
            lauf.fehlerhaft.append(
                {paar.nachher, QStringLiteral("dieselbe Datei wie vorher, %1").arg(InAnfuehrung(paar.vorher))});
        } else if (!grundVorher && !grundNachher) {
            m_vergleiche.append(Vergleichen(paar.name, vorher, nachher));
            // An incomplete pair keeps its own pages and table row even when only complete ones
            // count for the group, so the group may hold fewer pairs than m_vergleiche.
            if (!m_auftrag.nurVollstaendige || m_vergleiche.back().vollstaendig())
                m_gruppe.hinzu(m_vergleiche.back());
        }
    }
    int gelesen() const override { return static_cast<int>(m_vergleiche.size()); }
    // Fixes the final order. The position after this step is the person's number in the table, the
    // key and the pages, so it has to run before names or pages are asked for.
    void ordnen(Ausgaben& ausgaben) override
    {
        // Anonymous ones numbered in a random order, never that of the names.
        QStringList namen;
        for (const PersonVergleich& v : m_vergleiche)
            namen << v.name;
        namen = EindeutigeNamen(namen);
        for (int i = 0; i < static_cast<int>(m_vergleiche.size()); ++i) {
            PersonVergleich& v = m_vergleiche[i];
            // The unique name goes into the pair and both rounds, because the pages take it from
            // the second round. This must precede the shuffle, as namen follows the order of
            // reading.
            v.name = v.vorher.name = v.nachher.name = namen[i];
        }
        if (m_auftrag.anonym)
            m_vergleiche = Gemischt(std::move(m_vergleiche));
        const QChar trenner = m_auftrag.trennzeichen;
        ausgaben.schluesselBeginnen(SchluesselKopf(trenner, true));
        for (int i = 0; i < static_cast<int>(m_vergleiche.size()); ++i) {
            const PersonVergleich& v = m_vergleiche[i];
            ausgaben.tabelle(VergleichCsvZeile(v, trenner, m_auftrag.anonym ? i + 1 : 0));
            // The key gets the real name beside the same i + 1 that an anonymous table row
            // carries.
            ausgaben.schluesselZeile(SchluesselZeile(i + 1, v.name, {v.vorher.datei, v.nachher.datei}, trenner));
        }
    }
    QStringList gedruckt() const override
    {
        QStringList namen;
        for (int i = 0; i < static_cast<int>(m_vergleiche.size()); ++i)
            namen << PersonName(m_vergleiche[i].nachher, i, m_auftrag.anonym);
        return namen;
    }
    QString pdfWas() const override { return QStringLiteral("Der Vergleich"); }
    int gezaehlteSeiten() const override { return static_cast<int>(m_vergleiche.size()); }
    bool pdfSchreiben(QIODevice* ziel, const Fortgang& fortgang, QString& fehler) override
    {
        const VergleichForm form{m_auftrag.anonym, m_auftrag.nurVollstaendige, m_auftrag.nurVorher,
                                 m_auftrag.nurNachher, m_auftrag.seminar};
        return VergleichPdfSchreiben(ziel, m_vergleiche, m_gruppe, form, fortgang, fehler);
    }
    bool jePersonSchreiben(const std::function<QIODevice*(int index, const QString& name)>& ziel,
                           const std::function<bool(int index)>& fertig, const Fortgang& fortgang,
                           QString& fehler) override
    {
        // The one-round lists stay empty here, so a person's own document does not speak of
        // others.
        const VergleichForm einzeln{m_auftrag.anonym, m_auftrag.nurVollstaendige, {}, {}, m_auftrag.seminar};
        return VergleichJePersonSchreiben(m_vergleiche, einzeln, ziel, fertig, fortgang, fehler);
    }

private:
    // Held by reference: the order must outlive this object, as it does in VergleichErstellen.
    const VergleichAuftrag& m_auftrag;
    QList<PersonVergleich> m_vergleiche;
    Gruppenvergleich m_gruppe;
};

}  // namespace

Lauf VergleichErstellen(const VergleichAuftrag& auftrag, Rueckmeldung* rueckmeldung)
{
    Vergleichsinhalt inhalt(auftrag);
    // The key's path is passed on for an anonymous run and left empty otherwise, although ordnen
    // hands over key rows in both cases.
    return Durchlaufen({auftrag.pdf, auftrag.csv, auftrag.anonym ? auftrag.schluessel : QString(), auftrag.jePerson},
                       inhalt, rueckmeldung);
}

}  // namespace kelmo::bericht
