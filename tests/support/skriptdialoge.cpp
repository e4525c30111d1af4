#include "skriptdialoge.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

namespace kelmo {

QStringList SkriptDialoge::arten() const
{
    QStringList liste;
    for (const auto& a : aufrufe)
        liste << a.art;
    return liste;
}

void SkriptDialoge::merke(const Aufruf& a)
{
    aufrufe << a;
    if (waehrend)
        waehrend(a);
}

int SkriptDialoge::Frage(QWidget*, const QString& text, Knoepfe knoepfe)
{
    merke({QStringLiteral("Frage"), text, knoepfe, {}});
    if (fragen.isEmpty()) {
        qWarning("SkriptDialoge: unexpected question: %s", qPrintable(text));
        return mrCancel;
    }
    return fragen.dequeue();
}

int SkriptDialoge::Wahl(QWidget*, const QString& text, const QStringList&)
{
    merke({QStringLiteral("Wahl"), text, {}, {}});
    if (wahlen.isEmpty()) {
        qWarning("SkriptDialoge: unexpected choice: %s", qPrintable(text));
        return -1;
    }
    return wahlen.dequeue();
}

void SkriptDialoge::Meldung(QWidget*, const QString& text) { merke({QStringLiteral("Meldung"), text, {}, {}}); }

void SkriptDialoge::Fehler(QWidget*, const QString& text) { merke({QStringLiteral("Fehler"), text, {}, {}}); }

bool SkriptDialoge::Abschluss(QWidget*, const Abschlussmeldung& meldung)
{
    merke({QStringLiteral("Abschluss"), meldung.text, {}, {}, meldung});
    return !abschluesse.isEmpty() && abschluesse.dequeue();
}

std::optional<QString> SkriptDialoge::Oeffnen(QWidget*, const DateiWahl& wahl)
{
    merke({QStringLiteral("Oeffnen"), wahl.dateiname, {}, wahl});
    if (dateien.isEmpty()) {
        qWarning("SkriptDialoge: unexpected open dialog");
        return std::nullopt;
    }
    return dateien.dequeue();
}

std::optional<QString> SkriptDialoge::Speichern(QWidget*, const DateiWahl& wahl)
{
    merke({QStringLiteral("Speichern"), wahl.dateiname, {}, wahl});
    if (dateien.isEmpty()) {
        qWarning("SkriptDialoge: unexpected save dialog");
        return std::nullopt;
    }
    return dateien.dequeue();
}

std::optional<Formular> SkriptDialoge::Ausfuellen(QWidget*, const Formular& formular)
{
    merke({QStringLiteral("Ausfuellen"), formular.titel, {}, {}});
    gezeigt << formular;
    return formulare.isEmpty() ? std::optional(formular) : formulare.dequeue();
}

QStringList SkriptDialoge::OeffnenMehrere(QWidget*, const DateiWahl& wahl)
{
    merke({QStringLiteral("OeffnenMehrere"), wahl.dateiname, {}, wahl});
    if (dateilisten.isEmpty()) {
        qWarning("SkriptDialoge: unexpected open dialog");
        return {};
    }
    return dateilisten.dequeue();
}

std::optional<QString> SkriptDialoge::Ordner(QWidget*, const DateiWahl& wahl)
{
    merke({QStringLiteral("Ordner"), wahl.dateiname, {}, wahl});
    if (dateien.isEmpty()) {
        qWarning("SkriptDialoge: unexpected folder dialog");
        return std::nullopt;
    }
    return dateien.dequeue();
}

namespace {

// A failed check returns from the action, not from the test, and would
// leave the modal windows open and the test waiting in their loops until
// ctest's timeout: they are closed, so the test goes on to its end and
// fails at once.
void SchliesseNachFehler()
{
    if (!QTest::currentTestFailed())
        return;
    for (int runde = 0; runde < 20; ++runde) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        qWarning("closing \"%s\" after a failed check", qPrintable(modal->windowTitle()));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        modal->hide();  // a dialog that refuses to close ends its loop when hidden
    }
}

}  // namespace

void BeiModalemFenster(std::function<void(QWidget*)> aktion, QWidget* ausser)
{
    auto* pruefer = new QTimer;
    auto versuche = std::make_shared<int>(0);
    pruefer->setInterval(10);
    auto gezeigt = std::make_shared<int>(0);
    // Watched as long as it lives: a window made later at the same address
    // (a message box on the stack where a progress window was) is another.
    const QPointer<QWidget> vorbei(ausser);
    QObject::connect(pruefer, &QTimer::timeout, [pruefer, versuche, gezeigt, aktion, vorbei] {
        QWidget* modal = QApplication::activeModalWidget();
        // Keys reach a window's shortcuts (Alt+N) only once it is active,
        // which on a busy machine comes a while after it shows.
        if (modal && modal != vorbei && modal->isVisible() && (modal->isActiveWindow() || ++*gezeigt > 300)) {
            pruefer->stop();
            pruefer->deleteLater();
            aktion(modal);
            SchliesseNachFehler();
        } else if (++*versuche > 1000) {
            pruefer->stop();
            pruefer->deleteLater();
            qWarning("BeiModalemFenster: no modal window opened");
        }
    });
    pruefer->start();
}

}  // namespace kelmo
