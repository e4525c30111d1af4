// The least Qt Widgets program that shows Qt's own open dialog: the floor
// for the evaluation's first window.
#include <QApplication>
#include <QFileDialog>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget haupt;
    haupt.show();
    QFileDialog dialog(&haupt);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(QStringLiteral("Öffnen"));
    return dialog.exec();
}
