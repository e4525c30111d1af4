// The least Qt Widgets program that shows a question box: the floor for
// the questionnaire's first window.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget haupt;
    haupt.show();
    return QMessageBox::question(&haupt, QStringLiteral("Bestätigung"), QStringLiteral("Neuer KELMO-Check?"));
}
