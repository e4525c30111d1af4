#include "KELMOAusw.h"

#include "Aufnahme.h"
#include "Kelmoauswmenu.h"
#include "Wertung.h"
#include "bitbtn.h"
#include "dialoge.h"
#include "fenster.h"
#include "glyphen.h"
#include "kelmoGLOBAL.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QValueAxis>

namespace kelmo {

namespace {

const QColor clNavy(0, 0, 128);
const QColor clCream(255, 251, 240);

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

    baueDiagramm();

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

    Label3 = NeueFusszeile(this, QStringLiteral("Label3"), 11, 556);

    setTabOrder(button_ende, detail);
    button_ende->setFocus();

    SetzeAussenGroesse(this, 808, 609);
    FormCreate();
}

void Tkelmoauswfrm::baueDiagramm()
{
    auto* chart = new QChart;
    chart->setObjectName(QStringLiteral("Chart1"));
    chart->setBackgroundBrush(clCream);
    chart->setBackgroundRoundness(0);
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

    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(8, 11, 761, 489);
    Chart1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Chart1->setLineWidth(1);
    Chart1->setFocusPolicy(Qt::NoFocus);
    Chart1->setRenderHint(QPainter::Antialiasing, false);
}

void Tkelmoauswfrm::BalkenHinzu(double wert, const QString& beschriftung)
{
    // The category labels carry their line break as a single character 13;
    // the chart breaks rich-text labels at <br>.
    QString text = beschriftung.toHtmlEscaped();
    text.replace(QChar(13), QStringLiteral("<br>"));
    m_achse->append(text);
    m_balken->append(wert);
}

void Tkelmoauswfrm::FormCreate() { ErsterStart = true; }

void Tkelmoauswfrm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The start sequence is posted, so the window is already drawn behind its
    // dialogs. It starts once the window is shown, without waiting for the
    // window manager to activate it: that round trip only delays the first
    // dialog. FormActivate itself makes sure it runs once.
    if (ErsterStart)
        QMetaObject::invokeMethod(this, &Tkelmoauswfrm::FormActivate, Qt::QueuedConnection);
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
    const std::optional<QString> gewaehlt = Dialoge::aktuell().Oeffnen(this, wahl);
    if (!gewaehlt) {
        close();
        return;
    }
    m_dateiname = *gewaehlt;
    // The detail snapshots are written into the working directory, which is
    // meant to be the data file's folder.
    QDir::setCurrent(QFileInfo(m_dateiname).absolutePath());
    Kurzname = QFile::encodeName(KurznameAus(m_dateiname)).toStdString();

    if (Dialoge::aktuell().Frage(this, QStringLiteral("Sollen die Grafiken abgespeichert werden?"), Knoepfe::JaNein)
        == mrYes)
        GrafikenSpeichern = true;

    if (!DatenLesen(QFile::encodeName(m_dateiname).toStdString())) {
        Dialoge::aktuell().Meldung(this, QStringLiteral("Datei lässt sich nicht öffnen"));
        close();
        return;
    }
    SummenBerechnen();
    for (int c = 1; c <= AnzahlBereiche; ++c)
        BalkenHinzu(BereichsProzent(c), QString::fromUtf8(BereichNr(c).Achsentext));
}

void Tkelmoauswfrm::button_endeClick()
{
    if (GrafikenSpeichern && !AufnahmeSpeichern(this, 80, UebersichtsBildname(m_dateiname)))
        return;
    close();
}

void Tkelmoauswfrm::detailClick()
{
    Tkelmoauswmenufrm menu(this);
    menu.exec();
}

}  // namespace kelmo
