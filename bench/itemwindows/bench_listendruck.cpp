// Prints the item list of n items read from a saved file to PDF, beside a
// floor measured in the same run: the same pages' texts and rules, recorded
// from a run of the printout beforehand and drawn onto the same kind of
// printer with nothing else (no cell texts, cutting, alignment or totals).
//
//     bench_listendruck [n [runs]]     (100,000 items, 5 runs)
//
// Two layouts: the all-items columns of a new document on portrait A4 (the
// narrow manufacturer column cuts its texts) and a category's eight columns
// on landscape A4.

#include "support/benchdokument.h"
#include "mainwindow/listendruck.h"
#include "mainwindow/zelltexte.h"
#include "pictures/druckseite.h"

#include <QApplication>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <string>

namespace {

// Resident memory in MB (Linux; 0 elsewhere).
double RssMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> teile = f.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toDouble() * 4096.0 / 1e6 : 0;
}

// A4 without margins to PDF; to the file when one is named.
void Einrichten(QPrinter& p, const QString& datei, QPageLayout::Orientation o)
{
    p.setOutputFormat(QPrinter::PdfFormat);
    if (!datei.isEmpty())
        p.setOutputFileName(datei);
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), o, QMarginsF(0, 0, 0, 0)));
}

// What a printout drew, in its order: pages, pens, fonts, texts and lines in
// the page's own units.
struct Mitschrift {
    enum Art : std::uint8_t { Seite, Stift, Schrift, Text, Linie };
    struct Ereignis {
        Art art;
        std::uint32_t a = 0, b = 0;  // text: offset and length; font: index
        QPointF p, q;                // text: baseline start; line: ends; pen: width in p.x
    };
    std::vector<Ereignis> ereignisse;
    std::u16string texte;
    std::vector<QFont> schriften;
};

// A printer whose engines take down what is drawn; page size, resolution and
// every other property are those of the given printer.
class Mitschreiber : public QPrinter {
public:
    explicit Mitschreiber(QPrinter& vorbild, Mitschrift& m) : motor_(vorbild, m) { setEngines(&motor_, &motor_); }

private:
    class Motor : public QPaintEngine, public QPrintEngine {
    public:
        Motor(QPrinter& vorbild, Mitschrift& m) : QPaintEngine(AllFeatures), vorbild_(vorbild), m_(m) {}
        bool begin(QPaintDevice*) override
        {
            zustand_ = QPrinter::Active;
            return true;
        }
        bool end() override
        {
            zustand_ = QPrinter::Idle;
            return true;
        }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& s) override
        {
            if (s.state() & DirtyPen)
                m_.ereignisse.push_back({Mitschrift::Stift, 0, 0, QPointF(s.pen().widthF(), 0), {}});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& ti) override
        {
            const QFont f = ti.font();
            if (m_.schriften.empty() || !(m_.schriften.back() == f)) {
                m_.schriften.push_back(f);
                m_.ereignisse.push_back({Mitschrift::Schrift, std::uint32_t(m_.schriften.size() - 1), 0, {}, {}});
            }
            const QString t = ti.text();
            const auto anfang = std::uint32_t(m_.texte.size());
            m_.texte.append(reinterpret_cast<const char16_t*>(t.utf16()), std::size_t(t.size()));
            m_.ereignisse.push_back({Mitschrift::Text, anfang, std::uint32_t(t.size()), p, {}});
        }
        void drawLines(const QLineF* l, int n) override
        {
            for (int i = 0; i < n; ++i)
                m_.ereignisse.push_back({Mitschrift::Linie, 0, 0, l[i].p1(), l[i].p2()});
        }
        void drawLines(const QLine* l, int n) override
        {
            for (int i = 0; i < n; ++i)
                m_.ereignisse.push_back({Mitschrift::Linie, 0, 0, l[i].p1(), l[i].p2()});
        }

        void setProperty(PrintEnginePropertyKey k, const QVariant& v) override
        {
            vorbild_.printEngine()->setProperty(k, v);
        }
        QVariant property(PrintEnginePropertyKey k) const override { return vorbild_.printEngine()->property(k); }
        bool newPage() override
        {
            m_.ereignisse.push_back({Mitschrift::Seite, 0, 0, {}, {}});
            return true;
        }
        bool abort() override { return false; }
        int metric(QPaintDevice::PaintDeviceMetric m) const override { return vorbild_.printEngine()->metric(m); }
        QPrinter::PrinterState printerState() const override { return zustand_; }

    private:
        QPrinter& vorbild_;
        Mitschrift& m_;
        QPrinter::PrinterState zustand_ = QPrinter::Idle;
    };
    Motor motor_;
};

// The floor: the recorded pages drawn again, page set-up as the printouts do.
void Nachzeichnen(QPrinter& p, const Mitschrift& m)
{
    TDruckseite seite(p);
    seite.Beginnen(QStringLiteral("floor"));
    QPainter& c = seite.Canvas();
    for (const auto& e : m.ereignisse) {
        switch (e.art) {
        case Mitschrift::Seite: seite.NeueSeite(); break;
        case Mitschrift::Stift: c.setPen(QPen(Qt::black, e.p.x())); break;
        case Mitschrift::Schrift: c.setFont(m.schriften[e.a]); break;
        case Mitschrift::Text:
            c.drawText(e.p, QString::fromRawData(reinterpret_cast<const QChar*>(m.texte.data() + e.a), qsizetype(e.b)));
            break;
        case Mitschrift::Linie: c.drawLine(QLineF(e.p, e.q)); break;
        }
    }
    seite.Beenden();
}

struct Fall {
    const char* name;
    TZellen spalten;
    QPageLayout::Orientation ausrichtung;
};

void Messen(const Dokument& dok, const Fall& f, const std::vector<ArtikelHandle>& zeilen, int runden,
            const QTemporaryDir& dir)
{
    TKatMarke marke;
    MarkeSetzen(marke, f.spalten);
    Listenoptionen lo;
    Listendruckauftrag a;
    for (const TZelle& z : f.spalten)
        a.Spalten.push_back({Spaltentitel(z.Feldcode, lo).value_or(""), z.Breite, z.Ausrichtung, z.Feldcode});
    a.Ansichtstitel = "all articles";
    a.Dateiname = "bench.swd";
    a.Datum = "12/17/2026";
    a.Jobtitel = "bench";
    a.Waehrung = dok.Dateiwaehrung;
    a.Schrift = QFont(QStringLiteral("Arial"));
    a.Zeilenzahl = zeilen.size();
    a.Artikel = [&](std::size_t k) -> const TDaten& { return *zeilen[k]; };
    a.Zelltext = [&](std::size_t k, int t) { return ZellText(dok, f.spalten[std::size_t(t)], *zeilen[k], marke, lo); };
    double rssAnfang = 0, rssEnde = 0;
    a.Fortschritt = [&](std::size_t fertig, std::size_t gesamt) {
        if (fertig == 0)
            rssAnfang = RssMb();
        else if (fertig == gesamt)
            rssEnde = RssMb();
        return true;
    };
    const QString liste = dir.filePath(QStringLiteral("liste.pdf")), boden = dir.filePath(QStringLiteral("boden.pdf"));

    Mitschrift m;
    int seiten = 0;
    {
        QPrinter vorbild(QPrinter::HighResolution);
        Einrichten(vorbild, QString(), f.ausrichtung);
        Mitschreiber p(vorbild, m);
        const Druckbericht b = ListeDrucken(p, a);
        if (b.Ergebnis != Druckergebnis::Gedruckt)
            std::fprintf(stderr, "recording the pages failed: %s\n", qPrintable(b.Grund));
        seiten = b.Seiten;
    }
    std::size_t texte = 0, linien = 0;
    for (const auto& e : m.ereignisse) {
        texte += e.art == Mitschrift::Text;
        linien += e.art == Mitschrift::Linie;
    }

    bench::Zahlen druck, grund;
    for (int r = 0; r < runden; ++r) {
        {
            QPrinter p(QPrinter::HighResolution);
            Einrichten(p, liste, f.ausrichtung);
            const auto t0 = bench::Clock::now();
            if (ListeDrucken(p, a).Ergebnis != Druckergebnis::Gedruckt)
                std::fprintf(stderr, "the printout failed\n");
            druck.messen(t0);
        }
        {
            QPrinter p(QPrinter::HighResolution);
            Einrichten(p, boden, f.ausrichtung);
            const auto t0 = bench::Clock::now();
            Nachzeichnen(p, m);
            grund.messen(t0);
        }
    }
    std::printf("%s: %zu rows, %zu columns, %d pages, %zu texts, %zu rules; %d runs\n", f.name, zeilen.size(),
                f.spalten.size(), seiten, texte, linien, runden);
    grund.drucken("floor: the same texts and rules drawn", 0);
    druck.drucken("ListeDrucken", grund.median());
    std::printf("  %.2f ms per page; resident memory while printing %.1f MB at the start, %.1f MB at the end\n",
                druck.median() / std::max(seiten, 1), rssAnfang, rssEnde);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir dir;
    Dokument dok;
    if (!bench::DokumentLaden(dok, anzahl, dir)) {
        std::fprintf(stderr, "the document could not be saved and read\n");
        return 1;
    }
    {
        // Descriptions of a collector's lengths, some wider than their
        // column, each its own; saved and read back again.
        const char* texte[] = {
            "Steam locomotive BR 01 with tender, DB, epoch III, digital with sound and smoke generator",
            "Steam locomotive BR 23",
            "Four-axle express coach 1st/2nd class, green, with interior lighting and close coupling",
            "Covered freight car G 10",
            "Electric locomotive E 10 in blue/beige livery, DB, epoch IV, with digital decoder mfx and sound",
            "Tank car",
        };
        int i = 0;
        for (ArtikelHandle h = dok.Artikelliste; h; h = h->Nachfolger(), ++i)
            h->Kurztext = AnsiString(std::string(texte[i % 6]) + " " + std::to_string(i));
        bench::Dienste d;
        if (!bench::SpeichernUndLesen(dok, d, dir.filePath(QStringLiteral("lang.swd")), AktuellesFormat))
            return 1;
    }
    std::vector<ArtikelHandle> zeilen;
    for (ArtikelHandle h = dok.Artikelliste; h; h = h->Nachfolger())
        zeilen.push_back(h);
    TZellen standard;
    StandardSpalten(standard);
    const Fall faelle[] = {
        {"all-items columns, portrait", standard, QPageLayout::Portrait},
        {"a category's columns, landscape", dok.Kategorien[0]->Spalten, QPageLayout::Landscape},
    };
    for (const Fall& f : faelle)
        Messen(dok, f, zeilen, runden, dir);
    return 0;
}
