/*
 * Pairs the files of two rounds by person name, compares the two records of each pair and adds the
 * results up for a group. PaareBilden checks the two paths and hands folder contents to
 * PaareAusDateien; Vergleichen turns two read records into a PersonVergleich, whose comparability
 * flags decide which categories Gruppenvergleich::hinzu takes into its sums. The group means, the
 * order of the categories and the most moved statements are worked out from those sums on request,
 * so they describe the pairs added so far. The CSV functions at the end write one pair per row.
 */
#include "Vergleich.h"

#include "Meldungen.h"
#include "PdfKennzahlen.h"
#include "Tabelle.h"
#include "Dateien.h"
#include "personendatei.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace kelmo::bericht {

namespace {


// The files by person name; two files of one name in a round cannot be
// paired and set `fehler`.
QHash<QString, QString> nachName(const QStringList& dateien, QString& fehler)
{
    // The clash message is built before the insert, while the map still holds the earlier file of
    // that name. Only the first clash is reported, since `fehler` is not overwritten once set.
    QHash<QString, QString> namen;
    for (const QString& datei : dateien) {
        const QString name = PersonenName(datei);
        if (namen.contains(name) && fehler.isEmpty())
            fehler = QStringLiteral("%1 und %2 gehören beide zu %3: in einer Runde hat jede Person eine Datei.")
                         .arg(InAnfuehrung(namen.value(name)), InAnfuehrung(datei), InAnfuehrung(name));
        namen.insert(name, datei);
    }
    return namen;
}

// The names come out of a QHash, whose order is arbitrary and can differ between runs; without
// this sort the pairs and the lists of unpaired people would too.
void sortiert(QStringList& namen)
{
    std::sort(namen.begin(), namen.end(), NameVor);
}

}  // namespace

QString Aenderungstext(double punkte, int nachkomma)
{
    // The sign is chosen from the rounded value, so −0.3 without decimals gives "±0" and not "−0".
    // The amount is printed without its sign, which is then put in front.
    const double gerundet = Gerundet(punkte, nachkomma);
    const QString betrag = QLocale(QLocale::German).toString(std::abs(gerundet), 'f', nachkomma);
    if (gerundet == 0)
        return QStringLiteral("±") + betrag;
    return (gerundet > 0 ? QStringLiteral("+") : QStringLiteral("\u2212")) + betrag;
}

Paarung PaareBilden(const QString& vorher, const QString& nachher)
{
    Paarung paarung;
    const bool ordnerVorher = IstOrdner(vorher);
    const bool ordnerNachher = IstOrdner(nachher);
    if (ordnerVorher != ordnerNachher) {
        paarung.fehler = QStringLiteral("%1 ist ein Ordner, %2 nicht: verglichen werden zwei Datendateien "
                                        "oder zwei Ordner mit Datendateien.")
                             .arg(InAnfuehrung(ordnerVorher ? vorher : nachher),
                                  InAnfuehrung(ordnerVorher ? nachher : vorher));
        return paarung;
    }
    // Checked before any pairing: a round compared with itself would pair up perfectly and show no
    // change for anyone.
    if (DieselbeDatei(vorher, nachher)) {
        paarung.fehler = (ordnerVorher ? QStringLiteral("%1 und %2 sind derselbe Ordner: vorher und nachher "
                                                        "müssen verschiedene Runden sein.")
                                       : QStringLiteral("%1 und %2 sind dieselbe Datei: vorher und nachher "
                                                        "müssen verschiedene Runden sein."))
                             .arg(InAnfuehrung(vorher), InAnfuehrung(nachher));
        return paarung;
    }
    if (!ordnerVorher) {
        // Two single files are paired whatever they are called; the person takes the name of the
        // later file.
        paarung.paare.append({PersonenName(nachher), vorher, nachher});
        return paarung;
    }
    // The second folder is listed only when the first gave no error, so the message is about the
    // first folder that failed.
    const QStringList dateienVorher = DatendateienIm(vorher, paarung.fehler);
    if (!paarung.fehler.isEmpty())
        return paarung;
    const QStringList dateienNachher = DatendateienIm(nachher, paarung.fehler);
    if (!paarung.fehler.isEmpty())
        return paarung;
    return PaareAusDateien(dateienVorher, dateienNachher);
}

// With Anna and Ben before, Ben and Cara after, Ben becomes the one pair, Anna goes to `nurVorher`
// and Cara to `nurNachher`. Rounds without a common name give no pairs but also no `fehler`, so
// the caller has to look at both.
Paarung PaareAusDateien(const QStringList& vorher, const QStringList& nachher)
{
    Paarung paarung;
    const auto dateienVorher = nachName(vorher, paarung.fehler);
    // Shares `fehler` with the call above; a clash in the first round stays the one reported.
    const auto dateienNachher = nachName(nachher, paarung.fehler);
    if (!paarung.fehler.isEmpty())
        return paarung;
    QStringList namen;
    for (auto it = dateienVorher.begin(); it != dateienVorher.end(); ++it) {
        if (dateienNachher.contains(it.key()))
            namen << it.key();
        else
            paarung.nurVorher << it.key();
    }
    for (auto it = dateienNachher.begin(); it != dateienNachher.end(); ++it)
        if (!dateienVorher.contains(it.key()))
            paarung.nurNachher << it.key();
    sortiert(namen);
    sortiert(paarung.nurVorher);
    sortiert(paarung.nurNachher);
    paarung.paare.reserve(namen.size());
    for (const QString& name : namen)
        paarung.paare.append({name, dateienVorher.value(name), dateienNachher.value(name)});
    return paarung;
}

double PersonVergleich::gesamtVorher() const
{
    return Gesamtwert(vorher);
}

double PersonVergleich::gesamtNachher() const
{
    return Gesamtwert(nachher);
}

double PersonVergleich::gesamtAenderung() const
{
    // Averages the change of every category, including those that are not comparable, so the
    // figure means something only when gesamtVergleichbar() holds. The start value 0.0 keeps the
    // sum in floating point; an integer 0 would cut the decimals at each step.
    return std::accumulate(aenderung.begin(), aenderung.end(), 0.0) / AnzahlBereiche;
}

bool PersonVergleich::gesamtVergleichbar() const
{
    return std::all_of(vergleichbar.begin(), vergleichbar.end(), [](bool b) { return b; });
}

bool PersonVergleich::vollstaendig() const
{
    // Stricter than gesamtVergleichbar(): a statement left open in both rounds can leave its
    // category comparable, but the pair is not complete.
    return vorher.beantwortet() == AnzahlAussagen && nachher.beantwortet() == AnzahlAussagen;
}

namespace {

// Only answers given can move or be compared; a damaged value is none.
bool gegeben(std::int32_t a)
{
    return a >= 0 && a < AnzahlStufen;
}

}  // namespace

PersonVergleich Vergleichen(const QString& name, const Person& vorher, const Person& nachher)
{
    PersonVergleich v{name, vorher, nachher, {}, {}, {}};
    // Both copies take the pair's name, so the two rounds cannot show one person under two names;
    // the records passed in stay as they are.
    v.vorher.name = v.nachher.name = name;
    for (int k = 1; k <= AnzahlBereiche; ++k) {
        // Worked out for every category, comparable or not; readers must check `vergleichbar`
        // before using it.
        v.aenderung[k - 1] = nachher.prozent[k - 1] - vorher.prozent[k - 1];
        const auto nummern = AussagenVon(k);
        // With none answered either time there is nothing to compare: its
        // "±0" would count as a person who stayed the same.
        v.vergleichbar[k - 1] = BeantwortetIn(vorher, k) > 0 && std::all_of(nummern.begin(), nummern.end(), [&](int n) {
            // Compares whether an answer was given, not which one. Statements 1, 2, 3 answered
            // before and 1, 2, 4 after are three each time, yet not comparable.
            return gegeben(vorher.antwort[n - 1]) == gegeben(nachher.antwort[n - 1]);
        });
    }
    for (int n = 1; n <= AnzahlAussagen; ++n) {
        const std::int32_t a = vorher.antwort[n - 1], b = nachher.antwort[n - 1];
        // An answer going from 1 to 3 is listed, from 1 to 2 not. Testing both values first also
        // keeps the subtraction within small numbers, whatever a damaged file holds.
        if (gegeben(a) && gegeben(b) && std::abs(b - a) >= 2)
            v.bewegt.append({n, a, b});
    }
    return v;
}

Richtung RichtungVon(double aenderung)
{
    // Both limits belong to Gleich: exactly 3 or −3 is no change of direction. The unrounded value
    // decides, so 3.3 counts as Besser although it prints as "+3".
    if (aenderung > GleichGrenze)
        return Besser;
    if (aenderung < -GleichGrenze)
        return Schlechter;
    return Gleich;
}

QString NichtVergleichbarGrund(const PersonVergleich& v, int k)
{
    if (v.vergleichbar[k - 1])
        return QString();
    const int vorher = BeantwortetIn(v.vorher, k), nachher = BeantwortetIn(v.nachher, k);
    // Has to come before the test for equal counts, which would otherwise say that 0 statements
    // were answered each time, but not the same ones.
    if (vorher == 0 && nachher == 0)
        return QStringLiteral("vorher und nachher keine Aussage beantwortet");
    if (vorher == nachher)
        return QStringLiteral("vorher und nachher je %1 von %2 Aussagen beantwortet, aber nicht dieselben")
            .arg(vorher)
            .arg(AussagenProBereich);
    return QStringLiteral("vorher %1, nachher %2 von %3 Aussagen beantwortet").arg(vorher).arg(nachher).arg(AussagenProBereich);
}

void Gruppenvergleich::hinzu(const PersonVergleich& vergleich)
{
    for (int k = 0; k < AnzahlBereiche; ++k) {
        if (!vergleich.vergleichbar[k]) {
            // These pairs are a part of those left out, counted apart so that "nothing answered"
            // can be told from "answered differently".
            if (BeantwortetIn(vergleich.vorher, k + 1) == 0 && BeantwortetIn(vergleich.nachher, k + 1) == 0)
                ++ohneAntwort[k];
            // Skips before and after together, so both means rest on the same pairs: with three
            // pairs, one of them not comparable, each sum is divided by two.
            continue;
        }
        ++vergleichbar[k];
        summeVorher[k] += vergleich.vorher.prozent[k];
        summeNachher[k] += vergleich.nachher.prozent[k];
        ++richtung[k][RichtungVon(vergleich.aenderung[k])];
    }
    // Statements are counted on their own, even where their category was skipped above; it is
    // enough that this one was answered both times.
    for (int n = 0; n < AnzahlAussagen; ++n) {
        const std::int32_t a = vergleich.vorher.antwort[n], b = vergleich.nachher.antwort[n];
        if (!gegeben(a) || !gegeben(b))
            continue;
        ++aussagen[n][Beide];
        // One step is enough here, unlike in `bewegt`. An unchanged answer counts only under
        // Beide, so Hoeher and Niedriger together never exceed it.
        if (b != a)
            ++aussagen[n][b > a ? Hoeher : Niedriger];
    }
    // Counts every pair, also one without a comparable category; nichtVergleichbar() subtracts
    // from this number.
    ++paare;
}

double Gruppenvergleich::mittelVorher(int k) const
{
    // Without a comparable pair the mean is 0.0 instead of a division by zero; only `vergleichbar`
    // tells this from a real mean of 0.
    return vergleichbar[k - 1] == 0 ? 0.0 : summeVorher[k - 1] / vergleichbar[k - 1];
}

double Gruppenvergleich::mittelNachher(int k) const
{
    return vergleichbar[k - 1] == 0 ? 0.0 : summeNachher[k - 1] / vergleichbar[k - 1];
}

double Gruppenvergleich::mittelAenderung(int k) const
{
    return vergleichbar[k - 1] == 0 ? 0.0 : (summeNachher[k - 1] - summeVorher[k - 1]) / vergleichbar[k - 1];
}

BewegteListe AmMeistenBewegt(const Gruppenvergleich& gruppe, bool hoeher, int anzahl)
{
    std::array<int, AnzahlAussagen> zahl{};
    for (int n = 0; n < AnzahlAussagen; ++n)
        zahl[n] = gruppe.aussagen[n][hoeher ? Gruppenvergleich::Hoeher : Gruppenvergleich::Niedriger];
    BewegteListe liste;
    // Spitze returns statement numbers from 1, hence the n - 1 here, and fills `ebenso` in the
    // same call.
    for (int n : Spitze(zahl, anzahl, liste.ebenso))
        liste.aussagen.push_back({n, zahl[n - 1], gruppe.aussagen[n - 1][Gruppenvergleich::Beide]});
    return liste;
}

std::array<int, AnzahlBereiche> Gruppenvergleich::nachAenderung() const
{
    std::array<int, AnzahlBereiche> bereiche{};
    std::iota(bereiche.begin(), bereiche.end(), 1);
    // The sort must be stable for ties to keep category order: mean changes of +2, +5 and +2 in
    // categories 1 to 3 give 2, 1, 3. A category without comparable pairs has mean 0 and so stands
    // between gains and losses.
    std::stable_sort(bereiche.begin(), bereiche.end(),
                     [this](int a, int b) { return mittelAenderung(a) > mittelAenderung(b); });
    return bereiche;
}

// Three columns for the pair, then three per category; VergleichCsvZeile must fill them in this
// same order.
QByteArray VergleichCsvKopf(QChar trenner)
{
    QStringList felder{QStringLiteral("Name"), QStringLiteral("Datei vorher"), QStringLiteral("Datei nachher")};
    for (int k = 1; k <= AnzahlBereiche; ++k) {
        const QString bereich = QString::fromUtf8(BereichNr(k).Knopftext);
        felder << bereich + QStringLiteral(" vorher (%)") << bereich + QStringLiteral(" nachher (%)")
               << bereich + QStringLiteral(" Änderung (Punkte)");
    }
    for (QString& feld : felder)
        feld = CsvFeld(feld, trenner);
    return (felder.join(trenner) + QStringLiteral("\r\n")).toUtf8();
}

// Figures are cut toward zero one by one, a change of −6.7 to -6. They bypass CsvFeld on purpose:
// its guard would put an apostrophe before the minus and turn the number into text.
QByteArray VergleichCsvZeile(const PersonVergleich& vergleich, QChar trenner, int anonymNummer)
{
    QStringList felder;
    // The two empty fields hold the place of the file columns, so the figures stay under their
    // headings.
    if (anonymNummer > 0)
        felder << AnonymerName(anonymNummer) << QString() << QString();
    else
        felder << CsvFeld(vergleich.name, trenner) << CsvDatei(vergleich.vorher.datei, trenner)
               << CsvDatei(vergleich.nachher.datei, trenner);
    // Whole numbers as the normal table writes them, an ASCII minus, so that
    // a spreadsheet reads them as numbers; no change where there is none to
    // compare, so that no mean of the column takes it in.
    for (int k = 0; k < AnzahlBereiche; ++k)
        felder << QString::number(static_cast<qint64>(vergleich.vorher.prozent[k]))
               << QString::number(static_cast<qint64>(vergleich.nachher.prozent[k]))
               << (vergleich.vergleichbar[k] ? QString::number(static_cast<qint64>(vergleich.aenderung[k])) : QString());
    return (felder.join(trenner) + QStringLiteral("\r\n")).toUtf8();
}

}  // namespace kelmo::bericht
