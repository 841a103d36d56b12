#pragma once
// Reads a printed PDF back for the printout tests: the text of every page
// (pdftotext of poppler-utils) and the boxes of its words in millimetres.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

// Text of each page, in reading order; empty when the file cannot be read.
inline QStringList PdfSeiten(const QString& pdf, bool layout = true)
{
    QProcess p;
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << pdf << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    QStringList seiten = text.split(QLatin1Char('\f'));
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
        seiten.removeLast();
    return seiten;
}

struct PdfWort {
    int seite;  // 1-based
    QString text;
    double x0, y0, x1, y1;  // mm from the page's top-left corner
};

inline std::vector<PdfWort> PdfWoerter(const QString& pdf)
{
    std::vector<PdfWort> woerter;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return woerter;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    int seite = 0;
    const double mm = 25.4 / 72.0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++seite;
            continue;
        }
        QString t = m.captured(5);
        t.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""));
        woerter.push_back({seite, t, m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
                           m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm});
    }
    return woerter;
}

#include <QFile>
#include <QFileInfo>
// With RAZU_PDF_AUFHEBEN set to a folder, a test's PDF is kept there under
// the given name, for looking at it (pdftoppm).
inline void PdfAufheben(const QString& pdf, const QString& name)
{
    const QString ziel = qEnvironmentVariable("RAZU_PDF_AUFHEBEN");
    if (ziel.isEmpty())
        return;
    QFile::remove(ziel + QLatin1Char('/') + name);
    QFile::copy(pdf, ziel + QLatin1Char('/') + name);
}

#include <QImage>
#include <QTemporaryDir>
// One page of a PDF as a grey picture at the given resolution (pdftoppm of
// poppler-utils); a null image when it cannot be made.
inline QImage PdfBild(const QString& pdf, int seite, int dpi)
{
    QTemporaryDir dir;
    QProcess p;
    const QString basis = dir.filePath(QStringLiteral("seite"));
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
             QString::number(dpi), QStringLiteral("-f"), QString::number(seite), QStringLiteral("-l"),
             QString::number(seite), pdf, basis});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(basis + QStringLiteral(".png"));
}
