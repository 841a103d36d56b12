#pragma once
// For the printout tests: a folder holding an earlier file of the name a
// printout goes to, to check afterwards that it is unchanged and that
// nothing else was left beside it; and a PDF printer that refuses to start
// a new page from a given page on, as a printer failing in the middle of a
// run does.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>

struct Druckziel {
    QTemporaryDir dir;
    QByteArray frueher = QByteArrayLiteral("%PDF-1.4\n% the earlier printout, complete\n%%EOF\n");

    Druckziel()
    {
        QFile f(datei());
        f.open(QIODevice::WriteOnly);
        f.write(frueher);
    }
    QString datei() const { return dir.filePath(QStringLiteral("druck.pdf")); }
    QByteArray inhalt() const
    {
        QFile f(datei());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool unveraendert() const { return inhalt() == frueher; }
    // Every entry of the folder but the file itself, hidden ones too.
    QStringList daneben() const
    {
        QStringList namen = QDir(dir.path())
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        namen.removeAll(QStringLiteral("druck.pdf"));
        return namen;
    }
    // An A4 PDF printer without margins writing to the file.
    void einrichten(QPrinter& p, QPageLayout::Orientation o = QPageLayout::Portrait) const
    {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(datei());
        p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), o, QMarginsF(0, 0, 0, 0)));
    }
};

// Starting page bisSeite (2 = the first new page) fails.
class Streikdrucker : public QPrinter {
public:
    explicit Streikdrucker(int bisSeite) : QPrinter(QPrinter::HighResolution), bis_(bisSeite) {}
    bool newPage() override
    {
        if (++seiten_ >= bis_)
            return false;
        return QPrinter::newPage();
    }
    int seiten_ = 1;

private:
    int bis_;
};
