// Starting corpus: replies as the service sends them.
#include <QDir>
#include <QFile>

// Stores five replies as antwort0 to antwort4, among them both line-end styles, an error, a name
// full of path characters and an empty reply. A missing argument or the first incomplete write
// returns 1.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const QByteArray proben[] = {
        "OK\r\nhttp://bilder.example.org/pics/12345.jpg\r\nhttp://bilder.example.org/pics/12346.jpg\r\n",
        "ok\nhttps://b.example.org/a/b/\n",
        "ERR Zugang gesperrt",
        "OK\r\n..\\..\\x:y.png\r\r\n",
        "",
    };
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    int i = 0;
    for (const QByteArray& p : proben) {
        QFile f(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("antwort%1").arg(i++)));
        if (!f.open(QIODevice::WriteOnly) || f.write(p) != p.size())
            return 1;
    }
    return 0;
}
