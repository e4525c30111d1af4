// The welcome window of the questionnaire: the start sequence (new or
// continued questionnaire), the part buttons with their check marks,
// saving and leaving.
#pragma once

#include <QWidget>
#include <vector>

class QLabel;

namespace kelmo {

class TBitBtn;
class Tkelmo1frm;
class Tkelmo2frm;

// When true, the next request to close the welcome window is granted
// without the question.
extern bool OhneNachfrage;

// The texts this window shows in its message boxes (and TextNichtOeffnen,
// kelmoGLOBAL.h).
extern const char* const TextNeuerCheck;
extern const char* const TextOhneSpeichern;
extern const char* const TextNichtSchreiben;

struct Schaden;
// The message after a continued file was opened that holds values no
// program writes: which statements and parts, and what is kept of them.
QString TextBeschaedigt(const std::vector<Schaden>& schaeden);

class Tkelmo0frm : public QWidget {
    Q_OBJECT
public:
    explicit Tkelmo0frm(QWidget* parent = nullptr);

    // The file name the save dialog offers.
    QString Speichername() const { return m_speichername; }

    void FormActivate();
    void TeileMarkieren();
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();
    void StartsequenzEinmal();

    QLabel* Label1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    TBitBtn* button1 = nullptr;
    TBitBtn* button2 = nullptr;

    QString m_speichername;
    bool m_startGeplant = false;
    // While the question after a failed save is asked.
    bool m_nachSchreibfehler = false;
};

}  // namespace kelmo
