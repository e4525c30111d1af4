#include "PdfSatz.h"

#include <QPainter>

namespace kelmo::bericht {

int Seitensatz::neu(qreal hoehe, Zeichner zeichnen, Block::Beginn beginn, int kopf)
{
    Block b;
    b.hoehe = hoehe;
    b.zeichnen = std::move(zeichnen);
    b.beginn = beginn;
    b.kopf = kopf;
    b.abschnitt = m_abschnitt;
    m_bloecke.push_back(std::move(b));
    return static_cast<int>(m_bloecke.size()) - 1;
}

bool Seitensatz::planen(Seitenplan& plan, const Weiter& weiter) const
{
    plan = {};
    plan.seiten.emplace_back();
    qreal y = 0;
    const int anzahl = static_cast<int>(m_bloecke.size());
    for (int i = 0; i < anzahl; ++i) {
        if (weiter && !weiter())
            return false;
        const Block& b = m_bloecke[i];
        // A heading needs the room of what it heads as well.
        qreal noetig = b.hoehe;
        for (int j = i; m_bloecke[j].mitNaechstem && j + 1 < anzahl
                        && m_bloecke[j + 1].beginn == Block::Beginn::Fortlaufend;
             ++j)
            noetig += m_bloecke[j + 1].hoehe;
        const bool leer = plan.seiten.back().bloecke.empty();
        if (!leer && (b.beginn != Block::Beginn::Fortlaufend || y + noetig > m_nutzhoehe)) {
            plan.seiten.emplace_back();
            y = 0;
        }
        // An even page would be the back of the sheet before: it stays blank.
        if (b.beginn == Block::Beginn::NeuesBlatt && plan.seiten.size() % 2 == 0)
            plan.seiten.emplace_back();
        Seite& seite = plan.seiten.back();
        if (seite.bloecke.empty() && b.kopf >= 0 && b.kopf != i) {
            seite.bloecke.push_back({b.kopf, 0});
            y = m_bloecke[b.kopf].hoehe;
        }
        seite.bloecke.push_back({i, y});
        if (!b.lesezeichen.isEmpty())
            plan.lesezeichen.push_back({b.lesezeichen, b.ebene, static_cast<int>(plan.seiten.size()) - 1});
        y += b.hoehe;
    }
    return true;
}

bool Seitensatz::drucken(QPainter& p, const Seitenplan& plan, const std::function<bool()>& neueSeite,
                         const Fuss& fuss, const Zeichner& leer, const Weiter& weiter,
                         const std::function<void()>& schritt, QString& fehler) const
{
    const int anzahl = static_cast<int>(plan.seiten.size());
    for (int s = 0; s < anzahl; ++s) {
        if (weiter && !weiter())
            return false;
        if (s > 0 && !neueSeite()) {
            fehler = QStringLiteral("Eine neue Seite ließ sich nicht anlegen.");
            return false;
        }
        const Seite& seite = plan.seiten[s];
        if (seite.bloecke.empty() && leer)
            leer(p);
        int schritte = 0;
        for (const Platz& platz : seite.bloecke) {
            if (weiter && !weiter())
                return false;
            const Block& b = m_bloecke[platz.block];
            p.save();
            p.translate(0, platz.y);
            b.zeichnen(p);
            p.restore();
            schritte += b.schritt ? 1 : 0;
        }
        fuss(p, seite.bloecke.empty() ? QString() : m_bloecke[seite.bloecke.back().block].abschnitt, s + 1, anzahl);
        for (; schritte > 0 && schritt; --schritte)
            schritt();
    }
    return true;
}

}  // namespace kelmo::bericht
