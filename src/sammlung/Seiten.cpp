/*
 * Builds what participants' browsers receive: the HTML pages, the icon and the style sheet. Each
 * page function assembles a fragment and hands it to dokument, which puts the frame around it and
 * encodes the whole as UTF-8; the question and thanks pages end with the personal link from fuss.
 * Names, typed text and paths pass through Html once, at the point where they are inserted.
 * Nothing is read from or stored in a collection here: record, form key and paths come in as
 * arguments, so a page shows what its caller read beforehand.
 */
#include "Seiten.h"

#include "Sammlung.h"
#include "katalog.h"

#include <QLocale>
#include <QStringList>

namespace kelmo::sammlung {

namespace {

// `sammlung`: the collection's path, under which the style sheet and the
// icon are found.
QByteArray dokument(const QString& titel, const QString& sammlung, const QString& inhalt)
{
    // titel and sammlung come in unescaped, inhalt as finished markup. The fragment is appended
    // instead of going through arg, so a percent sign in it is never taken for a placeholder. The
    // file names follow the path directly, so sammlung has to end with a slash.
    const QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                                        "<title>%1</title>\n<link rel=\"stylesheet\" href=\"%2stil.css\">\n"
                                        "<link rel=\"icon\" type=\"image/png\" href=\"%2symbol.png\">\n</head>\n<body>\n"
                                        "<header><p class=\"marke\">KELMO-Check</p></header>\n<main>\n")
                             .arg(Html(titel), Html(sammlung))
        + inhalt + QStringLiteral("</main>\n</body>\n</html>\n");
    return html.toUtf8();
}

QString fuss(const Wege& wege)
{
    // The link leads to wege.teilnehmer but shows wege.lesezeichen, so the address a person reads
    // or copies can be written differently from the one the browser follows.
    return QStringLiteral("<footer>\n<p>Ihr persönlicher Link zum Weitermachen, etwa nach einem leeren Akku "
                          "(als Lesezeichen speichern; nur für Sie):<br>\n<a href=\"%1\">%2</a></p>\n</footer>\n")
        .arg(Html(wege.teilnehmer), Html(wege.lesezeichen));
}

QString aussagenText(int n)
{
    // n counts from 1, as in the field names and unlike the index into satz.Antwort.
    return QString::fromUtf8(Vorlesetext(n));
}

}  // namespace

// Escapes for element text and for quoted attribute values alike, which is why both kinds of quote
// are replaced. One pass over the characters means that an ampersand it has just written is not
// escaped again: a<b & c becomes a&lt;b &amp; c. Calling it twice on the same text would show the
// entities to the reader. Characters outside the 16-bit range pass through unchanged as their two
// halves.
QString Html(const QString& text)
{
    QString aus;
    aus.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': aus += QStringLiteral("&amp;"); break;
        case '<': aus += QStringLiteral("&lt;"); break;
        case '>': aus += QStringLiteral("&gt;"); break;
        case '"': aus += QStringLiteral("&quot;"); break;
        case '\'': aus += QStringLiteral("&#39;"); break;
        default: aus += c;
        }
    }
    return aus;
}

QByteArray Startseite(const Wege& wege, const QString& eingabe, const QString& fehler,
                      const std::optional<QString>& bisher)
{
    QString inhalt = QStringLiteral(
        "<h1>Ziel- und Zeitmanagement: Ihre Selbsteinschätzung</h1>\n"
        "<p>Der Fragebogen hat 54 Aussagen in zwei Teilen. Wählen Sie zu jeder Aussage, wie oft sie auf Sie "
        "zutrifft: von „fast nie“ bis „fast immer“. Eine Aussage darf auch offen bleiben. Jede Seite, die Sie "
        "abschicken, ist sofort gespeichert.</p>\n");
    // A name from an earlier start in this browser adds a way back to that questionnaire; the form
    // for a new one stays below it.
    if (bisher)
        inhalt += QStringLiteral("<p class=\"weiter\">Sie haben in diesem Browser schon begonnen, als „%1“. "
                                 "<a href=\"%2\">Als „%1“ weitermachen</a></p>\n")
                      .arg(Html(*bisher), Html(wege.teilnehmer));
    // One flag governs everything an error changes: the message, the invalid mark, the focus and
    // the reference to the message's id. They belong together, since aria-describedby may name
    // name-fehler only when that paragraph is written.
    const bool mitFehler = !fehler.isEmpty();
    // eingabe goes back into the field so that a refused name can be corrected instead of typed
    // again. All four values go into a single arg call, which fills the places in one pass: a
    // typed "%3" stays as typed, whereas chained calls would replace it with the next value.
    // maxlength and required act in the browser only.
    inhalt += QStringLiteral("<form method=\"post\" action=\"%1anmelden\">\n"
                             "<label for=\"name\">Ihr Name</label>\n"
                             "<input id=\"name\" name=\"name\" type=\"text\" autocomplete=\"name\" maxlength=\"100\" "
                             "required value=\"%2\" aria-describedby=\"%3\"%4>\n")
                  .arg(Html(wege.sammlung), Html(eingabe),
                       mitFehler ? QStringLiteral("name-fehler name-hinweis") : QStringLiteral("name-hinweis"),
                       mitFehler ? QStringLiteral(" aria-invalid=\"true\" autofocus") : QString());
    if (mitFehler)
        inhalt += QStringLiteral("<p id=\"name-fehler\" class=\"fehler\" role=\"alert\">%1</p>\n").arg(Html(fehler));
    inhalt += QStringLiteral("<p id=\"name-hinweis\" class=\"hinweis\">Unter diesem Namen bekommt die "
                             "Seminarleitung Ihre Antworten.</p>\n"
                             "<div class=\"knoepfe\"><button type=\"submit\">Beginnen</button></div>\n</form>\n");
    return dokument(QStringLiteral("KELMO-Check: Ihr Name"), wege.sammlung, inhalt);
}

QByteArray Fragenseite(const Wege& wege, const QString& name, int teil, int seite, const TAntwortSatz& satz,
                       const QByteArray& formular)
{
    // Used for the window title alone; the heading below carries the same place with its own
    // markup, so that the style can make the page part smaller.
    const QString wo = QStringLiteral("Teil %1, Seite %2 von %3").arg(teil).arg(seite).arg(SeitenProTeil);
    QString inhalt = QStringLiteral("<p class=\"person\">%1</p>\n<h1>Teil %2<span class=\"seite\">, Seite %3 von %4</span></h1>\n")
                         .arg(Html(name))
                         .arg(teil)
                         .arg(seite)
                         .arg(SeitenProTeil);
    // What the file holds: the choices on this page count once it is sent.
    inhalt += QStringLiteral("<p class=\"fortschritt\" id=\"fortschritt\">Gespeichert: %1 von %2 Aussagen beantwortet</p>\n"
                             "<progress max=\"%2\" value=\"%1\" aria-labelledby=\"fortschritt\"></progress>\n")
                  .arg(AnzahlBeantwortet(satz))
                  .arg(AnzahlAussagen);
    // Without an action the form is posted to the page's own address, which thus also tells part
    // and page. The hidden field f brings back the form key that Sammlung::speichern compares with
    // the record. The key is base64url, so Latin-1 loses nothing and no character needs escaping.
    inhalt += QStringLiteral("<form method=\"post\">\n<input type=\"hidden\" name=\"f\" value=\"%1\">\n")
                  .arg(QString::fromLatin1(formular));
    // A page that starts at statement 10 runs to 18, naming its fields a10 to a18 and reading
    // satz.Antwort[9] to [17].
    const int erste = ErsteAussage(teil, seite);
    for (int n = erste; n < erste + AussagenProSeite; ++n) {
        const QString text = aussagenText(n);
        // Splits the number from the wording at the first full stop followed by a space. For "12.
        // Text" punkt is 2: left(3) gives "12." for the number's span and mid(4) gives "Text",
        // with the space left out of both.
        const qsizetype punkt = text.indexOf(QStringLiteral(". "));
        inhalt += QStringLiteral("<fieldset>\n<legend><span class=\"nr\">%1</span> %2</legend>\n<div class=\"stufen\">\n")
                      .arg(Html(text.left(punkt + 1)), Html(text.mid(punkt + 2)));
        // The buttons of one statement share a name, so the browser allows one choice among them.
        // The value is the step's index, as it stands in the record. KeineAntwort equals no index,
        // so an open statement has nothing checked, and the browser then sends no field for it.
        for (int i = 0; i < AnzahlStufen; ++i)
            inhalt += QStringLiteral("<label><input type=\"radio\" name=\"a%1\" value=\"%2\"%3> %4</label>\n")
                          .arg(n)
                          .arg(i)
                          .arg(satz.Antwort[n - 1] == i ? QStringLiteral(" checked") : QString())
                          .arg(Html(QString::fromUtf8(Antwortstufe(i).Antworttext)));
        inhalt += QStringLiteral("</div>\n</fieldset>\n");
    }
    // "Weiter" comes first: Enter in an answer sends the form with it.
    inhalt += QStringLiteral("<div class=\"knoepfe\">\n<button type=\"submit\" name=\"aktion\" value=\"weiter\">Weiter</button>\n");
    // Only the very first page has nowhere to go back to; page 1 of part 2 still gets the button.
    // Going back submits the form as well, with the choices made on the page, and the value of
    // aktion tells the two ways apart.
    if (teil > 1 || seite > 1)
        inhalt += QStringLiteral("<button type=\"submit\" name=\"aktion\" value=\"zurueck\" class=\"zurueck\">Zurück</button>\n");
    inhalt += QStringLiteral("</div>\n</form>\n") + fuss(wege);
    return dokument(QStringLiteral("KELMO-Check: %1").arg(wo), wege.sammlung, inhalt);
}

QByteArray Dankeseite(const Wege& wege, const QString& name, const TAntwortSatz& satz,
                      const std::optional<std::array<double, AnzahlBereiche>>& prozent)
{
    const QLocale deutsch(QLocale::German);
    QString inhalt = QStringLiteral("<h1>Vielen Dank, %1!</h1>\n<p>Ihre Antworten sind gespeichert: %2 von %3 "
                                    "Aussagen beantwortet. Sie können dieses Fenster jetzt schließen.</p>\n")
                         .arg(Html(name))
                         .arg(AnzahlBeantwortet(satz))
                         .arg(AnzahlAussagen);
    // Without prozent the page gives only the thanks and the count, so the caller decides whether
    // a result is shown.
    if (prozent) {
        inhalt += QStringLiteral("<h2>Ihr Ergebnis</h2>\n<p>Je Bereich der Anteil der möglichen Punkte: „fast nie“ "
                                 "zählt 1, „fast immer“ 5 Punkte, eine offene Aussage nichts. 100\u00a0% heißt: alle sechs "
                                 "Aussagen „fast immer“.</p>\n<table class=\"ergebnis\">\n"
                                 "<thead><tr><th scope=\"col\">Bereich</th><th scope=\"col\">Anteil</th></tr></thead>\n<tbody>\n");
        for (int k = 1; k <= AnzahlBereiche; ++k) {
            // The cast drops the fraction instead of rounding: 29 of 30 points are 96.67 and show
            // as 96, so 100 appears only when it is really reached. Areas count from 1, the array
            // from 0.
            const int wert = static_cast<int>((*prozent)[k - 1]);
            // Each row's heading has its own id, from which the meter takes its label. The line
            // break mark is put in after Html has run; the other way round it would be escaped and
            // appear as text. The bar is held to 0..100, its declared range, while the number
            // beside it is printed as it is.
            inhalt += QStringLiteral("<tr><th scope=\"row\" id=\"bereich%1\">%2</th><td><meter min=\"0\" max=\"100\" "
                                     "value=\"%3\" aria-labelledby=\"bereich%1\"></meter> %4 %</td></tr>\n")
                          .arg(k)
                          // "Ergebnisse+Erwartungen" may break after the "+" on a phone.
                          .arg(Html(QString::fromUtf8(BereichNr(k).Knopftext)).replace(QLatin1Char('+'), QStringLiteral("+<wbr>")))
                          .arg(qBound(0, wert, 100))
                          .arg(deutsch.toString(wert));
        }
        inhalt += QStringLiteral("</tbody>\n</table>\n");
    }
    // The path is joined without a separator, so wege.teilnehmer has to end with a slash. The link
    // opens the first question page, from which the stored answers can be changed.
    inhalt += QStringLiteral("<p><a href=\"%1teil/1/1\">Antworten ansehen oder ändern</a></p>\n")
                  .arg(Html(wege.teilnehmer))
        + fuss(wege);
    return dokument(QStringLiteral("KELMO-Check: Vielen Dank"), wege.sammlung, inhalt);
}

// Takes only the collection's path, not a Wege, so it also serves where no participant is known.
// An empty zurueck leaves out the link, and zurueckText is then ignored.
QByteArray Fehlerseite(const QString& sammlung, const QString& titel, const QString& text, const QString& zurueck,
                       const QString& zurueckText)
{
    QString inhalt = QStringLiteral("<h1>%1</h1>\n<p>%2</p>\n").arg(Html(titel), Html(text));
    if (!zurueck.isEmpty())
        inhalt += QStringLiteral("<p><a href=\"%1\">%2</a></p>\n").arg(Html(zurueck), Html(zurueckText));
    // titel is passed on unescaped, because dokument escapes it for the title itself.
    return dokument(QStringLiteral("KELMO-Check: %1").arg(titel), sammlung, inhalt);
}

QByteArray Symbol()
{
    static const unsigned char png[] = {
#include "symbol.inc"
    };
    // fromRawData does not copy: the returned array points into png, which therefore has to be
    // static to outlive the call.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(png), sizeof png);
}

QByteArray Stil()
{
    // The raw string ends at the first closing parenthesis followed by a double quote, so the
    // rules must not contain that pair. Class names here match those in the pages above. The wide
    // layout's five columns stand for the five answer steps and must follow AnzahlStufen. In
    // .knoepfe, row-reverse shows "Weiter" on the right although it comes first in the markup. The
    // meters set no low or high limit, so browsers use the optimum colour for every value.
    return QByteArrayLiteral(R"(html { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; font-size: 100%; }
body { margin: 0; color: #1a1a1a; background: #ffffff; line-height: 1.45; }
header { background: #000080; color: #ffffff; padding: 0.5rem 1rem; }
.marke { margin: 0; font-weight: bold; letter-spacing: 0.05em; }
main { max-width: 46rem; margin: 0 auto; padding: 0.5rem 1rem 2rem; }
h1 { font-size: 1.5rem; margin: 1rem 0 0.5rem; }
h1 .seite { font-size: 1rem; font-weight: normal; color: #444444; }
h2 { font-size: 1.2rem; margin-top: 1.5rem; }
.person { margin: 0.5rem 0 0; color: #444444; }
.fortschritt { margin: 0.25rem 0; }
progress { width: 100%; height: 0.75rem; }
fieldset { border: 1px solid #b0b0b0; border-radius: 0.4rem; margin: 1rem 0; padding: 0.75rem 0.75rem 0.75rem; }
legend { float: left; width: 100%; box-sizing: border-box; padding: 0 0 0 1.6em; text-indent: -1.6em; font-weight: bold; }
.nr { display: inline-block; min-width: 1.6em; text-indent: 0; }
.stufen { clear: both; display: grid; grid-template-columns: 1fr; gap: 0.25rem; padding-top: 0.4rem; }
.stufen label { display: flex; align-items: center; gap: 0.5rem; padding: 0.45rem 0.5rem; border-radius: 0.3rem; cursor: pointer; min-height: 2.2rem; }
.stufen label:hover { background: #eef1fb; }
.stufen input { width: 1.2rem; height: 1.2rem; margin: 0; flex: none; }
.stufen label:has(input:checked) { background: #dfe6fb; }
.stufen label:has(input:focus-visible) { outline: 3px solid #1f4e99; outline-offset: 1px; }
@media (min-width: 40rem) {
  .stufen { grid-template-columns: repeat(5, 1fr); }
  .stufen label { flex-direction: column; text-align: center; gap: 0.25rem; }
}
label[for] { display: block; font-weight: bold; margin-top: 1rem; }
input[type=text] { font: inherit; width: 100%; box-sizing: border-box; padding: 0.5rem; border: 1px solid #6b6b6b; border-radius: 0.3rem; margin-top: 0.25rem; }
input[aria-invalid=true] { border: 2px solid #b00020; }
.fehler { color: #b00020; font-weight: bold; }
.hinweis { color: #444444; }
.knoepfe { display: flex; flex-direction: row-reverse; justify-content: space-between; gap: 1rem; margin: 1.5rem 0; }
button { font: inherit; font-weight: bold; padding: 0.6rem 1.6rem; border-radius: 0.3rem; border: 2px solid #1f4e99; background: #1f4e99; color: #ffffff; cursor: pointer; min-height: 2.75rem; }
button.zurueck { background: #ffffff; color: #1f4e99; }
button:focus-visible, a:focus-visible, input:focus-visible { outline: 3px solid #b35c00; outline-offset: 2px; }
a { color: #1f4e99; }
footer { border-top: 1px solid #d0d0d0; margin-top: 2rem; padding-top: 0.5rem; font-size: 0.9rem; color: #444444; overflow-wrap: anywhere; }
.ergebnis { border-collapse: collapse; width: 100%; }
.ergebnis th, .ergebnis td { text-align: left; padding: 0.35rem 0.25rem; border-bottom: 1px solid #e0e0e0; vertical-align: middle; }
.ergebnis th { overflow-wrap: break-word; }
.ergebnis td { white-space: nowrap; }
meter { -webkit-appearance: none; appearance: none; width: 4.5rem; height: 1.1rem; vertical-align: middle; }
meter::-webkit-meter-bar { background: #ececec; border: 1px solid #767676; border-radius: 0.2rem; height: 1.1rem; box-sizing: border-box; }
meter::-webkit-meter-optimum-value { background: #000080; }
meter::-moz-meter-bar { background: #000080; }
@media (min-width: 40rem) { meter { width: 12rem; } }
)");
}

}  // namespace kelmo::sammlung
