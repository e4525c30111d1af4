#include "Bericht.h"

#include <QDir>
#include <QFileInfo>

namespace kelmo::bericht {

void Rueckmeldung::abbrechen()
{
    m_abgebrochen = true;
}

bool Rueckmeldung::abgebrochen() const
{
    return m_abgebrochen;
}

QString StandardPdfName(const QStringList& eingaben)
{
    if (eingaben.isEmpty())
        return QString();
    const QFileInfo erste(eingaben.first());
    QString name = eingaben.size() == 1
        ? erste.dir().filePath(erste.completeBaseName() + QStringLiteral(".pdf"))
        : erste.dir().filePath(QStringLiteral("KELMO-Gruppe.pdf"));
    // A data file that already carries the name must never be replaced.
    while (eingaben.contains(name))
        name += QStringLiteral(".pdf");
    return name;
}

Lauf Erstelle(const Auftrag& auftrag, Rueckmeldung* rueckmeldung)
{
    Q_UNUSED(auftrag);
    Q_UNUSED(rueckmeldung);
    Lauf lauf;
    lauf.ergebnis = Ergebnis::AusgabeFehler;
    lauf.ausgabeFehler = QStringLiteral("noch nicht eingebaut");
    return lauf;
}

}  // namespace kelmo::bericht
