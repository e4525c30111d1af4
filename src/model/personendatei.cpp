/*
 * Derives a person's name from a data file's path and, the other way, file names from persons'
 * names. For a group, FreieDateinamen cleans each name with PersonenDateiname and lets
 * FreierDateiname number it until the callback reports it free; gekuerzt shortens candidates over
 * the byte limit.
 */
#include "personendatei.h"

#include "Dateien.h"

#include <QList>
#include <QSet>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace kelmo {

namespace {

// `basis` cut so that it and `rest` together fit into one folder entry: its
// end kept (a number that tells two people apart stands there), its middle
// replaced by "…", between whole characters (grapheme clusters).
QString gekuerzt(const QString& basis, const QString& rest)
{
    const auto laenge = [](const QString& text) { return DateinameBytes(text).size(); };
    // The limit counts bytes, not characters. The inner min keeps the unsigned subtraction from
    // wrapping: a rest over the limit leaves 0.
    const std::size_t platz = LaengsterDateiname - std::min(LaengsterDateiname, laenge(rest));
    if (laenge(basis) <= platz)
        return basis;
    QList<qsizetype> grenzen;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, basis);
    for (qsizetype stelle = finder.toNextBoundary(); stelle > 0; stelle = finder.toNextBoundary())
        grenzen << stelle;
    const qsizetype zeichen = grenzen.size();
    // Each boundary is the end of a character. The end keeps up to 16 characters, but at most
    // half: of 40, index 23 ends the 24th and leaves 16; of 10, index 4 leaves 5.
    const QString ende = basis.mid(grenzen[zeichen - 1 - std::min<qsizetype>(16, zeichen / 2)]);
    const QString auslassung = QStringLiteral("…");
    QString anfang;
    for (const qsizetype stelle : grenzen) {
        if (laenge(basis.left(stelle)) + laenge(auslassung) + laenge(ende) > platz)
            break;
        anfang = basis.left(stelle);
    }
    return anfang.trimmed() + auslassung + ende;
}

}  // namespace

QString EigenerDateiname(const QString& pfad)
{
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and the whole name stays.
    return pfad.mid(pfad.lastIndexOf(QLatin1Char('/')) + 1);
}

QString KurznameAus(const QString& dateiname)
{
    QString name = EigenerDateiname(dateiname);
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    if (punkt >= 0)
        name.remove(punkt, 99);
    return name;
}

QString PersonenName(const QString& datei)
{
    const QString name = EigenerDateiname(datei);
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    return punkt > 0 ? name.left(punkt) : name;
}

QString PersonenDateiname(const QString& name)
{
    QString basis = name;
    for (QChar& c : basis)
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    basis = basis.trimmed();
    // Trimming belongs inside the loop: in ". .Meier", dropping the first dot bares a blank with
    // another dot behind it.
    while (basis.startsWith(QLatin1Char('.')))
        basis = basis.mid(1).trimmed();
    return basis;
}

QString FreierDateiname(const QString& basis, const QString& endung,
                        const std::function<bool(const QString&)>& belegt)
{
    const QString ende = QLatin1Char('.') + endung;
    QString name = gekuerzt(basis, ende) + ende;
    // belegt must accept some name in the end, or this never stops. Each round cuts basis afresh,
    // since " (10)" takes a byte more than " (9)".
    for (int n = 2; belegt(name); ++n) {
        const QString rest = QStringLiteral(" (%1)").arg(n) + ende;
        name = gekuerzt(basis, rest) + rest;
    }
    return name;
}

QStringList FreieDateinamen(const QStringList& namen, const QString& endung)
{
    QStringList basen, eigene;
    QList<qsizetype> reihe, danach;
    for (qsizetype i = 0; i < namen.size(); ++i) {
        const QString basis = PersonenDateiname(namen[i]);
        basen << (basis.isEmpty() ? QStringLiteral("(ohne Namen)") : basis);
        eigene << FreierDateiname(basen.back(), endung, [](const QString&) { return false; });
        // A name the rule leaves as it is comes first to its own file.
        (basis == namen[i] ? reihe : danach) << i;
    }
    const QSet<QString> alleEigenen(eigene.cbegin(), eigene.cend());
    QSet<QString> vergeben;
    QStringList dateien(namen.size());
    for (const qsizetype i : reihe + danach) {
        // With "Meier", "Meier" and "Meier (2)", the second finds "Meier" given and "Meier (2)"
        // reserved for the third, so it becomes "Meier (3)".
        dateien[i] = FreierDateiname(basen[i], endung, [&](const QString& name) {
            return vergeben.contains(name) || (name != eigene[i] && alleEigenen.contains(name));
        });
        vergeben.insert(dateien[i]);
    }
    return dateien;
}

}  // namespace kelmo
