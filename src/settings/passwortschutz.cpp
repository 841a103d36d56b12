/*
 * Turns a password into opaque bytes and back, bound to the current user. The Windows branch hands
 * both directions to the system and handles no key itself. Elsewhere both directions get their key
 * from schluesselHolen: protecting may create the key file, unprotecting may not, because a fresh
 * key could not open bytes sealed with an earlier one. Failures come back as nullopt.
 */
#include "settings/passwortschutz.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#include <dpapi.h>
#else
#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// A static inside the function is built on first use, so it does not depend on the order in which
// other globals are set up.
QString& pfadOverride()
{
    static QString p;
    return p;
}

#ifndef Q_OS_WIN
// "RZP1", nonce, then secretbox (MAC + text).
const QByteArray Kennung = QByteArrayLiteral("RZP1");

// Holds the key for one call; the destructor wipes it on the early returns too.
class Schluessel {
public:
    unsigned char bytes[crypto_secretbox_KEYBYTES];
    ~Schluessel() { sodium_memzero(bytes, sizeof bytes); }
};

// read() may deliver less than asked, so it is repeated until n bytes are there. An interrupted
// call is retried; end of file before n counts as failure.
bool vollstaendigLesen(int fd, unsigned char* buf, std::size_t n)
{
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, buf + got, n - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        got += std::size_t(r);
    }
    return true;
}

// The user's key; made on first use. A key file that others could read, or
// that is not a plain file of this user, is not trusted.
bool schluesselHolen(Schluessel& k, bool anlegen)
{
    if (sodium_init() < 0)
        return false;
    const QByteArray pfad = QFile::encodeName(Schluesseldatei());
    int fd = ::open(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // Only a missing file leads to a new key. Any other open error, such as a symbolic link
    // refused by O_NOFOLLOW, leaves what is there alone and fails below.
    if (fd < 0 && errno == ENOENT && anlegen) {
        QDir().mkpath(QFileInfo(Schluesseldatei()).absolutePath());
        const QByteArray tmp = pfad + ".tmp";
        ::unlink(tmp.constData());
        const int w = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (w < 0)
            return false;
        randombytes_buf(k.bytes, sizeof k.bytes);
        // The key is complete and flushed before link() gives it its final name, so no other run
        // can open a half-written key there.
        const bool ok = ::write(w, k.bytes, sizeof k.bytes) == ssize_t(sizeof k.bytes) && ::fsync(w) == 0;
        ::close(w);
        // link() never replaces a key another run made meanwhile.
        if (!ok || ::link(tmp.constData(), pfad.constData()) != 0) {
            ::unlink(tmp.constData());
            // If only link() failed, another run may have been first; go on and open the file
            // under the final name.
            if (!ok)
                return false;
        } else {
            ::unlink(tmp.constData());
        }
        // The key is read back even after creating it, so runs that raced end up with the same
        // bytes.
        fd = ::open(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0)
        return false;
    struct stat st;
    // Checked on the open descriptor, so the file tested is the file read. Mode 0600 & 077 is 0
    // and passes; 0640 & 077 is 040 and fails.
    const bool vertraut = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 077) == 0 && st.st_size == off_t(sizeof k.bytes);
    const bool ok = vertraut && vollstaendigLesen(fd, k.bytes, sizeof k.bytes);
    ::close(fd);
    return ok;
}
#endif
}

QString Schluesseldatei()
{
    return pfadOverride().isEmpty() ? UserDataFolder() + QStringLiteral("proxy.key") : pfadOverride();
}

void SetzeSchluesseldatei(const QString& pfad)
{
    pfadOverride() = pfad;
}

#ifdef Q_OS_WIN
std::optional<QByteArray> PasswortSchuetzen(const QString& passwort)
{
    QByteArray klar = passwort.toUtf8();
    DATA_BLOB in{DWORD(klar.size()), reinterpret_cast<BYTE*>(klar.data())};
    DATA_BLOB out{};
    const BOOL ok = CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
    // Wiped before ok is tested, so that the failure path is covered as well.
    SecureZeroMemory(klar.data(), size_t(klar.size()));
    if (!ok)
        return std::nullopt;
    // The system allocated the result; it is copied into r and must then be released with
    // LocalFree.
    QByteArray r(reinterpret_cast<const char*>(out.pbData), qsizetype(out.cbData));
    LocalFree(out.pbData);
    return r;
}

std::optional<QString> PasswortEntschuetzen(const QByteArray& geschuetzt)
{
    QByteArray b = geschuetzt;
    DATA_BLOB in{DWORD(b.size()), reinterpret_cast<BYTE*>(b.data())};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::nullopt;
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(out.pbData), qsizetype(out.cbData));
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return r;
}
#else
std::optional<QByteArray> PasswortSchuetzen(const QString& passwort)
{
    Schluessel k;
    if (!schluesselHolen(k, true))
        return std::nullopt;
    QByteArray klar = passwort.toUtf8();
    QByteArray r = Kennung;
    // Libsodium's nonce takes 24 bytes and its MAC 16, so an 8-byte password gives 4 + 24 + 16 + 8
    // = 52 bytes.
    r.resize(Kennung.size() + crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + klar.size());
    auto* nonce = reinterpret_cast<unsigned char*>(r.data()) + Kennung.size();
    // A nonce must not repeat under one key. It is not secret and is stored in front of the sealed
    // text because opening needs it.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(klar.constData()),
                          std::size_t(klar.size()), nonce, k.bytes);
    sodium_memzero(klar.data(), std::size_t(klar.size()));
    return r;
}

std::optional<QString> PasswortEntschuetzen(const QByteArray& geschuetzt)
{
    const qsizetype kopf = Kennung.size() + crypto_secretbox_NONCEBYTES;
    // The shortest valid input is an empty password, 4 + 24 + 16 = 44 bytes. Anything shorter
    // would make the unsigned subtraction of the MAC length below wrap around.
    if (geschuetzt.size() < kopf + qsizetype(crypto_secretbox_MACBYTES) || !geschuetzt.startsWith(Kennung))
        return std::nullopt;
    Schluessel k;
    if (!schluesselHolen(k, false))
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(geschuetzt.constData()) + Kennung.size();
    const std::size_t cLen = std::size_t(geschuetzt.size() - kopf);
    QByteArray klar(qsizetype(cLen - crypto_secretbox_MACBYTES), '\0');
    // The MAC is verified first, so a different key or a changed byte ends here instead of giving
    // garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(klar.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   cLen, nonce, k.bytes)
        != 0)
        return std::nullopt;
    const QString r = QString::fromUtf8(klar);
    sodium_memzero(klar.data(), std::size_t(klar.size()));
    return r;
}
#endif
