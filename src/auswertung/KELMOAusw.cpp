#include "KELMOAusw.h"

#include "Aufnahme.h"
#include "Bildnamen.h"
#include "Dateien.h"
#include "Kelmoauswmenu.h"
#include "bewertung.h"
#include "bitbtn.h"
#include "dialoge.h"
#include "fenster.h"
#include "fokus.h"
#include "glyphen.h"
#include "kelmoGLOBAL.h"
#include "personendatei.h"
#include "zeichnenaufschieben.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QPointer>
#include <QValueAxis>
#include <algorithm>
#include <vector>

namespace kelmo {

namespace {

const QColor clNavy(0, 0, 128);
const QColor clCream(255, 251, 240);

// The overview snapshot cuts off the window's lowest rows: the two buttons
// and the footer below the chart.
constexpr std::uint16_t AbgeschnitteneZeilen = 80;

// Keeps the footer line centred at the bottom of the chart.
class Fusszeilenhalter : public QObject {
public:
    Fusszeilenhalter(QChart* chart, QGraphicsSimpleTextItem* zeile) : QObject(chart), m_chart(chart), m_zeile(zeile)
    {
        connect(chart, &QChart::geometryChanged, this, &Fusszeilenhalter::platziere);
        platziere();
    }

private:
    void platziere()
    {
        const QRectF aussen = m_chart->rect();
        const QRectF text = m_zeile->boundingRect();
        m_zeile->setPos(aussen.left() + (aussen.width() - text.width()) / 2, aussen.bottom() - text.height() - 6);
    }

    QChart* m_chart;
    QGraphicsSimpleTextItem* m_zeile;
};

// The chart view. Qt Charts hands nothing of its bars to screen readers;
// this view keeps each bar's category as plain text so that its
// accessible interface below can read the chart out.
class TBalkendiagramm : public QChartView {
public:
    using QChartView::QChartView;

    void Hinzu(const QString& achsentext, double wert, QBarSeries* reihe)
    {
        m_reihe = reihe;
        m_beschriftungen << Vorlesbar(achsentext);
        m_werte.push_back(wert);
    }
    int Anzahl() const { return static_cast<int>(m_werte.size()); }
    // "Ziele und Visionen kreieren: 46 %", as a screen reader announces a bar.
    QString Vorlesetext(int i) const
    {
        return QStringLiteral("%1: %2 %").arg(m_beschriftungen.at(i)).arg(qRound(m_werte[static_cast<std::size_t>(i)]));
    }
    // The bar's rectangle on the screen (height zero for an empty bar).
    QRect BalkenRechteck(int i) const
    {
        const double wert = std::clamp(m_werte[static_cast<std::size_t>(i)], 0.0, 100.0);
        const QPointF obenLinks = chart()->mapToPosition(QPointF(i - 0.4, wert), m_reihe);
        const QPointF untenRechts = chart()->mapToPosition(QPointF(i + 0.4, 0), m_reihe);
        const QRect imFenster = mapFromScene(chart()->mapToScene(QRectF(obenLinks, untenRechts))).boundingRect();
        return QRect(viewport()->mapToGlobal(imFenster.topLeft()), imFenster.size());
    }

private:
    // An axis label read as one line: a word split at the line break
    // ("Er-", "wartungen") is joined again, otherwise the break is a blank.
    static QString Vorlesbar(QString text)
    {
        const QChar umbruch(13);
        const int stelle = text.indexOf(umbruch);
        if (stelle > 1 && text.at(stelle - 1) == QLatin1Char('-') && text.at(stelle - 2) != QLatin1Char(' '))
            return text.remove(stelle - 1, 2);
        return text.replace(umbruch, QLatin1Char(' '));
    }

    QBarSeries* m_reihe = nullptr;
    QStringList m_beschriftungen;
    std::vector<double> m_werte;
};

// One bar as a list entry; it has no object of its own.
class BalkenZugang : public QAccessibleInterface {
public:
    BalkenZugang(TBalkendiagramm* diagramm, int nr) : m_diagramm(diagramm), m_nr(nr) {}

    bool isValid() const override { return m_diagramm && m_nr < m_diagramm->Anzahl(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_diagramm ? m_diagramm->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_diagramm); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text art) const override
    {
        return art == QAccessible::Name && isValid() ? m_diagramm->Vorlesetext(m_nr) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? m_diagramm->BalkenRechteck(m_nr) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State zustand;
        zustand.readOnly = true;
        return zustand;
    }

private:
    QPointer<TBalkendiagramm> m_diagramm;
    int m_nr;
};

// The chart as a list of its bars in category order, named by its title.
class DiagrammZugang : public QAccessibleWidget {
public:
    explicit DiagrammZugang(TBalkendiagramm* diagramm) : QAccessibleWidget(diagramm, QAccessible::List) {}
    ~DiagrammZugang() override
    {
        for (QAccessible::Id id : m_kinder)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return diagramm()->Anzahl(); }
    QAccessibleInterface* child(int i) const override
    {
        if (i < 0 || i >= childCount())
            return nullptr;
        while (static_cast<int>(m_kinder.size()) <= i) {
            auto* kind = new BalkenZugang(diagramm(), static_cast<int>(m_kinder.size()));
            m_kinder.push_back(QAccessible::registerAccessibleInterface(kind));
        }
        return QAccessible::accessibleInterface(m_kinder[static_cast<std::size_t>(i)]);
    }
    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        const auto stelle = std::find(m_kinder.begin(), m_kinder.end(), QAccessible::uniqueId(const_cast<QAccessibleInterface*>(kind)));
        return stelle == m_kinder.end() ? -1 : static_cast<int>(stelle - m_kinder.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (diagramm()->BalkenRechteck(i).contains(x, y))
                return child(i);
        return nullptr;
    }
    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Name)
            return diagramm()->chart()->title();
        return QAccessibleWidget::text(art);
    }

private:
    TBalkendiagramm* diagramm() const { return static_cast<TBalkendiagramm*>(widget()); }

    mutable std::vector<QAccessible::Id> m_kinder;
};

QAccessibleInterface* DiagrammFabrik(const QString&, QObject* objekt)
{
    if (auto* diagramm = dynamic_cast<TBalkendiagramm*>(objekt))
        return new DiagrammZugang(diagramm);
    return nullptr;
}

}  // namespace

Tkelmoauswfrm::Tkelmoauswfrm(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("KELMO Selvaron: Auswertung Vandrik QXT"));
    setFont(SchriftSansSerif(11));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    button_ende = new TBitBtn(this);
    button_ende->setObjectName(QStringLiteral("button_ende"));
    button_ende->setText(QStringLiteral("S&chließen"));
    button_ende->setGlyph(GlyphSchliessen());
    button_ende->setGeometry(424, 512, 113, 33);
    connect(button_ende, &QPushButton::clicked, this, &Tkelmoauswfrm::button_endeClick);

    detail = new TBitBtn(this);
    detail->setObjectName(QStringLiteral("detail"));
    detail->setText(QStringLiteral("&Einzelauswertung"));
    detail->setGeometry(280, 515, 113, 33);
    connect(detail, &QPushButton::clicked, this, &Tkelmoauswfrm::detailClick);

    // The snapshot module draws the captured picture here; never shown.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(664, 520, 57, 33);
    Image1->hide();

    // Sized when the window is first drawn, after the open dialog.
    Label3 = NeueFusszeile(this, QStringLiteral("Label3"), 11, 556, false);

    setTabOrder(button_ende, detail);
    TastaturFokus(button_ende);

    SetzeAussenGroesse(this, 808, 609);
    FormCreate();
}

void Tkelmoauswfrm::bereiteBildVor()
{
    Label3->adjustSize();
    Diagramm();
}

QChartView* Tkelmoauswfrm::Diagramm()
{
    if (!Chart1)
        baueDiagramm();
    return Chart1;
}

void Tkelmoauswfrm::baueDiagramm()
{
    auto* chart = new QChart;
    chart->setObjectName(QStringLiteral("Chart1"));
    chart->setBackgroundBrush(clCream);
    chart->setBackgroundRoundness(0);
    // The cream reaches the panel's bevel: no margin of the view's grey
    // around the chart's background.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(QStringLiteral("KELMO-Auswertung"));
    chart->setTitleFont(SchriftArial(15, true));
    chart->setTitleBrush(clNavy);
    chart->legend()->hide();
    // Room below the bar labels for the footer line.
    chart->setMargins(QMargins(8, 4, 8, 22));

    auto* fuss = new QGraphicsSimpleTextItem(Fusszeile(), chart);
    fuss->setFont(SchriftArial(11));
    fuss->setBrush(Qt::black);
    new Fusszeilenhalter(chart, fuss);

    Series1 = new QBarSeries;
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setBarWidth(0.8);
    Series1->setLabelsVisible(false);
    m_balken = new QBarSet(QString());
    m_balken->setColor(clNavy);
    m_balken->setBorderColor(clNavy);
    Series1->append(m_balken);
    chart->addSeries(Series1);

    m_achse = new QBarCategoryAxis;
    m_achse->setLabelsAngle(-90);
    m_achse->setLabelsFont(SchriftArial(11));
    m_achse->setGridLineVisible(false);
    chart->addAxis(m_achse, Qt::AlignBottom);
    Series1->attachAxis(m_achse);

    auto* werte = new QValueAxis;
    werte->setRange(0, 100);
    werte->setTickType(QValueAxis::TicksFixed);
    werte->setTickCount(11);
    werte->setMinorTickCount(0);
    werte->setLabelFormat(QStringLiteral("%d%"));
    werte->setLabelsFont(SchriftArial(11));
    chart->addAxis(werte, Qt::AlignLeft);
    Series1->attachAxis(werte);

    static const bool fabrik = (QAccessible::installFactory(DiagrammFabrik), true);
    Q_UNUSED(fabrik);
    Chart1 = new TBalkendiagramm(chart, this);
    Chart1->setBackgroundBrush(clCream);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(8, 11, 761, 489);
    Chart1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Chart1->setLineWidth(1);
    Chart1->setFocusPolicy(Qt::NoFocus);
    Chart1->setRenderHint(QPainter::Antialiasing, false);
    // Between the close button and the detail button, as in the layout:
    // the order screen readers list the window's parts in.
    Chart1->stackUnder(detail);
    Chart1->show();
}

void Tkelmoauswfrm::BalkenHinzu(double wert, const QString& beschriftung)
{
    // The category labels carry their line break as a single character 13;
    // the chart breaks rich-text labels at <br>.
    QString text = beschriftung.toHtmlEscaped();
    text.replace(QChar(13), QStringLiteral("<br>"));
    Diagramm();
    m_achse->append(text);
    m_balken->append(wert);
    auto* diagramm = static_cast<TBalkendiagramm*>(Chart1);
    diagramm->Hinzu(beschriftung, wert, Series1);
    if (QAccessible::isActive()) {
        // A screen reader already reading the window learns of the new bar.
        if (QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(diagramm)) {
            QAccessibleEvent neu(liste->child(diagramm->Anzahl() - 1), QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&neu);
        }
    }
}

void Tkelmoauswfrm::FormCreate() { ErsterStart = true; }

void Tkelmoauswfrm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The start sequence is posted, so the window is on the screen behind its
    // dialogs. It starts once the window is shown, without waiting for the
    // window manager to activate it: that round trip only delays the first
    // dialog. FormActivate itself makes sure it runs once. The open dialog
    // comes first; the chart is built and the window drawn right after it.
    if (ErsterStart) {
        ZeichnenAufschieben(this, [this] { bereiteBildVor(); });
        QMetaObject::invokeMethod(this, &Tkelmoauswfrm::FormActivate, Qt::QueuedConnection);
    } else {
        bereiteBildVor();
    }
}

void Tkelmoauswfrm::FormActivate()
{
    if (!ErsterStart)
        return;
    // Cleared before the first dialog: activations while it is open find it false.
    ErsterStart = false;
    GrafikenSpeichern = false;

    DateiWahl wahl;
    wahl.dateiname = QStringLiteral("KELMO.dat");
    wahl.nurVorhandene = true;
    const std::optional<QString> gewaehlt = DateiOeffnen(this, wahl);
    ZeichnenFreigeben(this);  // drawn behind the dialog already, or now
    if (!gewaehlt) {
        close();
        return;
    }
    m_dateiname = *gewaehlt;
    // The detail snapshots are named without a folder and go beside the data file.
    m_bildordner = QFileInfo(m_dateiname).absolutePath();
    Kurzname = DateinameBytes(KurznameAus(m_dateiname));

    if (Dialoge::aktuell().Frage(this, QStringLiteral("Sollen die Grafiken abgespeichert werden?"), Knoepfe::JaNein)
        == mrYes)
        GrafikenSpeichern = true;

    if (!DatenLesen(DateinameBytes(m_dateiname))) {
        Dialoge::aktuell().Meldung(this, QString::fromUtf8(TextNichtOeffnen));
        close();
        return;
    }
    SummenBerechnen();
    for (int c = 1; c <= AnzahlBereiche; ++c)
        BalkenHinzu(BereichsProzent(c), QString::fromUtf8(BereichNr(c).Achsentext));
}

void Tkelmoauswfrm::button_endeClick()
{
    if (GrafikenSpeichern && !AufnahmeSpeichern(this, AbgeschnitteneZeilen, UebersichtsBildname(m_dateiname)))
        return;
    close();
}

void Tkelmoauswfrm::detailClick()
{
    Tkelmoauswmenufrm menu(this, m_bildordner);
    menu.exec();
}

}  // namespace kelmo
