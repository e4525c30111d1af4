#include "Personen.h"

#include "bewertung.h"
#include "kelmoGLOBAL.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kelmo::bericht {

namespace {

QString systemFehler(int fehler)
{
    switch (fehler) {
    case ENOENT:
        return QStringLiteral("nicht vorhanden");
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung");
    case ENOTDIR:
        return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case ELOOP:
        return QStringLiteral("zu viele symbolische Verknüpfungen");
    case ENAMETOOLONG:
        return QStringLiteral("Name zu lang");
    default:
        return QStringLiteral("lässt sich nicht lesen (%1)").arg(QString::fromLocal8Bit(std::strerror(fehler)));
    }
}

}  // namespace

int Person::beantwortet() const
{
    return static_cast<int>(std::count_if(antwort.begin(), antwort.end(),
                                          [](std::int32_t a) { return a >= 0 && a < AnzahlStufen; }));
}

std::optional<QString> PersonLesen(const QString& datei, Person& person)
{
    const QByteArray lokal = QFile::encodeName(datei);
    if (lokal.isEmpty())
        return QStringLiteral("leerer Dateiname");
    // The type is checked before anything is opened: opening a FIFO or a
    // device could wait for ever.
    struct stat st{};
    if (::stat(lokal.constData(), &st) != 0)
        return systemFehler(errno);
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("ist ein Ordner");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("ist keine gewöhnliche Datei (Gerät, FIFO oder Socket)");
    if (st.st_size < static_cast<off_t>(SatzGroesse))
        return QStringLiteral("falsche Größe: %1 Byte, eine KELMO-Datendatei hat %2")
            .arg(st.st_size).arg(SatzGroesse);
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return QStringLiteral("schreibgeschützt: KELMO-Datendateien werden wie in KELMO und "
                              "KELMOAuswertung nur mit Schreibrecht gelesen");

    // The model's own read rules, into Daten, then scored as the evaluation
    // scores it.
    errno = 0;
    if (!DatenLesen(lokal.toStdString())) {
        const int fehler = errno;
        if (::access(lokal.constData(), R_OK | W_OK) != 0)
            return systemFehler(errno);
        return fehler ? systemFehler(fehler) : QStringLiteral("lässt sich nicht lesen");
    }
    SummenBerechnen();
    person.datei = datei;
    person.name = KurznameAus(datei);
    person.stand = QDateTime::fromSecsSinceEpoch(st.st_mtime);
    std::copy(std::begin(Daten.Antwort), std::end(Daten.Antwort), person.antwort.begin());
    person.teil1Fertig = Daten.Teil1Fertig != 0;
    person.teil2Fertig = Daten.Teil2Fertig != 0;
    for (int k = 1; k <= AnzahlBereiche; ++k)
        person.prozent[k - 1] = BereichsProzent(k);
    return std::nullopt;
}

QString AnonymerName(int nummer)
{
    return QStringLiteral("Person %1").arg(nummer);
}

int SpalteVon(std::int32_t antwort)
{
    if (antwort >= 0 && antwort < AnzahlStufen)
        return antwort;
    return antwort == KeineAntwort ? KeineAntwortSpalte : UngueltigSpalte;
}

QString AntwortText(std::int32_t antwort)
{
    switch (SpalteVon(antwort)) {
    case KeineAntwortSpalte:
        return QStringLiteral("keine Antwort");
    case UngueltigSpalte:
        return QStringLiteral("ungültiger Wert %1").arg(antwort);
    default:
        return QString::fromUtf8(Antwortstufe(antwort).Antworttext);
    }
}

void Gruppe::hinzu(const Person& person)
{
    for (int k = 0; k < AnzahlBereiche; ++k) {
        const double p = person.prozent[k];
        niedrigst[k] = personen == 0 ? p : std::min(niedrigst[k], p);
        hoechst[k] = personen == 0 ? p : std::max(hoechst[k], p);
        summe[k] += p;
    }
    for (int n = 0; n < AnzahlAussagen; ++n)
        ++anzahl[n][SpalteVon(person.antwort[n])];
    ++personen;
}

double Gruppe::mittel(int k) const
{
    return personen == 0 ? 0.0 : summe[k - 1] / personen;
}

bool Gruppe::mitUngueltigen() const
{
    return std::any_of(anzahl.begin(), anzahl.end(),
                       [](const auto& zeile) { return zeile[UngueltigSpalte] > 0; });
}

}  // namespace kelmo::bericht
