// Which of the computer's addresses participants are given: the choice by
// the kernel's routing table, and the window's list of networks.
#include "Fenster.h"
#include "QrCode.h"
#include "linux/Routen.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace kelmo;
using namespace kelmo::sammlung;

// Checks which of a computer's addresses are handed to participants, first as a plain computation
// and then in the window that shows them. Each data row pairs a listening address with a routing
// table and an interface list; the table is reduced to an interface name, which then steers the
// choice and order of addresses. The rows build their tables with route() and compare results as
// text through alsText(). The window test passes the interface name directly, so it depends on no
// table.
Q_DECLARE_METATYPE(QList<kelmo::sammlung::Schnittstelle>)

namespace {

// /proc/net/route's first line and one route in its columns.
const QByteArray Kopf = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT   \n";

QByteArray route(const char* schnittstelle, const char* ziel, const char* maske, const char* flaggen, int metrik)
{
    return QByteArray(schnittstelle) + '\t' + ziel + "\t0101A8C0\t" + flaggen + "\t0\t0\t" + QByteArray::number(metrik)
        + '\t' + maske + "\t0\t0\t0   \n";
}

QStringList alsText(const QList<Rechneradresse>& liste)
{
    QStringList text;
    for (const Rechneradresse& r : liste)
        text << QStringLiteral("%1 %2%3").arg(r.adresse, r.schnittstelle, r.standardroute ? QStringLiteral(" *") : QString());
    return text;
}

}  // namespace

class NetzeTest : public QObject {
    Q_OBJECT
private slots:
    void waehlen_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QByteArray>("tabelle");
        QTest::addColumn<QList<Schnittstelle>>("schnittstellen");
        QTest::addColumn<QStringList>("erwartet");  // "address interface", " *" for the default route's
        const QList<Schnittstelle> laptop{{"docker0", {"172.17.0.1", "fe80::42:1"}},
                                          {"tun0", {"10.8.0.6"}},
                                          {"wlp2s0", {"192.168.1.5", "fe80::5"}}};
        // A VPN's two halves of the address space are no default route.
        QTest::newRow("WLAN hinter Container und VPN")
            << "0.0.0.0"
            << Kopf + route("tun0", "00000000", "00000080", "0003", 0) + route("tun0", "00000080", "00000080", "0003", 0)
                   + route("docker0", "000011AC", "0000FFFF", "0001", 0) + route("wlp2s0", "00000000", "00000000", "0003", 600)
            << laptop << QStringList{"192.168.1.5 wlp2s0 *", "172.17.0.1 docker0", "10.8.0.6 tun0"};
        // wlan0 is listed first, so eth0 can only lead through its route. Its two addresses must
        // stay together and both be marked.
        const QList<Schnittstelle> zwei{{"wlan0", {"192.168.1.5"}}, {"eth0", {"192.168.2.7", "192.168.2.8"}}};
        QTest::newRow("Kabel mit kleinerer Metrik vor WLAN")
            << "0.0.0.0"
            << Kopf + route("wlan0", "00000000", "00000000", "0003", 600) + route("eth0", "00000000", "00000000", "0003", 100)
            << zwei << QStringList{"192.168.2.7 eth0 *", "192.168.2.8 eth0 *", "192.168.1.5 wlan0"};
        // Flags 0201 mark a reject route and 0002 lacks the "up" bit. Their metrics 0 and 1 would
        // beat wlan0's 600 if they counted.
        QTest::newRow("abgelehnte und ruhende Standardrouten zählen nicht")
            << "0.0.0.0"
            << Kopf + route("eth0", "00000000", "00000000", "0201", 0) + route("eth0", "00000000", "00000000", "0002", 1)
                   + route("wlan0", "00000000", "00000000", "0003", 600)
            << zwei << QStringList{"192.168.1.5 wlan0 *", "192.168.2.7 eth0", "192.168.2.8 eth0"};
        QTest::newRow("keine Standardroute: wie das System sie nennt")
            << "0.0.0.0" << Kopf + route("eth0", "0002A8C0", "00FFFFFF", "0001", 0) << zwei
            << QStringList{"192.168.1.5 wlan0", "192.168.2.7 eth0", "192.168.2.8 eth0"};
        // The flags and mask of the wlan0 line would suit a default route; its destination and
        // metric are not numbers.
        QTest::newRow("unlesbare Tabelle")
            << "0.0.0.0" << QByteArray("Iface\nwlan0 nicht hex 0003 0 0 x 00000000\n\x01\x02\n") << zwei
            << QStringList{"192.168.1.5 wlan0", "192.168.2.7 eth0", "192.168.2.8 eth0"};
        QTest::newRow("Standardroute über eine Schnittstelle ohne IPv4")
            << "0.0.0.0" << Kopf + route("ppp0", "00000000", "00000000", "0001", 0)
            << QList<Schnittstelle>{{"eth0", {"192.168.2.7"}}, {"ppp0", {"2001:db8::1"}}}
            << QStringList{"192.168.2.7 eth0"};
        QTest::newRow("keine Schnittstelle") << "0.0.0.0" << Kopf << QList<Schnittstelle>{} << QStringList{"127.0.0.1 "};
        // A specific address is returned alone, even though no interface in the list has it.
        QTest::newRow("--adresse entscheidet")
            << "192.168.9.9" << Kopf + route("wlp2s0", "00000000", "00000000", "0003", 600) << laptop
            << QStringList{"192.168.9.9 "};
        // The interface found in the IPv4 table also puts its IPv6 address first.
        QTest::newRow("IPv6: ohne link-lokale Adressen")
            << "::" << Kopf + route("wlp2s0", "00000000", "00000000", "0003", 600)
            << QList<Schnittstelle>{{"eth0", {"192.168.2.7", "2001:db8::7"}}, {"wlp2s0", {"fe80::5", "2001:db8::5"}}}
            << QStringList{"2001:db8::5 wlp2s0 *", "2001:db8::7 eth0"};
    }
    void waehlen()
    {
        QFETCH(QString, adresse);
        QFETCH(QByteArray, tabelle);
        QFETCH(QList<Schnittstelle>, schnittstellen);
        QFETCH(QStringList, erwartet);
        const QString route = QString::fromStdString(StandardrouteAus(tabelle.toStdString()));
        QCOMPARE(alsText(RechneradressenWaehlen(adresse, schnittstellen, route)), erwartet);
    }

    // Several networks: the window shows the first address and offers the
    // others; the one chosen is shown as text and as a QR code.
    void fensterMitNetzen()
    {
        // Declared before betrieb so that the folder is removed only after the objects using it
        // are destroyed.
        QTemporaryDir ordner;
        Betrieb betrieb;
        betrieb.sammlung = std::make_unique<Sammlung>(ordner.path(), Schluesseldatei{{"KEY", "geheim"}, {}});
        // The server is built on the collection by reference, so the collection must exist first.
        betrieb.server = std::make_unique<Server>(*betrieb.sammlung);
        // docker0 is given first, but the route names wlp2s0, which therefore becomes entry 0.
        betrieb.rechner = RechneradressenWaehlen(
            "0.0.0.0", {{"docker0", {"172.17.0.1"}}, {"wlp2s0", {"192.168.1.5"}}}, "wlp2s0");
        betrieb.adresse = betrieb.server->teilnehmerAdresse(betrieb.rechner.first().adresse);
        SammlungFenster fenster(betrieb, false);
        QCOMPARE(fenster.gezeigteAdresse(), betrieb.adresse);
        auto* netze = fenster.findChild<QComboBox*>();
        QVERIFY(netze);
        QCOMPARE(netze->count(), 2);
        QCOMPARE(netze->itemText(0), QStringLiteral("192.168.1.5 (wlp2s0, Standardroute)"));
        QCOMPARE(netze->itemText(1), QStringLiteral("172.17.0.1 (docker0)"));
        // The combo box signals the change within this call, so the new address can be checked
        // without running the event loop.
        netze->setCurrentIndex(1);
        const QString anderes = betrieb.server->teilnehmerAdresse(QStringLiteral("172.17.0.1"));
        QCOMPARE(fenster.gezeigteAdresse(), anderes);
        QStringList texte;
        // Image equality includes the size, so the scale must match the window's.
        const QImage qr = QrAlsBild(QrCodeVon(anderes), 6);
        bool qrGezeigt = false;
        for (const QLabel* l : fenster.findChildren<QLabel*>()) {
            texte << l->text();
            // A pixmap may return in another pixel format, which alone would make equal pictures
            // differ.
            qrGezeigt = qrGezeigt || (!l->pixmap().isNull() && l->pixmap().toImage().convertToFormat(qr.format()) == qr);
        }
        QVERIFY2(texte.contains(anderes), qPrintable(texte.join(QLatin1Char('|'))));
        QVERIFY(qrGezeigt);

        // One address: nothing to choose.
        betrieb.rechner = RechneradressenWaehlen("127.0.0.1", {}, QString());
        // Only the address list has changed; betrieb.adresse still holds the earlier value.
        SammlungFenster allein(betrieb, false);
        QVERIFY(!allein.findChild<QComboBox*>());
    }
};

// Creates the application object that widgets need before the tests run. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(NetzeTest)
#include "test_netze.moc"
